#pragma once
// Records of the calculation state filled by the run commands.

#include <cstdint>

namespace merivant {

struct RunModes {
  bool CancelRequested = false;  // set by a second click on a running command
  bool OptimisingMode = false;   // the search; stays set until tab 1 is entered
  bool PowerPointMode = false;
  bool CurveMode = false;
};

struct BestCandidate {
};

struct CurveBuffers {
};

}  // namespace merivant
