#include "gui/shell/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace merivant::gui {

QFont SongTiFont(int points) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")});
  font.setPointSize(points);
  return font;
}

QFont SheetFont(int points) {
  // 宋体 where the system has it, else the fixed-width Noto face. One named
  // family, so the font dialog finds the face the sheet is shown in.
  const QStringList families = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("Noto Sans Mono CJK SC")};
  QString family = families.last();
  for (const QString& candidate : families) {
    if (QFontDatabase::hasFamily(candidate)) {
      family = candidate;
      break;
    }
  }
  QFont font(family, points);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace merivant::gui
