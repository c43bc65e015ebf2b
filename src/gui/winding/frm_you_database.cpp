// The design-data window's 存到数据库(&U) button: the current design as a new
// record of the design database.

#include "database/design_transfer.h"
#include "winding/design_session.h"

#include "gui/database/frm_shuju.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/utf8_text.h"
#include "gui/winding/frm_you.h"

namespace merivant::gui {

void FrmYou::saveToDatabase() {
  // Nothing is stored while a run is changing the design.
  if (running()) return;
  // The database window is not even loaded for a design that is not in use.
  if (!designInUse()) return;
  // The record goes through the database window's store, loaded hidden for it;
  // a database that cannot be opened has been reported by then.
  FrmShuju* shuju = DatabaseWindow();
  if (!shuju) {
    Dialogs().message(this, FromUtf8(kSaveFailedMessage));
    return;
  }
  const bool wasOpen = shuju->database().IsOpen();
  const SaveOutcome outcome = SaveDesignToDatabase(session_, shuju->database());
  if (outcome.status == SaveStatus::Failed && wasOpen && !outcome.reason.empty())
    Dialogs().message(this, QString::fromStdString(outcome.reason), MessageIcon::Exclamation);
  if (!outcome.message.empty()) Dialogs().message(this, QString::fromStdString(outcome.message));
  // Edits of the record the database window shows that could not be written
  // stay there, with the window; asking about them again on unloading would
  // only fail again.
  if (outcome.editsKept) return;
  // The database window closes in both outcomes, also when it was open before.
  shuju->unloadWindow();
}

}  // namespace merivant::gui
