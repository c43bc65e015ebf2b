#pragma once
// The program's own folder: the help file and the design database live there.

#include <QString>

namespace merivant::gui {

QString ProgramFolder();
// Tests point the program at a folder of their own; an empty path restores it.
void SetProgramFolderForTests(const QString& folder);

}  // namespace merivant::gui
