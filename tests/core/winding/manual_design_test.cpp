// Manual design and check calculation: the input box answers, refused boxes,
// winding and leakage factors, core lengths, sections, weights and costs, the
// wire allowance, and the mended faults (parallel paths, search mode left
// over, unreadable turns, wire too thin).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "baseline_motor.h"
#include "model/checked.h"
#include "model/print_form.h"
#include "search_fixture.h"
#include "sheet_fixture.h"
#include "winding/design_in_use.h"
#include "winding/design_settings_rules.h"
#include "winding/load_curves.h"
#include "winding/manual_design.h"
#include "winding/power_point.h"
#include "winding/prepare_input.h"
#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant {
namespace {

struct ScriptedPrompt final : PromptHost {
  std::optional<std::string> answer;
  int asked = 0;
  std::string prompt, defaultText;
  std::optional<std::string> Ask(std::string_view p, std::string_view d) override {
    ++asked;
    prompt = p;
    defaultText = d;
    return answer;
  }
};

// The baseline motor prepared, the design-data window loaded and its second
// tab entered, stack length 11 cm; every sheet write is counted.
class ManualDesignTest : public ::testing::Test {
 protected:
  ManualDesignTest() {
    testing::FillBaselineMotor(s.input);
    s.sheet.SetFolder(folder.Path());
    EXPECT_EQ(PrepareDesignInput(s, WriteInputSection).status, PrepareStatus::Accepted);
    LoadDesignSettings(s);
    s.settings.currentTab = 1;
    EXPECT_FALSE(RunTabOneEntry(s).has_value());
    s.settings.SetText("TxtLsuan", "11");
    hooks.writeDesignSheet = [this] {
      ++sheets;
      WriteDesignSheet(s, picture);
    };
  }
  CommandOutcome Design(std::optional<std::string> answer) {
    prompt.answer = std::move(answer);
    return RunManualDesign(s, prompt, picture, hooks);
  }
  CommandOutcome Check(std::string diameter, std::string turns) {
    s.settings.SetText("TxtDmsuan", std::move(diameter));
    s.settings.SetText("TxtZasuan", std::move(turns));
    return RunCheckCalculation(s, picture, hooks);
  }
  void SetParallelPaths(const char* paths) {
    s.settings.SetText("TxtZhiLu", paths);
    EXPECT_FALSE(RunTabOneEntry(s).has_value());
  }
  testing::SheetFolder folder;
  DesignSession s;
  testing::PictureRecorder picture;
  ScriptedPrompt prompt;
  DesignPointHooks hooks;
  int sheets = 0;
};

TEST_F(ManualDesignTest, ToothFluxDensityAnswers) {
  enum Expect { Silent, RangeMessage, Designs };
  struct Case {
    std::optional<std::string> answer;
    Expect expect;
    float flux;  // DesignToothFluxDensity afterwards
  };
  s.state.winding.DesignToothFluxDensity = 0;
  const Case cases[] = {
      {std::nullopt, Silent, 0},  {"", Silent, 0},           {"abc", Silent, 0},
      // A refused answer leaves the state as it was.
      {"9999", RangeMessage, 0}, {"25001", RangeMessage, 0},
      {"1e400", RangeMessage, 0},
      {"10000", Designs, 10000},  {"25000", Designs, 25000},  {"15500abc", Designs, 15500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.value_or("<Cancel>"));
    sheets = 0;
    const CommandOutcome out = Design(c.answer);
    EXPECT_EQ(prompt.prompt, "    请输入定子齿部电磁密度! 单位：Gs");
    EXPECT_EQ(prompt.defaultText, "15500");
    EXPECT_FALSE(out.rejection.has_value());
    EXPECT_EQ(s.state.winding.DesignToothFluxDensity, c.flux);
    EXPECT_EQ(out.message, c.expect == RangeMessage ? "请输入10000-25000之间的数值。" : "");
    EXPECT_EQ(out.point.has_value(), c.expect == Designs);
    if (c.expect == Designs && out.point == DesignPointOutcome::Completed) { EXPECT_EQ(sheets, 1); }
    if (c.expect != Designs) { EXPECT_EQ(sheets, 0); }
  }
}

TEST_F(ManualDesignTest, DesignWritesTheSheetAndShowsTheSummary) {
  const CommandOutcome out = Design("15500");
  ASSERT_EQ(out.point, DesignPointOutcome::Completed);
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(picture.lines.size(), 15u);
  const auto& w = s.state.winding;
  EXPECT_EQ(w.StackLength, 11.0f);
  EXPECT_EQ(w.TurnsPerPhase, 36 * w.TurnsPerSlot / 3);
  EXPECT_EQ(w.SlotFill, 85.0f);  // the allowed fill of the pear slot default
  // The tooth flux density reached is the one asked for, within the
  // engine's 5 % iterations.
  EXPECT_NEAR(s.state.magnetic.StatorToothFluxDensity, 1.55, 0.05);
  auto joined = JoinDesignSheet(s);
  ASSERT_TRUE(joined.has_value());
  EXPECT_NE(joined->find("    定转子叠长 11 cm"), std::string::npos);
}

TEST_F(ManualDesignTest, StackLengthIsRefusedBeforeAnythingElse) {
  for (const char* text : {"", "0", "-1", "abc", "1e400"}) {
    SCOPED_TRACE(text);
    s.settings.SetText("TxtLsuan", text);
    prompt.asked = 0;
    for (int command = 0; command < 2; ++command) {
      const CommandOutcome out = command == 0 ? Design("15500") : Check("0.9", "40");
      ASSERT_TRUE(out.rejection.has_value());
      EXPECT_EQ(out.rejection->box, "TxtLsuan");
      EXPECT_EQ(out.rejection->message, "定转子叠厚输入错误或没有输入，请重新输入");
      EXPECT_EQ(out.rejection->page, 1);
      EXPECT_TRUE(out.rejection->selectText);
      EXPECT_FALSE(out.point.has_value());
    }
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_EQ(sheets, 0);
  }
}

TEST_F(ManualDesignTest, WindingAndLeakageFactors) {
  // A 4-pole, 48-slot stator: q = 4, m q = 12, slot angle 7.5 degrees.
  s.state.main.Q1 = 48;
  s.state.main.SlotsPerPolePerPhase = 4;
  const float kd60 = 0.9576622f;  // sin(30 deg) / 4 / sin(7.5 deg)
  struct Case {
    PhaseBelt belt;
    WindingType type;
    const char* pitch;
    const char* kd;
    const char* refusedBox;  // nullptr when accepted
    float coilPitch, pitchRatio, upper, lower, distribution;
  };
  const Case cases[] = {
      // Single layer, 60-degree belt: full pitch, the pitch box is not read.
      {PhaseBelt::SixtyDegreeBelt, WindingType::SingleLayerChain, "abc", "", nullptr, 12, 1, 1, 1, kd60},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "12", "", nullptr, 12, 1, 1, 1, kd60},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "10", "", nullptr, 10, 0.8333333f,
       0.875f, 0.9062500f, kd60},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "6", "", nullptr, 6, 0.5f, 0.5f, 0.625f, kd60},
      // Exactly a third falls in the first band.
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "4", "", nullptr, 4, 1.0f / 3.0f, 0.25f,
       0.4375f, kd60},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "12.01", "", "TxtKp1", 12.01f, 0, 0, 0, 0},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, "0", "", "TxtKp1", 0, 0, 0, 0, 0},
      {PhaseBelt::OtherBelt, WindingType::SingleLayerChain, "12", "1.2", nullptr, 12, 1, 1, 1, 1.2f},
      {PhaseBelt::OtherBelt, WindingType::DoubleLayerLap, "", "0.9", "TxtKp1", 0, 0, 0, 0, 0},
      {PhaseBelt::OtherBelt, WindingType::DoubleLayerLap, "12", "0", "TxtKd1", 12, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pitch) + " / " + c.kd);
    s.settings.phaseBelt = c.belt;
    s.settings.windingType = c.type;
    s.settings.SetText("TxtKp1", c.pitch);
    s.settings.SetText("TxtKd1", c.kd);
    auto& w = s.state.winding;
    w.PitchRatio = w.UpperLeakageFactor = w.LowerLeakageFactor = -7;
    const auto rejection = ComputeWindingFactors(s);
    EXPECT_EQ(w.CoilPitch, c.coilPitch);  // stored before it is tested
    if (c.refusedBox) {
      ASSERT_TRUE(rejection.has_value());
      EXPECT_EQ(rejection->box, c.refusedBox);
      EXPECT_EQ(rejection->message, std::string(c.refusedBox) == "TxtKp1"
                                        ? "绕组节距输入错误或没有输入，请重新输入"
                                        : "绕组分布系数输入错误或没有输入，请重新输入");
      EXPECT_EQ(w.PitchRatio, -7);  // nothing after the test runs
      continue;
    }
    ASSERT_FALSE(rejection.has_value());
    EXPECT_NEAR(w.DistributionFactor, c.distribution, 1e-6);
    EXPECT_NEAR(w.PitchFactor, std::sin(c.pitchRatio * 3.14159265359 / 2), 1e-6);
    EXPECT_FLOAT_EQ(w.WindingFactor, w.DistributionFactor * w.PitchFactor);
    EXPECT_EQ(w.PitchRatio, c.pitchRatio);
    EXPECT_FLOAT_EQ(w.UpperLeakageFactor, c.upper);
    EXPECT_FLOAT_EQ(w.LowerLeakageFactor, c.lower);
  }
}

