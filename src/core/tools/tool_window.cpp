/*
 * Holds the widget-free state shared by the tool windows. The constructor gives each box in the
 * window's box table one text and one white/grey entry, and Text/SetText and IsEnabled/SetEnabled
 * then read and change these maps, with every real change passed to the listener through Notify.
 * Number and SingleNumber turn a box's text into a value, mapping a StepFailure to nullopt.
 * NextInOrder walks the fixed focus order, asking the overridable CanTakeFocus at each stop. The
 * spans are kept as given, so the tables passed in must outlive the model.
 */
#include "tools/tool_window.h"

#include <algorithm>
#include <stdexcept>

#include "model/checked.h"
#include "model/focus_walk.h"
#include "model/number_text.h"

namespace merivant {

ToolWindowModel::ToolWindowModel(std::span<const ToolBoxInfo> boxes,
                                 std::span<const std::string_view> order)
    : boxes_(boxes), order_(order) {
  for (const auto& box : boxes_) {
    texts_.emplace(std::string(box.control), std::string(box.initialText));
    enabled_.emplace(std::string(box.control), true);
  }
}

const ToolBoxInfo* ToolWindowModel::FindBox(std::string_view control) const {
  auto it = std::find_if(boxes_.begin(), boxes_.end(),
                         [control](const ToolBoxInfo& box) { return box.control == control; });
  return it == boxes_.end() ? nullptr : &*it;
}

const std::string& ToolWindowModel::Text(std::string_view control) const {
  auto it = texts_.find(control);
  if (it == texts_.end()) throw std::invalid_argument("no box named " + std::string(control));
  return it->second;
}

void ToolWindowModel::SetText(std::string_view control, std::string text) {
  auto it = texts_.find(control);
  if (it == texts_.end()) throw std::invalid_argument("no box named " + std::string(control));
  // An unchanged text returns early, so the listener hears only of real changes.
  if (it->second == text) return;
  it->second = std::move(text);
  Notify(ToolChange::Text, control);
}

bool ToolWindowModel::IsEnabled(std::string_view control) const {
  auto it = enabled_.find(control);
  // Names absent from the map read as white, matching the header's rule for names that are no box.
  return it == enabled_.end() || it->second;
}

void ToolWindowModel::SetEnabled(std::string_view control, bool enabled) {
  // An unknown name is inserted. If it starts white, nothing visible changed because IsEnabled
  // already read it as white, so no event is sent; a new grey name is announced.
  auto [it, inserted] = enabled_.try_emplace(std::string(control), enabled);
  if (!inserted) {
    if (it->second == enabled) return;
    it->second = enabled;
  } else if (enabled) {
    return;  // a new name starts white
  }
  Notify(ToolChange::Enabled, control);
}

void ToolWindowModel::Notify(ToolChange what, std::string_view control) const {
  if (listener_) listener_({what, control});
}

std::optional<double> ToolWindowModel::Number(std::string_view control) const {
  try {
    // Only a StepFailure from reading becomes nullopt; the invalid_argument that Text throws for
    // an unknown name still propagates.
    return ReadLeadingNumber(Text(control));
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

std::optional<float> ToolWindowModel::SingleNumber(std::string_view control) const {
  auto value = Number(control);
  if (!value) return std::nullopt;
  try {
    return StoreSingle(*value);
  } catch (const StepFailure&) {
    return std::nullopt;
  }
}

bool ToolWindowModel::CanTakeFocus(std::string_view control) const { return IsEnabled(control); }

std::string_view ToolWindowModel::NextInOrder(std::string_view from, bool forward) const {
  // A tool window's option group always has a selected option, and only that
  // one takes the focus (CanTakeFocus), so every control is a stop of its own.
  return NextInNamedOrder(order_, from, forward, [this](int i) {
    return FocusStop{CanTakeFocus(order_[size_t(i)]), -1, false};
  });
}

std::optional<ToolMessage> RefuseHandOver(const ToolWindowModel& window, std::string_view box,
                                          double least, bool leastPasses) {
  // Starting as refused makes a number beyond a double, which throws, count as a refusal.
  bool refused = true;
  try {
    const double value = ReadLeadingNumber(window.Text(box));
    // For example, with least 0 and leastPasses false, "0" and an empty text are refused, while
    // "0.1" passes.
    refused = value < least || (!leastPasses && value == least);
  } catch (const StepFailure&) {
  }
  if (!refused) return std::nullopt;
  return ToolMessage{ToolMessageKind::Notice, std::string(kHandOverRefused), std::string(box)};
}

double HalfUpToHundredths(double value) {
  // For example, 0.125 gives 12.5 + 0.5 = 13, which floors to 13, so the result is 0.13; -0.125
  // gives -12 and so -0.12, so halves round toward plus infinity.
  return IntFloor(CheckedFinite(value * 100 + 0.5)) / 100;
}

std::string FirstCharacters(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) {
    // Each counted character steps past its lead byte. For "槽a" with count 1, pos goes to 1, then
    // past two continuation bytes to 3, which keeps "槽".
    ++pos;
    // Continuation bytes of a UTF-8 character belong to the one before.
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return std::string(text.substr(0, pos));
}

}  // namespace merivant
