#pragma once
// The design-data window without widgets: its controls with their captions,
// units, tooltips and keys, its frames and fixed texts, and the fixed focus
// order with its walk over the settings. The option captions are the
// enumeration tables'. The Qt window builds itself from these tables, and the
// database window's settings pages take the same captions from here.

#include <array>
#include <span>
#include <string_view>

#include "model/design_settings.h"
#include "model/focus_walk.h"
#include "model/input_window_model.h"  // InputControlKind, key rules

namespace merivant {

struct DesignDataControlInfo {
  std::string_view control;
  InputControlKind kind;     // boxes, options and buttons
  int page;                  // tab 0 or 1, -1 for the buttons below the tabs
  std::string_view frame;    // the frame holding it, empty for none
  std::string_view caption;  // label before a box, or the control's caption
  std::string_view unit;
  std::string_view tooltip;  // of a box and its label, or of a button
  KeyRule keys;
};

struct DesignDataFrame {
  std::string_view control;
  std::string_view caption;
};

// Fixed texts of the window that belong to no control of the tables.
struct DesignDataWindowTexts {
  static constexpr std::string_view caption = "绕组设计-[设计数据]";
  static constexpr std::array<std::string_view, 2> pages{"参数设置 及 自动设计",
                                                         "模拟手工设计 及 校算性能"};
  static constexpr std::string_view settingsNote =  // Label8
      "    即使不进行自动设计，右边的参数和选项也要正确设置。您也可以全部采用默认值。";
  static constexpr std::string_view limitsNote = "改效率、功因请到上一步";  // Label76
  static constexpr std::string_view stackRange = "定转子叠厚范围(厘米)";   // above TxtL1, TxtL2
  static constexpr std::string_view progress = "计算进度";                  // LblJiSuan
  static constexpr std::string_view statusHint =
      "大约需要1~2分钟每厘米，如果进度指示停止了很久很久,可能计算机已失去反应,建议重新启动。";
};

// The captions the search and curve buttons return to after their runs.
inline constexpr std::string_view kSearchStartCaption = "开始计算(&S)";
inline constexpr std::string_view kCurvesCaption = "曲线(Q)";

// Names in the focus order that are no control of the tables.
inline constexpr std::string_view kDesignDataTabs = "SSTab1";
inline constexpr std::string_view kDesignDataPicture = "Picture1";

class DesignDataWindowModel {
 public:
  static std::span<const DesignDataControlInfo> Controls();
  static const DesignDataControlInfo* FindControl(std::string_view control);
  static std::span<const DesignDataFrame> Frames();
  // Caption of a frame ("Frame4", "Frame2", ...); empty for any other name.
  static std::string_view FrameCaption(std::string_view frame);

  // Tab, and Enter through the filters, walk this order, round again to the
  // start: the settings, the search button, the tab control, the manual
  // values, the buttons, then the options and last the picture.
  static std::span<const std::string_view> FocusOrder();
  // Whether the option is the chosen one of its group in the settings.
  static bool IsChosen(const DesignSettings& settings, std::string_view option);
  // Enabled in the settings, and for an option the one of its group that
  // takes the group's turn.
  static bool CanTakeFocus(const DesignSettings& settings, std::string_view control);
  // The control after (or before) `from` in the order that can take the
  // focus; a name outside the order starts at the ends.
  static std::string_view NextInOrder(const DesignSettings& settings, std::string_view from,
                                      bool forward = true);

 private:
  static FocusStop StopAt(const DesignSettings& settings, int index);
};

}  // namespace merivant
