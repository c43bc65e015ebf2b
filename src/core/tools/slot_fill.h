#pragma once
// The slot-fill calculator without widgets: the net area of a stator slot
// inside its insulation, and the slot-fill relation between the conductors in
// the slot, the insulated wire diameter and the fill factor; two are given,
// the empty one is solved.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/design_input.h"
#include "model/enums.h"
#include "tools/tool_window.h"

namespace merivant {

struct SlotFillTexts {
  static constexpr std::string_view caption = "槽满率计算";
  static constexpr std::string_view slotFrame =
      "定子槽形尺寸   单位：厘米  凡是白底色的文本框都要输入数据！！";
  static constexpr std::string_view insulationFrame = "绝缘材料尺寸   单位：毫米";
  static constexpr std::string_view quantitiesFrame = "根数、外径、槽满率必须且只能留一空格。";
  static constexpr std::string_view extractButton = "提取定子槽形尺寸(&T)";  // Command1
  static constexpr std::string_view extractTooltip = "从数据输入窗口中提取";
  static constexpr std::string_view computeButton = "计算(&J)";  // Command2
};

inline constexpr std::string_view kSlotFillOneEmpty = "    根数、外径、槽满率只能且必需留一空格。";

class SlotFillWindowModel : public ToolWindowModel {
 public:
  SlotFillWindowModel();  // pear slot, insulation 0.2, 0.2 and wedge 0.9 mm

  StatorSlotShape Shape() const { return shape_; }
  // A click on a shape option: the boxes the shape uses turn white, the
  // others grey; no value changes.
  void SelectShape(StatorSlotShape shape);
  bool SelectOption(std::string_view control);  // false for a name that is no option
  bool IsSelected(std::string_view control) const;
  // Of the shape options only the selected one takes the focus.
  bool CanTakeFocus(std::string_view control) const override;

  // "提取定子槽形尺寸(&T)": the design input's stator shape (when one is
  // chosen there) and its five slot dimensions as they are.
  void ExtractSlotFromInput(const DesignInput& input);

  // "计算(&J)": checks the insulation and the slot in order, then solves for
  // the one empty quantity. A refused box returns an Error with the box to
  // focus; the wrong number of empty quantities returns the Notice
  // kSlotFillOneEmpty. Nothing is written then.
  std::optional<ToolMessage> Compute();

  static std::span<const ToolBoxInfo> BoxTable();

 private:
  StatorSlotShape shape_ = StatorSlotShape::Pear;
};

}  // namespace merivant
