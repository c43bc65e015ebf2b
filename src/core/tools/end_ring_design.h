#pragma once
// The end-ring design window without widgets: it takes the key dimensions
// and the rotor slot from the design input, the lamination window or a stored
// design, recommends the rotor skew and the end-ring dimensions, and hands
// them to the design input.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "model/design_input.h"
#include "model/input_window_model.h"
#include "tools/lamination_design.h"
#include "tools/tool_window.h"

namespace merivant {

struct EndRingTexts {
  static constexpr std::string_view caption = "端环设计";
  static constexpr std::string_view frame = "推荐尺寸";  // FraDuanhuan
  static constexpr std::string_view note = "减小端环截面积，可以提高起动转矩。可试算，调整。";
  static constexpr std::string_view fromInputButton = "从绕组设计提取参数设计";       // Command2
  static constexpr std::string_view fromLaminationButton = "从冲片设计提取参数设计";  // Command1
  static constexpr std::string_view fromRecordButton = "按当前记录参数重新设计";      // Command3
  static constexpr std::string_view applyButton = "试  算";                           // Command4
};

inline constexpr std::string_view kEndRingNoParameters = "没有相关参数，无法设计。";

// What the design reads from its source window: box texts by control name
// (a name not given reads as an empty box), the double-cage tick and the
// chosen double-cage shape (none for a stored design with an empty code).
struct EndRingSource {
  std::map<std::string, std::string, std::less<>> texts;
  bool doubleCage = false;
  std::optional<DoubleCageShape> doubleCageShape;
  // The single-cage shape, where known: a pear slot's top height is its top
  // radius, whatever its hr1 box holds.
  std::optional<RotorSlotShape> rotorShape;
  // Slot boxes that the source's chosen shapes grey: what they hold is left
  // over from another shape and adds nothing to the slot.
  std::set<std::string, std::less<>> greyed;

  const std::string& Text(std::string_view control) const;
  bool Uses(std::string_view control) const { return !greyed.contains(control); }
  // The boxes the design reads.
  static std::span<const std::string_view> Boxes();
};

EndRingSource EndRingSourceOf(const DesignInput& input);
// The lamination counts its slot as the design input will once it is handed
// over, so that one lamination gives one ring.
EndRingSource EndRingSourceOf(const LaminationWindowModel& lamination);
// Any window holding the same fields, a stored design's record among them:
// `textOf` gives the text of a field by its control name; the shapes grey
// boxes as on the design input window (no shape known: none greyed). The
// slot depth is then the one the input preparation takes for the same slot.
EndRingSource EndRingSourceFrom(const std::function<std::string(std::string_view)>& textOf,
                                bool doubleCage, std::optional<DoubleCageShape> doubleCageShape,
                                std::optional<RotorSlotShape> rotorShape);

// The values the window keeps between clicks; each parameter button
// overwrites those it reads, and a read that fails keeps the old value.
struct EndRingDesign {
  float Di1 = 0;
  float g = 0;
  int16_t Q2 = 0;  // doubled for the single-double cage kinds
  float slotDepthRef = 0;
  float hr0 = 0, hr1 = 0, hr2 = 0, hr3 = 0, r2 = 0;
  float hr2s = 0, h0s = 0, r1s = 0, r2s = 0;
  bool doubleCage = false;  // the slot was read from the double-cage page
};

class EndRingWindowModel : public ToolWindowModel {
 public:
  EndRingWindowModel();  // the five boxes empty

  const EndRingDesign& Design() const { return design_; }

  // A parameter button: reads the source, then computes, or returns the
  // Notice kEndRingNoParameters after emptying the five boxes.
  std::optional<ToolMessage> Extract(const EndRingSource& source);
  // The five recommendations from the kept values, each rounded half up to
  // hundredths; a failing one leaves its box as it was. A ring whose inner
  // diameter is not positive or not below the outer one is refused (an
  // Error that focuses no box: the cause is the source's slot) and the five
  // boxes are emptied: no ring of another slot stays to be handed over.
  std::optional<ToolMessage> Compute();

  static std::span<const ToolBoxInfo> BoxTable();

 private:
  EndRingDesign design_;
};

// "试  算": the five texts into the design input's end-ring boxes. A box
// that is empty or holds no positive number refuses the hand-over as the
// lamination's does (RefuseHandOver), and the design input keeps its ring.
// After a hand-over the window shows the design input window and unloads
// itself.
std::optional<ToolMessage> ApplyEndRingToInput(const EndRingWindowModel& endRing,
                                               InputWindowModel& input);

}  // namespace merivant
