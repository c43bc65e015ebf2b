#pragma once
// The database window without widgets: its controls (kind, page, caption,
// unit, keys), the focus order, the texts the boxes show while no record set
// exists, the options the load selects, and the state the window mirrors:
// which option of each coded group is shown selected, the double-cage tick,
// the white and grey boxes (by the same rules as the design windows), the
// enabled buttons, and the codes a new record is stored with. The record
// store and its edit buffer stay the window's.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/motor_design_record.h"
#include "model/focus_walk.h"
#include "model/input_window_model.h"

namespace merivant {

struct DesignSession;

struct DatabaseControlInfo {
  std::string_view control;
  InputControlKind kind;
  int page;                  // 0 to 6, -1 for the buttons along the bottom
  std::string_view caption;  // label beside a box, or the control's caption
  std::string_view unit;
  KeyRule keys;
};

// A text a box shows while no record is current (no record set).
struct DesignText {
  std::string_view box;
  std::string_view text;
};

// An option group whose choice is stored as a one-character code.
struct CodedGroupInfo {
  std::string_view column;
  std::string_view codeLabel;
  std::vector<std::string_view> options;  // in the order of their codes' table
  std::vector<std::string_view> codes;
  bool clearedByEmptyCode;  // an empty code clears the group; else it stays
};

inline constexpr std::string_view kDatabaseCaption = "数据管理器";
inline constexpr std::string_view kPagesFrame = "SSTab1";

class DatabaseWindowModel {
 public:
  // Loading the window: the default options are selected in their order,
  // each with its action.
  DatabaseWindowModel();
  ~DatabaseWindowModel();
  DatabaseWindowModel(const DatabaseWindowModel&) = delete;
  DatabaseWindowModel& operator=(const DatabaseWindowModel&) = delete;

  static std::span<const DatabaseControlInfo> Controls();
  static const DatabaseControlInfo* FindControl(std::string_view control);
  // Tab, and Enter through the filters, walk this order, round again to the
  // start: options, the tick and the buttons take their turns between boxes.
  static std::span<const std::string_view> FocusOrder();
  static std::span<const DesignText> DesignTexts();
  static std::span<const std::string_view> DefaultOptions();
  static std::span<const CodedGroupInfo> Groups();
  // The group an option belongs to, -1 for any other control.
  static int GroupOfOption(std::string_view option);

  // Selects an option and runs its action (greying, T-family drawing); false
  // when it was the selected one already or is no option here.
  bool SelectOption(std::string_view option);
  // A stored code shown in a group's code label: the option of that code is
  // selected; an empty code clears the four groups that allow no choice and
  // leaves the others; any other text changes nothing.
  void ApplyCode(int group, std::string_view code);
  int Selected(int group) const;  // index into the group's options, -1 for none
  std::string_view SelectedCode(int group) const;  // "" for none
  bool IsSelected(std::string_view control) const;  // options and the tick

  // The tick of the double-cage page: ticked, the single-cage page is disabled.
  void SetDoubleCage(bool ticked);
  bool DoubleCage() const { return doubleCage_; }

  // The resistivity the chosen rotor construction presets ("4.34", "2.17").
  std::string RotorConstructionPreset() const;
  int TFamilyPicture() const;  // 0 T, 1 knife, 2 half-T

  // Buttons after a record event: with no record, only 添加 and the buttons
  // that need none stay enabled.
  void ShowRecordCount(long long count);
  // 添加 disables 删除 until the next record event.
  void StartAdding();
  bool IsEnabled(std::string_view control) const;  // boxes, the page-4 frame, buttons
  // Enabled, on an enabled page, and the option of its group that takes the
  // group's turn.
  bool CanTakeFocus(std::string_view control) const;
  // The control after (or before) `from` in the order that can take the focus.
  std::string_view NextInOrder(std::string_view from, bool forward = true) const;

  // The codes a new record is stored with: each group that shows a choice
  // while the record's column is still empty gets the choice's code.
  std::vector<std::pair<std::string_view, std::string_view>> NewRecordCodes(
      const MotorDesignRecord& record) const;

 private:
  void RunAction(std::string_view option);
  FocusStop StopAt(int index) const;

  // Private copies of the design windows' models: the greying rules.
  std::unique_ptr<DesignSession> rules_;
  std::unique_ptr<InputWindowModel> rulesInput_;
  std::vector<int> selected_;
  bool doubleCage_ = false;
  std::vector<std::pair<std::string_view, bool>> buttons_;
};

// The status line after a record event: "记录总数为：" with the count and
// "现在为第" with the position + 1 (0 while no stored record is current).
std::pair<std::string, std::string> RecordStatusTexts(long long count, long long position);

}  // namespace merivant
