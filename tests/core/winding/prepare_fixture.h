#pragma once
// The baseline motor, edited and run through the input preparation.

#include <gtest/gtest.h>

#include <functional>

#include "baseline_motor.h"
#include "winding/prepare_input.h"

namespace merivant::testing {

inline DesignSession BaselineSession() {
  DesignSession s;
  s.input = BaselineMotorInput();
  return s;
}

// Expects the baseline, edited where edit is given, to be accepted.
inline DesignSession PreparedBaseline(const std::function<void(DesignInput&)>& edit = {}) {
  DesignSession s = BaselineSession();
  if (edit) edit(s.input);
  PrepareOutcome out = PrepareDesignInput(s);
  EXPECT_EQ(out.status, PrepareStatus::Accepted) << out.message;
  return s;
}

}  // namespace merivant::testing
