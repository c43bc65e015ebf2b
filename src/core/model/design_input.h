#pragma once
// The design input record held by the input window's controls: named text
// fields (read when needed by their leading number), one selected enumerator
// per option group, the double-cage tick and the lamination grade text.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/enums.h"

namespace merivant {

enum class InputGroup { RatedData, KeyDimensions, EndRing, StatorSlot, RotorSlot, DoubleCageSlot };

// One text field of the record (the grade list `CmbCL` included), with the
// label and unit the input window shows beside it.
struct InputFieldInfo {
  std::string_view control;
  InputGroup group;
  std::string_view label;
  std::string_view unit;     // empty where the window shows none
  std::string_view tooltip;  // empty for none
  std::string_view initialText;
};

class DesignInput {
 public:
  DesignInput();  // the input window's initial state

  // Text of a field by its control name ("TxtU", "Txths0", "CmbCL", ...).
  // A name that is no field of the record throws std::invalid_argument: a
  // misspelt name must not read as an empty box.
  const std::string& Text(std::string_view control) const;
  // Stores the text as it is; no presets run (the window model runs them).
  // "CmbCL" stores the grade text unchecked.
  void SetText(std::string_view control, std::string text);
  // Leading numeric part of the field's text.
  double Value(std::string_view control) const;

  // The fields in group order (RatedData first, DoubleCageSlot last).
  static std::span<const InputFieldInfo> Fields();
  static const InputFieldInfo* FindField(std::string_view control);

  // List index of the grade text, nullopt when it is no grade of the list.
  std::optional<int> GradeIndex() const;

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

  friend bool operator==(const DesignInput&, const DesignInput&) = default;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace merivant
