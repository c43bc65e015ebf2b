/*
 * Provides the readers and refusals shared by the preparation steps. Each reader rounds a box's
 * value to single precision. Every refusal becomes an InputRefused exception carrying the page,
 * box, message and text-selection flag, which PrepareDesignInput returns as the rejection.
 */
#include "winding/prepare_steps.h"

#include <string>

#include "model/checked.h"
#include "winding/prepare_input.h"

namespace merivant {

InputRejection RejectInput(int page, std::string_view message, std::string_view box,
                           bool selectText) {
  // Here the message comes before the box, while Refuse takes the box first.
  return InputRejection{page, std::string(box), std::string(message), selectText};
}

namespace prepare {
namespace {

std::string_view PageName(int page) {
  switch (page) {
    case kPageRatedData: return "额定数据";
    case kPageKeyDimensions: return "重要元素";
    case kPageStatorSlot: return "定子槽形";
    case kPageRotorSlot: return "转子槽形(1)";
    // Any page number other than the four named ones, including kPageDoubleCage, gets the second
    // rotor page's name.
    default: return "转子槽形(2)";
  }
}

}  // namespace

void Refuse(int page, std::string_view box, std::string_view message, bool selectText) {
  throw InputRefused{RejectInput(page, message, box, selectText)};
}

float ReadSingle(const DesignInput& input, std::string_view box) {
  return StoreSingle(input.Value(box));
}

void ReadPositive(const DesignInput& input, std::string_view box, float& field, int page,
                  std::string_view message) {
  field = ReadSingle(input, box);
  if (field <= 0) Refuse(page, box, message);
}

float ReadOpening(const DesignInput& input, std::string_view box) {
  const float value = ReadSingle(input, box);
  return value <= 0 ? 0.02f : value;
}

void RequirePositive(int page, std::initializer_list<DerivedCheck> checks) {
  for (const DerivedCheck& check : checks) {
    // NaN also fails the > 0 test and is refused. When several quantities fail, the list order
    // decides which one is reported.
    if (check.value > 0) continue;
    std::string message(check.quantity);
    message += "计算值不大于零，请检查“";
    message += PageName(page);
    message += "”页的尺寸，请重新输入";
    Refuse(page, check.box, message);
  }
}

}  // namespace prepare
}  // namespace merivant
