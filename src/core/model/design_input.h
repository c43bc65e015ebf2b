#pragma once
// The design input record held by the input window's controls: named text
// fields (read when needed by their leading number), one selected enumerator
// per option group, the double-cage tick and the lamination grade text.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/enums.h"

namespace merivant {

class DesignInput {
 public:
  DesignInput();  // the input window's initial state

  // Text of a box by its control name ("TxtU", "Txths0", ...); empty for a
  // box that holds nothing.
  const std::string& Text(std::string_view control) const;
  // Stores the text as it is; no presets run (the window model runs them).
  void SetText(std::string_view control, std::string text);
  // Leading numeric part of the box's text.
  double Value(std::string_view control) const;

  // Option groups: at most one selected; only a stored design with an empty
  // code leaves a group without a selection.
  std::optional<InsulationClass> insulation;
  std::optional<CoolingMode> cooling;
  std::optional<DuctLayout> ducts;
  std::optional<RotorConstruction> rotorConstruction;
  std::optional<StatorSlotShape> statorShape;
  std::optional<RotorSlotShape> rotorShape;
  std::optional<DoubleCageShape> doubleCageShape;
  bool doubleCage = false;  // CheYouXiao2 ticked
  std::string grade;        // CmbCL

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace merivant
