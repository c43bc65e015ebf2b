#pragma once
// Between the design windows and the design database: saving the current
// design as a new record ("存到数据库(&U)") and loading a stored record back
// into the design windows for recalculation ("重算(&N)").

#include <string>
#include <string_view>

#include "database/motor_database.h"
#include "database/motor_design_record.h"
#include "model/input_window_model.h"
#include "winding/design_session.h"

namespace merivant {

inline constexpr std::string_view kSaveSucceededMessage = "保存成功，编号为";
inline constexpr std::string_view kSaveFailedMessage = "保存失败，请与作者联系。";

// The record of the current design: every input box, the grade text, the code of each selected option
// ("" for a group without a selection), the double-cage tick as "1" or "0",
// every setting but the hidden iteration seeds; the comment stays empty.
MotorDesignRecord RecordFromDesign(const DesignSession& session, std::string number,
                                   std::string sheet);

enum class SaveStatus {
  NoDesign,  // no design in use: nothing is stored, NoDesignInUseMessage says why
  Saved,
  Failed,
  // The question about the shown record's edits was dismissed: nothing is
  // stored, nothing is said, and the edits stay with the window.
  Cancelled,
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::NoDesign;
  std::string number;   // the record number written, when saved
  std::string message;  // shown with an OK button, no icon, the program title
  std::string reason;   // the store's own words when the save failed
  bool editsKept = false;  // the shown record's edits could not be written
};

// Adds the design in use as a new record of the open database, numbered the file's
// record count + 1 at that moment, with the joined design sheet, and makes it
// current as the last record. A failure leaves no half-filled record behind:
// the started record is dropped. When the record shown before had edits that
// could not be written, they stay in the buffer (`editsKept`) and the window
// stays open with them; otherwise it unloads in both outcomes.
SaveOutcome SaveDesignToDatabase(DesignSession& session, MotorDatabase& database);

struct LoadOutcome {
  bool loaded = false;
  std::string message;  // why nothing was copied, when !loaded
};

// Copies the record the database window shows (unsaved edits included; for
// each option group the code of the option it shows selected) into the
// design input through its window model, so that every selection runs its
// action, and into the design settings, loading them first when they are not
// loaded. `inputWindow` must be the loaded input window over session.input.
// A grade text that is none of the list copies nothing and says so. Number,
// comment and sheet are not copied, nor an empty outer-cage resistivity (a
// record saved before it was stored); the calculation state and the sheet
// files are not touched.
LoadOutcome LoadRecordIntoDesign(const MotorDesignRecord& shown, InputWindowModel& inputWindow,
                                 DesignSession& session);

}  // namespace merivant
