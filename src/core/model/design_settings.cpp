#include "model/design_settings.h"

#include "model/number_text.h"

namespace merivant {

DesignSettings::DesignSettings() = default;

const std::string& DesignSettings::Text(std::string_view control) const {
  static const std::string empty;
  auto it = texts_.find(control);
  return it == texts_.end() ? empty : it->second;
}

void DesignSettings::SetText(std::string_view control, std::string text) {
  auto it = texts_.find(control);
  if (it == texts_.end()) {
    texts_.emplace(std::string(control), std::move(text));
  } else {
    it->second = std::move(text);
  }
}

double DesignSettings::Value(std::string_view control) const {
  return ReadLeadingNumber(Text(control));
}

}  // namespace merivant
