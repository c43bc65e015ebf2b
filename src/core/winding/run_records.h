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
  float BestMaterialCost = 0;   // yuan; 1e8 at the start of a search
  float BestStackLength = 0;    // cm, of the last design whose sheet was written
  int16_t BestTurnsPerSlot = 0;
  float BestWireDiameter = 0;   // mm, bare
};

struct CurveBuffers {
};

}  // namespace merivant
