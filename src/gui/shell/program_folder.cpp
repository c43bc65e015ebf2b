/*
 * Gives the program's folder: the executable's directory, or instead the path set for tests while
 * it is non-empty.
 */
#include "gui/shell/program_folder.h"

#include <QCoreApplication>

namespace merivant::gui {

namespace {
QString& Override() {
  static QString folder;
  return folder;
}
}  // namespace

QString ProgramFolder() {
  return Override().isEmpty() ? QCoreApplication::applicationDirPath() : Override();
}

void SetProgramFolderForTests(const QString& folder) { Override() = folder; }

}  // namespace merivant::gui
