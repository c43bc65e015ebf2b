#pragma once
// The core hands out its texts as UTF-8 views; the windows show QStrings.

#include <QString>

#include <string_view>

namespace merivant::gui {

inline QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace merivant::gui
