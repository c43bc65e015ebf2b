#include "model/design_input.h"

#include "model/number_text.h"

namespace merivant {

DesignInput::DesignInput() = default;

const std::string& DesignInput::Text(std::string_view control) const {
  static const std::string empty;
  auto it = texts_.find(control);
  return it == texts_.end() ? empty : it->second;
}

void DesignInput::SetText(std::string_view control, std::string text) {
  auto it = texts_.find(control);
  if (it == texts_.end()) {
    texts_.emplace(std::string(control), std::move(text));
  } else {
    it->second = std::move(text);
  }
}

double DesignInput::Value(std::string_view control) const {
  return ReadLeadingNumber(Text(control));
}

}  // namespace merivant