TEST(WireAllowance, BandsIncludeTheirLowerLimit) {
  struct Case {
    WireKind kind;
    float d;
    double allowance;
  };
  const auto E = WireKind::Enamelled;
  const auto W = WireKind::WaterResistant;
  const Case cases[] = {
      {E, 0.049f, 0.02}, {E, 0.05f, 0.03}, {E, 0.14f, 0.04}, {E, 0.23f, 0.05},
      {E, 0.35f, 0.06},  {E, 0.51f, 0.07}, {E, 0.64f, 0.08}, {E, 0.74f, 0.09},
      {E, 0.99f, 0.09},  {E, 1.0f, 0.11},  {E, 1.2f, 0.13},  {E, 1.79f, 0.13},
      {E, 1.8f, 0.14},   {E, 2.6f, 0.16},  {E, 9.0f, 0.16},  {W, 0.99f, 0.8},
      {W, 1.0f, 0.85},   {W, 1.8f, 0.95},  {W, 2.24f, 1.1},  {W, 2.5f, 1.2},
      {W, 3.55f, 1.3},   {W, 4.49f, 1.3},  {W, 4.5f, 1.4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WireAllowance(c.kind, c.d), c.allowance) << c.d;
  }
}

// The bare diameter is the insulated one less the decimal allowance, taken in
// double and stored as a Single; an allowance rounded to a Single first lands
// one step off for 0.99, 0.98 and 1.10 mm. Printed, 1.00 mm gives .89, 0.99
// gives .9 and water-resistant 1.80 gives .85.
TEST(WireAllowance, BareDiameterFromTheInsulatedOne) {
  struct Case {
    WireKind kind;
    float insulated;
    float bare;
    const char* printed;
  };
  const Case cases[] = {
      {WireKind::Enamelled, 1.0f, 0.89f, " .89 "},
      {WireKind::Enamelled, 0.99f, 0.90000004f, " .9 "},
      {WireKind::WaterResistant, 1.8f, 0.84999996f, " .85 "},
      {WireKind::Enamelled, 0.98f, 0.89000005f, " .89 "},
      {WireKind::WaterResistant, 1.1f, 0.25000003f, " .25 "},
  };
  for (const auto& c : cases) {
    const double allowance = WireAllowance(c.kind, c.insulated);
    const float bare = StoreSingle(static_cast<double>(c.insulated) - allowance);
    EXPECT_EQ(bare, c.bare) << c.insulated;
    EXPECT_EQ(PrintSingle(bare), c.printed) << c.insulated;
  }
}

