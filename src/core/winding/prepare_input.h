#pragma once
// The input preparation run by "下一步(&N)" of the design input window: reads
// the design input box by box in a fixed order, stores each value into the
// calculation state before checking it, stops at the first bad value, and on
// success has filled RatedValues, MainDimensions, OperatingPoint::OutputPower,
// SlotDimensions, CoreGeometry and RotorCage.

#include <functional>
#include <string>
#include <string_view>

#include "winding/design_session.h"
#include "winding/input_rejection.h"

namespace merivant {

// Tab pages of the design input window.
inline constexpr int kPageRatedData = 0;     // "&1额定数据"
inline constexpr int kPageKeyDimensions = 1; // "&2重要元素"
inline constexpr int kPageStatorSlot = 2;    // "&3定子槽形"
inline constexpr int kPageRotorSlot = 3;     // "&4转子槽形(1)"
inline constexpr int kPageDoubleCage = 4;    // "&5转子槽形(2)"

// Shown (exclamation icon, program title) when the preparation fails at run
// time: an overflowing count, a division by zero. A sheet file that cannot be
// made or written is said with its name and reason instead.
inline constexpr std::string_view kPrepareFailureMessage = "出错啦。";
// The diameters leave no room for a yoke (the rotor's inner one as typed, not
// the third that two-pole motors store).
inline constexpr std::string_view kOuterDiameterMessage = "定子外径必须大于定子内径，请重新输入";
inline constexpr std::string_view kRotorInnerDiameterMessage =
    "转子内径必须小于转子外径，请重新输入";

// The rejection pattern of every input check: turn to the page, show the
// message under the title "错误", focus the box, and select its whole text
// unless selectText is false (the grade list).
InputRejection RejectInput(int page, std::string_view message, std::string_view box,
                           bool selectText = true);

enum class PrepareStatus { Accepted, Rejected, Failed };

struct PrepareOutcome {
  PrepareStatus status = PrepareStatus::Failed;
  InputRejection rejection;  // when Rejected
  std::string message;       // the text of the message box (empty when Accepted)
};

// The last step of a successful preparation: writes the input section of the
// design sheet (sdata.tmp) from the session. It returns false, or throws
// StepFailure, when the section could not be written; the preparation then
// fails with the sheet files' untold failure, or kPrepareFailureMessage.
// An empty writer skips the step.
using InputSectionWriter = std::function<bool(DesignSession&)>;

// Runs the whole preparation. On Accepted the caller hides the input window
// and shows the design-data window; on Rejected it applies the rejection; on
// Failed it shows kPrepareFailureMessage. Fields stored before a rejection or
// failure keep their new values, but nothing counts as prepared and no
// design stays in use: the commands refuse until a preparation is accepted,
// which keeps the input it read (see InputAsPrepared). After an accepted run every slot, section,
// duct and outer-cage field that the chosen shapes, cage and duct layout do
// not use is zero, so no result depends on an earlier run's shapes.
PrepareOutcome PrepareDesignInput(DesignSession& session,
                                  const InputSectionWriter& writeInputSection = {});

}  // namespace merivant
