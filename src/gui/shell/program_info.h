#pragma once
// The program's own name, version and the texts built from them.

#include <QString>

namespace merivant::gui {

inline const QString kProgramTitle = QStringLiteral("Merivant");
inline const QString kProgramVersion = QStringLiteral("0.1.0");
inline const QString kReleaseDate = QStringLiteral("2026-12-14");

// The status line's banner: name, version and release date in 【】, then
// where to find help.
QString StatusBanner();

// Window sizes are given in twips, 15 to a pixel.
constexpr int Twips(int twips) { return (twips + 7) / 15; }

}  // namespace merivant::gui