TEST(AllowanceWireKind, EnamelledOnlyWhenChosen) {
  DesignSettings set;
  EXPECT_EQ(AllowanceWireKind(set), WireKind::WaterResistant);
  set.wireKind = WireKind::Enamelled;
  EXPECT_EQ(AllowanceWireKind(set), WireKind::Enamelled);
}

// A small state for the length, section and weight formulas.
DesignSession GeometrySession() {
  DesignSession s;
  auto& st = s.state;
  st.rated.PoleCount = 4;
  st.main.Q1 = 36;
  st.main.Q2 = 32;
  st.main.g = 0.05f;
  st.main.D1 = 20;
  st.main.Di1 = 12;
  st.main.Di2 = 1;  // not used: the weight takes the box
  st.main.PolePitch = 9.5f;
  st.main.StatorDuctCount = 3;
  st.main.RotorDuctCount = 2;
  st.main.StatorDuctWidth = 1;
  st.main.RotorDuctWidth = 1;
  st.winding.StackLength = 10;
  st.winding.StackingFactor = 0.95f;
  st.core.StatorToothWidth = 0.5f;
  st.core.RotorToothWidth = 0.75f;
  st.core.RotorToothOuterWidth = 0.25f;
  st.core.RotorToothMiddleWidth = 1.25f;
  st.core.RotorToothInnerWidth = 1.5f;
  st.core.StatorYokeHeight = 2;
  st.core.RotorYokeHeight = 3;
  st.core.StatorSlotArea = 1;
  st.cage.RotorBarArea = 0.5f;
  st.cage.UpperCageBarArea = 0.25f;
  st.cage.EndRingMeanDiameter = 10;
  st.cage.EndRingArea = 2;
  s.input.SetText("TxtDi2", "4");
  s.settings.SetText("TxtJAPianZ", "3.8");
  s.settings.SetText("TxtJAPianP", "0.05");
  s.settings.SetText("TxtJAZhuan", "14");
  return s;
}

