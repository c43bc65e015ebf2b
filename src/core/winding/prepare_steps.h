#pragma once
// Helpers shared by the steps of the input preparation (internal to it).
// A refused check throws InputRefused, which ends the preparation; a run-time
// failure throws StepFailure.

#include <initializer_list>
#include <string_view>

#include "model/design_input.h"
#include "winding/input_rejection.h"

namespace merivant::prepare {

struct InputRefused {
  InputRejection rejection;
};

[[noreturn]] void Refuse(int page, std::string_view box, std::string_view message,
                         bool selectText = true);

// The box's leading number rounded to single precision.
float ReadSingle(const DesignInput& input, std::string_view box);

// Stores the box's value into `field`, then refuses it when not positive.
void ReadPositive(const DesignInput& input, std::string_view box, float& field, int page,
                  std::string_view message);

// A slot opening: not positive counts as a closed slot of 0.02 cm.
float ReadOpening(const DesignInput& input, std::string_view box);

// A derived quantity that must be positive for the design to make sense.
struct DerivedCheck {
  double value;
  std::string_view quantity;  // e.g. "定子齿宽"
  std::string_view box;       // where the designer most likely has to correct it
};

// Refuses the first non-positive quantity with a message that names it and
// the page ("<quantity>计算值不大于零，请检查“<page>”页的尺寸，请重新输入").
void RequirePositive(int page, std::initializer_list<DerivedCheck> checks);

}  // namespace merivant::prepare
