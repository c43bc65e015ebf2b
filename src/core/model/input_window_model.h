#pragma once
// The design input window without widgets: what a box, an option, the
// double-cage tick or the grade list does to the record when it changes, which
// boxes are white (enabled) or grey, the presets, the fixed focus order and
// what a key does in each box. The Qt window only mirrors this model; the
// database and the tools write through it too, so every change they cause is
// reported to the listener and shown.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/design_input.h"
#include "model/enum_tables.h"
#include "model/focus_walk.h"
#include "model/key_rules.h"  // key codes and the numeric boxes' filters

namespace merivant {

enum class InputControlKind { TextBox, Option, CheckBox, ComboBox, Button };

struct InputControlInfo {
  std::string_view control;
  InputControlKind kind;
  int page;                  // tab page, -1 for the buttons under the tabs
  std::string_view caption;  // label beside a box, or the control's caption
  std::string_view unit;
  std::string_view tooltip;
  KeyRule keys;
  int turnPage;              // page an accepted Enter turns to, -1 for none
};

// Fixed texts of the window that belong to no single control.
struct InputWindowTexts {
  static constexpr std::string_view caption = "绕组设计-[数据输入]";
  static constexpr std::array<std::string_view, 5> pages{
      "&1额定数据", "&2重要元素", "&3定子槽形", "&4转子槽形(1)", "&5转子槽形(2)"};
  static constexpr std::string_view instruction =
      "    将所有需要输入的数据输入后，(共4页内容)，请按\"下一步\"。";
  static constexpr std::string_view ductWidthNote = "宽度单位：厘米";
  static constexpr std::string_view keyDimensionsFrame = "关键元素";
  static constexpr std::string_view endRingFrame = "转子端环";
  static constexpr std::string_view endRingNote = "    一般端环两端一致，如不一致，可取其平均值。";
  static constexpr std::string_view rotorSlotNote = "凡是白底色的文本框都要输入数据！！槽口可以为零。";
  static constexpr std::string_view windowHint =
      "请仔细检查输入数据，务必准确无误！确认后可按<下一步>进行优化设计。";
  static constexpr std::string_view tabsHint =
      "请认真输入数据，务必准确无误！您可以左手按Tab键控制光标的焦点，右手按数字键输入数据，以提高速度";
};

// Names of the controls that are not fields of the record.
inline constexpr std::string_view kDoubleCageTick = "CheYouXiao2";
inline constexpr std::string_view kSingleCageFrame = "FrmZhuanzipan";
inline constexpr std::string_view kTFamilyPicture = "ImgTU";

// Whether a rotor slot box is white on this window for the chosen shape: the
// single-cage boxes by the single-cage shape, the double-cage boxes by the
// double-cage shape. A box that no shape greys counts as used.
bool RotorSlotUsesBox(RotorSlotShape shape, std::string_view box);
bool DoubleCageUsesBox(DoubleCageShape shape, std::string_view box);

enum class InputChange {
  Text,     // a box's text or the grade
  Checked,  // an option or the tick changed its state
  Enabled,  // a box (white/grey), the single-cage frame or a button
  Picture,  // the T-family sketch
};

struct InputChangeEvent {
  InputChange what;
  std::string_view control;
};

using InputChangeListener = std::function<void(const InputChangeEvent&)>;

class InputWindowModel {
 public:
  // Creating the model is loading the window: the record is reset to its
  // initial state and the load selections run with their reactions.
  explicit InputWindowModel(DesignInput& input);

  DesignInput& Input() { return input_; }
  const DesignInput& Input() const { return input_; }

  void SetListener(InputChangeListener listener) { listener_ = std::move(listener); }

  // Writes a box's text; writing `TxtP2n` runs the loss presets, as typing
  // does. "CmbCL" takes only a grade of the list: false and nothing changed
  // otherwise. Throws std::invalid_argument for a name that is no field.
  bool SetText(std::string_view control, std::string text);

  // Selects an option by control name and runs its selection action when it
  // was not selected before. False for a name that is no option here.
  bool SelectOption(std::string_view control);
  template <class E>
  void Select(E value) { SelectOption(OptionControlOf(value)); }
  // Sets an option's state as a copy between windows does: true selects it,
  // false clears it when it is the selected one (no action runs).
  bool SetOptionValue(std::string_view control, bool selected);

  // The double-cage tick; a change runs its action.
  void SetDoubleCage(bool ticked);

  // The grade list: only its ten texts, compared exactly.
  bool SetGrade(std::string_view text);
  bool SetGradeIndex(int index);

  // A box received the focus: the resistivity and loss presets.
  void FocusEntered(std::string_view control);

  // State for the window.
  bool IsSelected(std::string_view control) const;  // options and the tick
  bool IsEnabled(std::string_view control) const;   // white/grey; frame; buttons
  bool CanTakeFocus(std::string_view control) const;
  int TFamilyPicture() const { return tFamilyPicture_; }  // 0 T, 1 knife, 2 half-T

  // The next (or previous) control after `from` that can take the focus, in
  // the fixed order, round again past the ends.
  std::string_view NextInOrder(std::string_view from, bool forward = true) const;

  static std::span<const std::string_view> FocusOrder();
  static std::span<const InputControlInfo> Controls();
  static const InputControlInfo* FindControl(std::string_view control);

 private:
  bool loading_ = false;  // the load selections run their actions regardless
  template <class E>
  void ApplySelection(E value);
  void ApplyReaction(const AnyEnumerator& value);
  void SetEnabled(std::string_view control, bool enabled);
  void WriteText(std::string_view control, std::string text);
  void ApplyPowerPresets();
  FocusStop StopAt(int index) const;
  void Notify(InputChange what, std::string_view control) const;

  DesignInput& input_;
  InputChangeListener listener_;
  std::map<std::string, bool, std::less<>> enabled_;
  int tFamilyPicture_ = 0;
};

// Asked before the window goes with what was typed into it.
inline constexpr std::string_view kAskDiscardInput = "输入的数据将会丢失，确定要关闭本窗口吗？";

// True when the record holds anything a newly loaded window does not: a box,
// an option, the tick or the grade changed.
bool DiffersFromNewWindow(const DesignInput& input);

}  // namespace merivant