TEST(CoreLengths, ByDuctLayout) {
  struct Case {
    std::optional<DuctLayout> ducts;
    float iron;
    double effective;
  };
  const Case cases[] = {
      {DuctLayout::NoDucts, 9.5f, 10.1},
      // Five ducts in all: the combined duct term counts 2.5 times.
      {DuctLayout::Aligned, 7.125f, 10 - 2.5 * (40.0 * 2 / 2 / 45)},
      {DuctLayout::Staggered, 7.125f, 10 - (3 * 0.8 + 2 * 0.8)},
      {std::nullopt, -1, -2},  // both keep their values
  };
  for (const auto& c : cases) {
    DesignSession s = GeometrySession();
    s.input.ducts = c.ducts;
    s.state.winding.IronLength = -1;
    s.state.winding.EffectiveLength = -2;
    ComputeCoreLengths(s);
    EXPECT_FLOAT_EQ(s.state.winding.IronLength, c.iron);
    EXPECT_NEAR(s.state.winding.EffectiveLength, c.effective, 2e-6);
  }
  // A zero air gap fails the duct step; the length keeps its value.
  DesignSession s = GeometrySession();
  s.input.ducts = DuctLayout::Aligned;
  s.state.main.g = 0;
  s.state.winding.EffectiveLength = -2;
  ComputeCoreLengths(s);
  EXPECT_EQ(s.state.winding.EffectiveLength, -2);
  EXPECT_FLOAT_EQ(s.state.winding.IronLength, 7.125f);
}

TEST(CoreSections, SectionedRotorTeethFollowThePreparedRotor) {
  struct Case {
    bool doubleCage;
    RotorSlotShape shape;
    float outer, middle, inner;  // -1: left as it was
  };
  // Iron length 8 cm; rotor tooth areas = width x 8 x 32 / 4.
  const Case cases[] = {
      {true, RotorSlotShape::TShape, 16, 80, 96},
      {false, RotorSlotShape::TShape, -1, 80, 96},
      {false, RotorSlotShape::Knife, -1, 80, 96},
      {false, RotorSlotShape::HalfT, -1, 80, 96},
      {false, RotorSlotShape::Pear, -1, -1, -1},
      {false, RotorSlotShape::Round, -1, -1, -1},
  };
  for (const auto& c : cases) {
    DesignSession s = GeometrySession();
    s.state.winding.IronLength = 8;
    s.state.winding.EffectiveLength = 10;
    s.state.cage.PreparedDoubleCage = c.doubleCage;
    s.state.cage.PreparedRotorShape = c.shape;
    auto& sec = s.state.sections;
    sec.RotorToothOuterArea = sec.RotorToothMiddleArea = sec.RotorToothInnerArea = -1;
    ComputeCoreSections(s);
    EXPECT_EQ(sec.StatorToothArea, 36);  // 0.5 x 8 x 36 / 4
    EXPECT_EQ(sec.RotorToothArea, 48);
    EXPECT_EQ(sec.RotorToothOuterArea, c.outer);
    EXPECT_EQ(sec.RotorToothMiddleArea, c.middle);
    EXPECT_EQ(sec.RotorToothInnerArea, c.inner);
    EXPECT_EQ(sec.StatorYokeArea, 16);
    EXPECT_EQ(sec.RotorYokeArea, 24);
    EXPECT_EQ(sec.AirGapArea, 95);
  }
}

