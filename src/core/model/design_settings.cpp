/*
 * Keeps the window's settings as a map of box texts seeded from kSettingsBoxes, plus a separate
 * set of disabled control names. Text and SetText reject names outside the table, whereas the
 * enabled state accepts any name.
 */
#include "model/design_settings.h"

#include <stdexcept>

#include "model/number_text.h"

namespace merivant {

namespace {

[[noreturn]] void UnknownBox(std::string_view control) {
  throw std::invalid_argument("no design settings box named " + std::string(control));
}

}  // namespace

// Texts start as the design-time texts; every control starts enabled, since `disabled_` is empty.
DesignSettings::DesignSettings() {
  for (const SettingsBox& box : kSettingsBoxes) {
    texts_.emplace(std::string(box.control), std::string(box.designTimeText));
  }
}

const std::string& DesignSettings::Text(std::string_view control) const {
  auto it = texts_.find(control);
  if (it == texts_.end()) UnknownBox(control);
  return it->second;
}

void DesignSettings::SetText(std::string_view control, std::string text) {
  auto it = texts_.find(control);
  if (it == texts_.end()) UnknownBox(control);
  it->second = std::move(text);
}

double DesignSettings::Value(std::string_view control) const {
  return ReadLeadingNumber(Text(control));
}

bool DesignSettings::Enabled(std::string_view control) const {
  return disabled_.find(control) == disabled_.end();
}

// Disabling is not checked against kSettingsBoxes, so options and buttons can be greyed as well;
// disabling twice is a no-op.
void DesignSettings::SetEnabled(std::string_view control, bool enabled) {
  if (enabled) {
    auto it = disabled_.find(control);
    if (it != disabled_.end()) disabled_.erase(it);
  } else {
    disabled_.emplace(control);
  }
}

}  // namespace merivant
