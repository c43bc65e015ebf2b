#pragma once
// The lamination design window without widgets: seven main quantities, the
// slot boxes of the stator, single-cage and double-cage pages, the shape
// options with their white/grey boxes and descriptions, and the recommended
// slot dimensions that "确定(&Q)" writes into the boxes of the chosen shapes.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/enum_tables.h"
#include "model/enums.h"
#include "tools/tool_window.h"

namespace merivant {

struct LaminationTexts {
  static constexpr std::string_view caption = "冲片设计";
  static constexpr std::string_view inputFrame = "输入参数";
  static constexpr std::array<std::string_view, 4> pages{"定子槽形", "转子槽形(1)", "转子槽形(2)",
                                                         "设计说明"};
  static constexpr std::string_view clearButton = "清除(&C)";      // CmdCls
  static constexpr std::string_view recommendButton = "确定(&Q)";  // CmdOK
  static constexpr std::string_view helpButton = "帮助(&H)";       // Command1
  static constexpr std::string_view applyButton = "试算(&S)";      // CmdShiSuan
  static constexpr std::string_view printButton = "打印(&P)";      // CmdEnd
  static constexpr std::string_view doubleCageTick =
      "本页有效（如果打钩，槽形1中的所有设置将不起作用。如果没有打钩，本页所有设置将不起作用）";
  static constexpr std::string_view statusHint =
      "请将输入参数处的数据修改为您所需要的参数，务必准确无误！确认后可按<确定>即可";
};

// Control names of the window that are not boxes.
inline constexpr std::string_view kLaminationDoubleCageTick = "CheYouXiao2";
inline constexpr std::string_view kLaminationSingleCageFrame = "FrmZhuanzipan";
inline constexpr std::string_view kLaminationStatorLabel = "Label1";
inline constexpr std::string_view kLaminationRotorLabel = "Label2";
inline constexpr std::string_view kLaminationDoubleCageLabel = "Label4";
inline constexpr std::string_view kLaminationNotesLabel = "Label5";

// The window's shape options are those of the design input, except on the
// rotor page: five single-cage shapes, and its one T-family option
// "OptZhuanTx" means the T shape.

class LaminationWindowModel : public ToolWindowModel {
 public:
  // Loading the window: every box empty, the pear shapes chosen with their
  // enabling and descriptions, the double cage not ticked.
  LaminationWindowModel();

  StatorSlotShape StatorShape() const { return stator_; }
  RotorSlotShape RotorShape() const { return rotor_; }
  DoubleCageShape CageShape() const { return cage_; }
  bool DoubleCage() const { return doubleCage_; }

  // Clicks of the shape options: enabling of the page's boxes and its
  // description; no value changes. The rotor page offers no knife or half-T
  // slot: false and nothing changed for those.
  void SelectStatorShape(StatorSlotShape shape);
  bool SelectRotorShape(RotorSlotShape shape);
  void SelectDoubleCageShape(DoubleCageShape shape);
  // The same by option control name; false for a name that is no option here.
  bool SelectOption(std::string_view control);
  bool IsSelected(std::string_view control) const;  // options and the tick
  // The tick greys the whole single-cage frame, unticking whitens it again.
  void SetDoubleCage(bool ticked);

  // Text of a description label ("Label1", "Label2", "Label4", "Label5").
  const std::string& Label(std::string_view name) const;

  // "清除(&C)": empties the seven main boxes; slot boxes and shapes stay.
  void Clear();
  // "确定(&Q)": checks the main quantities in order and, when all pass,
  // writes the recommended dimensions of the chosen shapes. A refused
  // quantity writes nothing and returns its message (title "错误"). The
  // stator slot and the rotor slot are then judged apart: one with a
  // recommended dimension that is not positive (the rules of thumb give
  // impossible slots for some motors) has the boxes it would have written
  // emptied, and its message names that dimension and puts the focus on a
  // main quantity its formula depends on; the other is written. Where the
  // rule's stator tooth is not narrower than the slot pitch at the bore, no
  // stator slot of any shape exists: the message gives both widths and the
  // focus goes to the bore. A refused rotor slot beside a written stator
  // slot says that the stator was written.
  std::optional<ToolMessage> Recommend();

  // Boxes and options of the single-cage page cannot take the focus while its
  // frame is grey; of an option group only the selected option takes it.
  bool CanTakeFocus(std::string_view control) const override;

  static std::span<const ToolBoxInfo> BoxTable();
  static std::span<const EnumRow<StatorSlotShape>> StatorOptions();
  static std::span<const EnumRow<RotorSlotShape>> RotorOptions();
  static std::span<const EnumRow<DoubleCageShape>> DoubleCageOptions();
  // The option control of this window that stands for a shape.
  static std::string_view OptionOf(StatorSlotShape shape);
  static std::string_view OptionOf(RotorSlotShape shape);  // empty for knife and half-T
  static std::string_view OptionOf(DoubleCageShape shape);

 private:
  struct Quantities;  // the main quantities and the values derived from them
  void SetLabel(std::string_view name, std::string text);
  void RecommendStator(const Quantities& q);
  void RecommendDoubleCage(const Quantities& q);
  void RecommendSingleCage(const Quantities& q);
  // The recommendation is held back until every dimension has proved sound.
  // `focus` is the main quantity whose box a refusal of this dimension puts
  // the focus on.
  void Write(std::string_view control, double value, std::string_view focus);
  double Written(std::string_view control) const;
  // The first held-back dimension of a part that is not positive.
  std::optional<ToolMessage> CheckWritten(const std::function<bool(std::string_view)>& inPart) const;

  StatorSlotShape stator_ = StatorSlotShape::Pear;
  RotorSlotShape rotor_ = RotorSlotShape::Pear;
  DoubleCageShape cage_ = DoubleCageShape::PearSingleDouble;
  bool doubleCage_ = false;
  std::string statorLabel_, rotorLabel_, cageLabel_, notesLabel_;
  struct Pending {
    std::string_view box;
    double value;
    std::string_view focus;
  };
  std::vector<Pending> pending_;  // in writing order
};

}  // namespace merivant