TEST(CoreWeightsAndCosts, ByPriceBasisAndRotorConductor) {
  struct Case {
    std::optional<LaminationPriceBasis> basis;
    RotorConstruction rotor;
    float laminationCost, conductorWeight;
  };
  const Case cases[] = {
      {LaminationPriceBasis::ByWeight, RotorConstruction::CastAluminium, 118.56f, 0.98729199f},
      {LaminationPriceBasis::BySheet, RotorConstruction::CopperBar, 10.0f, 3.2544069f},
      {std::nullopt, RotorConstruction::CastAluminium, 10.0f, 0.98729199f},
  };
  for (const auto& c : cases) {
    DesignSession s = GeometrySession();
    s.settings.laminationPrice = c.basis;
    s.state.cage.PreparedRotorConstruction = c.rotor;
    ComputeCoreWeightsAndCosts(s);
    const auto& w = s.state.costs;
    EXPECT_FLOAT_EQ(w.StatorCoreWeight, 12.874830f);
    EXPECT_FLOAT_EQ(w.RotorCoreWeight, 6.5934153f);  // bore 12 cm, box Di2 4 cm
    EXPECT_FLOAT_EQ(w.BlankWeight, 31.2f);
    EXPECT_FLOAT_EQ(w.LaminationCost, c.laminationCost);
    EXPECT_FLOAT_EQ(w.RotorConductorWeight, c.conductorWeight);
    EXPECT_FLOAT_EQ(w.RotorConductorCost, c.conductorWeight * 14);
  }
}

// With two parallel paths each path must still carry the whole phase
// voltage: the turns per slot double, the tooth flux density stays the one
// asked for, and the series turns per phase stay about the same.
TEST_F(ManualDesignTest, ParallelPathsMultiplyTheTurnsPerSlot) {
  ASSERT_EQ(Design("15500").point, DesignPointOutcome::Completed);
  const int turnsOne = s.state.winding.TurnsPerSlot;
  const int perPhaseOne = s.state.winding.TurnsPerPhase;

  SetParallelPaths("2");
  ASSERT_EQ(Design("15500").point, DesignPointOutcome::Completed);
  const auto& w = s.state.winding;
  EXPECT_GE(w.TurnsPerSlot, 2 * turnsOne);
  EXPECT_LE(w.TurnsPerSlot, 2 * turnsOne + 1);
  EXPECT_EQ(w.TurnsPerPhase, 36 * w.TurnsPerSlot / 3 / 2);
  EXPECT_NEAR(w.TurnsPerPhase, perPhaseOne, 6);
  EXPECT_NEAR(s.state.magnetic.StatorToothFluxDensity, 1.55, 0.05);
}

TEST_F(ManualDesignTest, BothCommandsLeaveSearchMode) {
  for (int command = 0; command < 2; ++command) {
    s.state.modes.OptimisingMode = true;
    picture.lines.clear();
    sheets = 0;
    const CommandOutcome out = command == 0 ? Design("15500") : Check("0.9", "47");
    EXPECT_EQ(out.point, DesignPointOutcome::Completed) << command;
    EXPECT_FALSE(s.state.modes.OptimisingMode);
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(picture.lines.size(), 15u);  // the summary is shown
  }
}

