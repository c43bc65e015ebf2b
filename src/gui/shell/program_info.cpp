/*
 * Builds the status line banner from the program's title, version and release date.
 */
#include "gui/shell/program_info.h"

namespace merivant::gui {

QString StatusBanner() {
  return QStringLiteral("%1【版本 %2  %3】  三相鼠笼异步电动机电磁设计程序 —— 使用说明请按 F1 打开帮助主题")
      .arg(kProgramTitle, kProgramVersion, kReleaseDate);
}

}  // namespace merivant::gui