TEST_F(ManualDesignTest, CheckCalculationTurnsWireAndFill) {
  struct Case {
    const char* diameter;
    const char* turns;
    bool computes;
    int16_t turnsPerSlot;
  };
  s.state.winding.TurnsPerSlot = 33;
  s.state.winding.WireDiameter = 3.3f;
  const Case cases[] = {
      {"0.89", "46.5", true, 46},  // halves to the even neighbour
      {"0.89", "47.5", true, 48},
      // A stop leaves the state as it was.
      {"0.89", "99999", false, 48},  // unreadable as an Integer: not positive
      {"0.89", "0", false, 48},
      {"0", "40", false, 48},
      {"", "40", false, 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.diameter) + " / " + c.turns);
    sheets = 0;
    s.state.winding.IronLength = -1;
    const CommandOutcome out = Check(c.diameter, c.turns);
    EXPECT_EQ(out.point.has_value(), c.computes);
    EXPECT_TRUE(out.message.empty());
    EXPECT_FALSE(out.rejection.has_value());
    EXPECT_EQ(sheets, c.computes ? 1 : 0);
    EXPECT_EQ(s.state.winding.TurnsPerSlot, c.turnsPerSlot);
    // Lengths, sections, weights and factors only where it computes.
    EXPECT_FLOAT_EQ(s.state.winding.IronLength, c.computes ? 0.95f * 11 : -1);
  }

  // Two strands of 0.89 mm enamelled wire (allowance 0.09 mm), 20 turns.
  s.settings.SetText("TxtBing", "2");
  ASSERT_TRUE(Check("0.89", "20").point.has_value());
  const auto& w = s.state.winding;
  EXPECT_FLOAT_EQ(w.SlotFill, 20 * 2 * 0.98f * 0.98f / s.state.core.StatorSlotNetArea);
  EXPECT_FLOAT_EQ(w.EquivalentWireDiameter, 0.89f * std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(w.ConductorArea, 3.14159265359 * 0.89 * 0.89 / 2);
  EXPECT_EQ(w.TurnsPerPhase, 240);
}

TEST_F(ManualDesignTest, UnderivableWindingStopsTheDesignWithAMessage) {
  ASSERT_EQ(Design("15500").point, DesignPointOutcome::Completed);
  const WindingDesign before = s.state.winding;
  sheets = 0;
  struct Case {
    const char* box;
    const char* text;
    std::string_view message;
  };
  const Case cases[] = {
      {"TxtManlv", "0.01", kWireTooThinMessage},  // bare diameter at or below zero
      {"TxtBing", "0", kWireTooThinMessage},
      {"TxtLsuan", "100000", kNoTurnsMessage},  // less than one turn per slot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    const std::string old = s.settings.Text(c.box);
    s.settings.SetText(c.box, c.text);
    const CommandOutcome out = Design("15500");
    s.settings.SetText(c.box, old);
    EXPECT_EQ(out.message, c.message);
    EXPECT_FALSE(out.point.has_value());
    EXPECT_EQ(sheets, 0);
    EXPECT_EQ(s.state.winding.WireDiameter, before.WireDiameter);
    EXPECT_EQ(s.state.winding.TurnsPerPhase, before.TurnsPerPhase);
  }
}

TEST_F(ManualDesignTest, CancelRequestedStopsTheDesignStepAtOnce) {
  s.state.winding.StackLength = 11;
  s.state.winding.IronLength = -1;
  s.state.modes.CancelRequested = true;
  EXPECT_EQ(DesignAtLength(s, picture, hooks).step, DesignStep::Cancelled);
  EXPECT_EQ(s.state.winding.IronLength, -1);
}

// A design is in use only while the stored fields are the ones it was
// computed from, and only after a design or check that completed; the
// performance point refuses without one and says so.
TEST_F(ManualDesignTest, ADesignIsInUseOnlyWithTheFieldsItWasComputedFrom) {
  s.settings.SetText("TxtDmsuan", "0.9");
  s.settings.SetText("TxtZasuan", "47");
  const DesignInput input = s.input;
  const DesignSettings settings = s.settings;
  auto prepare = [&] { EXPECT_EQ(PrepareDesignInput(s, WriteInputSection).status, PrepareStatus::Accepted); };
  auto poisonSkew = [&] { s.state.main.SK = 1e30f; };  // the fields stay as they are
  // What the performance point says after the case: none while the design
  // is kept; otherwise why there is none, where that is known.
  constexpr std::string_view kKept = "";
  const std::string_view unprepared = kInputChangedMessage;  // the input not as 下一步 prepared it
  const std::string_view inputChanged = kInputChangedSinceDesignMessage;
  const std::string_view settingsChanged = kSettingsChangedSinceDesignMessage;
  const std::string_view none = kNoDesignInUseMessage;
  struct Case {
    const char* what;
    std::function<void()> act;
    std::string_view message;
    bool kept() const { return message.empty(); }
  };
  const Case cases[] = {
      {"nothing", [] {}, kKept},
      {"the tab-1 entry", [&] { EXPECT_FALSE(RunTabOneEntry(s).has_value()); }, kKept},
      {"the input prepared again", prepare, kKept},
      {"an iteration seed", [&] { s.settings.SetText("TxtKe", ".95"); }, kKept},
      {"the input prepared again, its section not written",
       [&] {
         EXPECT_EQ(PrepareDesignInput(s, [](DesignSession&) { return false; }).status,
                   PrepareStatus::Failed);
       },
       unprepared},
      {"a design that fails", [&] { poisonSkew(); Design("15500"); }, none},
      {"a check that fails", [&] { poisonSkew(); RunCheckCalculation(s, picture, hooks); }, none},
      {"a check that stops silently",
       [&] {
         s.settings.SetText("TxtDmsuan", "0");
         RunCheckCalculation(s, picture, hooks);
         s.settings.SetText("TxtDmsuan", "0.9");
       },
       settingsChanged},
      {"a design cancelled at its prompt", [&] { Design(std::nullopt); }, kKept},
      {"a design-data box", [&] { s.settings.SetText("TxtManlv", "80"); }, settingsChanged},
      {"a design-data option", [&] { SelectWireKind(s, WireKind::WaterResistant); }, settingsChanged},
      {"an input box", [&] { s.input.SetText("TxtD1", "22"); }, unprepared},
      {"an input box, the design ended, then put back",
       [&] {
         s.input.SetText("TxtD1", "22");
         EndDesignInUseIfFieldsChanged(s);
         s.input.SetText("TxtD1", input.Text("TxtD1"));
       },
       inputChanged},
      {"an input box only asked about, then put back",
       [&] {
         s.input.SetText("TxtD1", "22");
         EXPECT_FALSE(DesignInUse(s));
         s.input.SetText("TxtD1", input.Text("TxtD1"));
       },
       kKept},
      {"an input box prepared, then put back",
       [&] {
         s.input.SetText("TxtSK", "1.5");
         prepare();
         s.input.SetText("TxtSK", input.Text("TxtSK"));
       },
       unprepared},
      // What copies settings into the state ends the design when they changed,
      // also when they are put back afterwards.
      {"a design-data box read by the tab-1 entry, then put back",
       [&] {
         s.settings.SetText("TxtZhiLu", "2");
         EXPECT_FALSE(RunTabOneEntry(s).has_value());
         s.settings = settings;
       },
       settingsChanged},
      {"a design-data box read by a refused search start, then put back",
       [&] {
         s.settings.SetText("TxtL1", "10");
         s.settings.SetText("TxtL2", "11");
         s.settings.SetText("TxtZhiLu", "2");
         s.settings.SetText("TxtTong", "0");  // refused after the paths were copied
         testing::RecordingWindow window;
         testing::ListPrompt answers;
         const int16_t paths = s.state.winding.ParallelPaths;
         EXPECT_EQ(ClickSearchButton(s, false, answers, picture, window).click, SearchClick::Refused);
         // The refused start leaves the state as it was.
         EXPECT_EQ(s.state.winding.ParallelPaths, paths);
         s.settings = settings;
       },
       settingsChanged},
      {"the settings unloaded and loaded again",
       [&] {
         UnloadDesignSettings(s);
         LoadDesignSettings(s);
       },
       settingsChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.input = input;
    s.settings = settings;
    prepare();
    EXPECT_FALSE(RunTabOneEntry(s).has_value());
    ASSERT_EQ(Design("15500").point, DesignPointOutcome::Completed);
    ASSERT_TRUE(DesignInUse(s));
    c.act();
    EXPECT_EQ(DesignInUse(s), c.kept());
    prompt.asked = 0;
    prompt.answer = "4000";
    const CommandOutcome point = RunPowerPointPerformance(s, prompt, picture);
    EXPECT_EQ(point.message, c.message);
    EXPECT_EQ(prompt.asked, c.kept() ? 1 : 0);
  }
}

// 设计, 校算, 开始计算, 性能 and 曲线 compute only from what the last accepted
// 下一步 prepared from the input as it now stands. After an edit, a refused or
// failed 下一步 (also with the boxes typed back), or the input window
// unloaded, each changes nothing, asks nothing and says what to do.
TEST_F(ManualDesignTest, EveryCommandRunsOnlyOnTheInputAsPrepared) {
  s.settings.SetText("TxtDmsuan", "0.9");
  s.settings.SetText("TxtZasuan", "47");
  s.settings.SetText("TxtL1", "11");
  s.settings.SetText("TxtL2", "11.05");
  const DesignInput input = s.input;
  const DesignSettings settings = s.settings;
  const std::string changed(kInputChangedMessage);
  testing::RecordingWindow window;
  testing::ListPrompt answers;
  // Each command's message; none when it ran.
  using Command = std::function<std::string()>;
  const std::pair<const char*, Command> commands[] = {
      {"设计", [&] { return Design("15500").message; }},
      {"校算", [&] { return RunCheckCalculation(s, picture, hooks).message; }},
      {"开始计算",
       [&] {
         answers.answers = {"8"};
         const SearchClickOutcome out = ClickSearchButton(s, false, answers, picture, window);
         if (out.click == SearchClick::Searched) return std::string();
         return window.messages.empty() ? std::string("refused") : window.messages.front();
       }},
      {"性能",
       [&] {
         prompt.answer = "4000";
         return RunPowerPointPerformance(s, prompt, picture).message;
       }},
      {"曲线", [&] { return RunLoadCurves(s, picture).message; }},
  };
  auto prepare = [&](const InputSectionWriter& writer) { return PrepareDesignInput(s, writer).status; };
  struct Road {
    const char* what;
    std::function<void()> act;
    bool runs;
  };
  const Road roads[] = {
      {"nothing", [] {}, true},
      {"an input box edited and typed back", [&] {
         s.input.SetText("TxtD1", "22");
         s.input.SetText("TxtD1", input.Text("TxtD1"));
       }, true},
      {"an input box edited", [&] { s.input.SetText("TxtD1", "22"); }, false},
      {"the double cage ticked", [&] { s.input.doubleCage = true; }, false},
      {"a refused 下一步, the boxes typed back",
       [&] {
         s.input.SetText("Txtf", "60");
         s.input.SetText("TxtD1", "0");
         EXPECT_EQ(prepare(WriteInputSection), PrepareStatus::Rejected);
         EXPECT_EQ(s.state.rated.Frequency, 60);  // written before the refusal
         s.input.SetText("Txtf", input.Text("Txtf"));
         s.input.SetText("TxtD1", input.Text("TxtD1"));
       },
       false},
      {"a failed 下一步",
       [&] { EXPECT_EQ(prepare([](DesignSession&) { return false; }), PrepareStatus::Failed); },
       false},
      {"the input window unloaded", [&] { ForgetPreparedInput(s); }, false},
  };
  for (const Road& road : roads) {
    for (const auto& [name, command] : commands) {
      SCOPED_TRACE(std::string(road.what) + ", then " + name);
      s.input = input;
      s.settings = settings;
      ASSERT_EQ(prepare(WriteInputSection), PrepareStatus::Accepted);
      EXPECT_FALSE(RunTabOneEntry(s).has_value());
      ASSERT_EQ(Design("15500").point, DesignPointOutcome::Completed);
      road.act();
      const WindingDesign before = s.state.winding;
      const std::string sheetBefore = JoinDesignSheet(s).value_or("<unreadable>");
      sheets = 0;
      prompt.asked = 0;
      answers.prompts.clear();
      window = testing::RecordingWindow();
      const std::string message = command();
      if (road.runs) {
        EXPECT_NE(message, changed);
        continue;
      }
      EXPECT_EQ(message, changed);
      EXPECT_EQ(sheets, 0);
      EXPECT_EQ(prompt.asked, 0);
      EXPECT_TRUE(answers.prompts.empty());
      EXPECT_EQ(window.begins, 0);
      EXPECT_EQ(s.state.winding.StackLength, before.StackLength);
      EXPECT_EQ(s.state.winding.TurnsPerPhase, before.TurnsPerPhase);
      EXPECT_EQ(s.state.winding.WireDiameter, before.WireDiameter);
      EXPECT_EQ(JoinDesignSheet(s).value_or("<unreadable>"), sheetBefore);
      // A 下一步 that is accepted lets them run again.
      s.input = input;
      ASSERT_EQ(prepare(WriteInputSection), PrepareStatus::Accepted);
      EXPECT_TRUE(InputAsPrepared(s));
    }
  }
}

}  // namespace
}  // namespace merivant
