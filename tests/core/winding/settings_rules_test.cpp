/*
 * Checks the rules behind the design settings window: the texts its boxes start with, the values
 * LoadDesignSettings seeds from a prepared motor, the option handlers that swap enabled boxes and
 * recompute starting current, and the checks and copies RunTabOneEntry makes when tab 1 is
 * entered. Each test builds a fresh session through Prepared, so no case inherits another's edits.
 * Loading must come before tab entry, because entry reads the option fields and box texts that
 * loading fills; the TabOne helper does both in that order.
 */
#include "winding/design_settings_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "prepare_fixture.h"

namespace merivant {
namespace {

// The baseline motor as a successful input preparation leaves it: 5500 W,
// 380 V, 50 Hz, 4 poles, q = 3, class B, fan-cooled, pear stator slots;
// efficiency 85 % and power factor 0.85, on which the seeds below rest.
DesignSession Prepared() {
  return testing::PreparedBaseline([](DesignInput& in) {
    in.SetText("TxtEffn", "85");
    in.SetText("TxtCosn", "0.85");
  });
}

// A default-built DesignSettings has not been loaded, so every box still holds the text it had at
// design time and every box is enabled.
TEST(DesignSettings, StartsFromTheDesignTimeTexts) {
  const DesignSettings settings;
  const std::pair<const char*, const char*> texts[] = {
      {"TxtTmax", "2.4"}, {"TxtNn", ""},        {"TxtAmmn", ""},       {"TxtAJ", ""},
      {"TxtIst", ""},     {"TxtTst", "2.2"},    {"TxtKfe", "0.95"},    {"TxtL1", ""},
      {"TxtL2", ""},      {"TxtJAZhuan", "14"}, {"TxtJAPianZ", "3.8"}, {"TxtJAPianP", ""},
      {"TxtJATongZ", "20"}, {"TxtJATongL", ""}, {"TxtZhiLu", "1"},     {"TxtBing", "1"},
      {"TxtManlv", "82"}, {"TxtTong", "2.17"},  {"TxtLsuan", ""},      {"TxtDmsuan", ""},
      {"TxtZasuan", ""},  {"TxtKp1", ""},       {"TxtKd1", ""},        {"TxtKe", ".9237"},
      {"TxtKs", "默认"},
  };
  for (const auto& [box, text] : texts) {
    EXPECT_EQ(settings.Text(box), text) << box;
    EXPECT_TRUE(settings.Enabled(box)) << box;
  }
  // Comparing the count against kSettingsBoxes means that a box added to the settings table
  // without an entry here makes this test fail.
  EXPECT_EQ(std::size(texts), kSettingsBoxes.size());
  // The option fields are optionals that stay empty until a load chooses them; none of them has a
  // value before that.
  EXPECT_FALSE(settings.windingType || settings.connection || settings.phaseBelt ||
               settings.wireKind || settings.laminationPrice || settings.conductorPrice);
  EXPECT_FALSE(settings.loaded);
}

// A misspelt name (or one of another window) neither reads as an empty box
// nor adds a stray one beside the box it meant.
TEST(DesignSettings, RefusesANameThatIsNoBox) {
  DesignSettings settings;
  // Each of these differs from a real box by case, by a trailing space, by being empty or by
  // belonging to the input window, and every accessor must throw for it.
  for (const char* name : {"TxtTMax", "Txtmax", "TxtTmax ", "", "TxtU", "OptDanLian"}) {
    EXPECT_THROW((void)settings.Text(name), std::invalid_argument) << name;
    EXPECT_THROW((void)settings.Value(name), std::invalid_argument) << name;
    EXPECT_THROW(settings.SetText(name, "3"), std::invalid_argument) << name;
  }
  EXPECT_EQ(settings.Text("TxtTmax"), "2.4");
  // A box that starts empty takes its text like any other.
  settings.SetText("TxtL1", "10.5");
  EXPECT_EQ(settings.Text("TxtL1"), "10.5");
  EXPECT_DOUBLE_EQ(settings.Value("TxtL1"), 10.5);
}

// The expected thermal limits equal 800 × insulation factor × cooling factor cut down to a whole
// number, for example 1.15 × 1.34 × 800 = 1232.8 → "1232". The expected densities equal that limit
// divided by 160 and cut to one decimal, for example 1335 / 160 = 8.34 → "8.3".
TEST(DesignDefaults, ThermalLimitsByInsulationClassAndCooling) {
  const float insulation[] = {1.0f, 1.05f, 1.15f, 1.2f};
  const float cooling[] = {2.0f, 1.34f, 1.67f, 1.0f};
  const char* thermal[4][4] = {{"1600", "1072", "1335", "800"},
                               {"1679", "1125", "1402", "839"},
                               {"1839", "1232", "1536", "919"},
                               {"1920", "1286", "1603", "960"}};
  const char* density[4][4] = {{"10", "6.7", "8.3", "5"},
                               {"10.4", "7", "8.7", "5.2"},
                               {"11.4", "7.7", "9.6", "5.7"},
                               {"12", "8", "10", "6"}};
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) {
      DesignSession s = Prepared();
      s.state.rated.InsulationFactor = insulation[i];
      s.state.rated.CoolingFactor = cooling[c];
      LoadDesignSettings(s);
      EXPECT_EQ(s.settings.Text("TxtAJ"), thermal[i][c]) << i << "," << c;
      EXPECT_EQ(s.settings.Text("TxtAmmn"), density[i][c]) << i << "," << c;
    }
  }
}

TEST(DesignDefaults, SpeedLimitFromFrequencyAndPoles) {
  struct Case {
    int16_t frequency, poles;
    const char* speed;
  };
  // The expected speeds equal 120 × f / p × 0.933 rounded to the nearest whole number, for example
  // 50 Hz with 4 poles gives 1500 × 0.933 = 1399.5 → 1400.
  const Case cases[] = {{50, 2, "2799"}, {50, 4, "1400"}, {50, 6, "933"},
                        {50, 8, "700"},  {60, 4, "1679"}, {400, 2, "22392"},
                        {50, 12, "467"},  // 466.5: halves round up
                        {50, 0, ""}};  // no prepared input: the box stays as it was
  for (const Case& c : cases) {
    DesignSession s = Prepared();
    s.state.rated.Frequency = c.frequency;
    s.state.rated.PoleCount = c.poles;
    LoadDesignSettings(s);
    EXPECT_EQ(s.settings.Text("TxtNn"), c.speed) << c.frequency << " Hz, " << c.poles;
    // With zero poles the speed step is skipped, yet the slot-fill seed from the pear stator is
    // still written.
    EXPECT_EQ(s.settings.Text("TxtManlv"), "85");  // later steps still run
  }
}

TEST(DesignDefaults, ChoicesByOutputSlotsAndStatorShape) {
  struct Power {
    double watts;
    WindingConnection connection;
  };
  // The connection switches at 4000 W: at or above that the load picks delta, and just below it
  // picks star.
  for (const Power& p : {Power{4000, WindingConnection::Delta}, Power{3999, WindingConnection::Star}}) {
    DesignSession s = Prepared();
    s.state.op.OutputPower = p.watts;
    LoadDesignSettings(s);
    EXPECT_EQ(s.settings.connection, p.connection) << p.watts;
  }
  struct Slots {
    float q;
    WindingType type;
  };
  // Only whole q values of 2, 3 and 4 map to single-layer types; fractional q, and q = 6, fall to
  // double-layer lap.
  const Slots slots[] = {{2, WindingType::SingleLayerChain},
                         {3, WindingType::SingleLayerCrossed},
                         {4, WindingType::SingleLayerConcentric},
                         {1.5f, WindingType::DoubleLayerLap},
                         {2.5f, WindingType::DoubleLayerLap},
                         {6, WindingType::DoubleLayerLap}};
  for (const Slots& q : slots) {
    DesignSession s = Prepared();
    s.state.main.SlotsPerPolePerPhase = q.q;
    LoadDesignSettings(s);
    EXPECT_EQ(s.settings.windingType, q.type) << q.q;
  }
  struct Shape {
    std::optional<StatorSlotShape> shape;
    const char* fill;
  };
  // A missing stator shape seeds the same fill as the open and oblique-opening shapes.
  const Shape shapes[] = {{StatorSlotShape::FlatBottom, "81"},
                          {StatorSlotShape::Pear, "85"},
                          {StatorSlotShape::OpenSlot, "89"},
                          {StatorSlotShape::ObliqueOpening, "89"},
                          {std::nullopt, "89"}};
  for (const Shape& sh : shapes) {
    DesignSession s = Prepared();
    s.input.statorShape = sh.shape;
    LoadDesignSettings(s);
    EXPECT_EQ(s.settings.Text("TxtManlv"), sh.fill);
  }
  struct Resistivity {
    InsulationClass insulation;
    const char* text;
  };
  // Insulation classes E and B share one resistivity, and F and H share another.
  for (const Resistivity& r : {Resistivity{InsulationClass::ClassE, "2.17"},
                               Resistivity{InsulationClass::ClassB, "2.17"},
                               Resistivity{InsulationClass::ClassF, "2.45"},
                               Resistivity{InsulationClass::ClassH, "2.45"}}) {
    DesignSession s = Prepared();
    s.input.insulation = r.insulation;
    LoadDesignSettings(s);
    EXPECT_EQ(s.settings.Text("TxtTong"), r.text);
  }
}

TEST(DesignDefaults, LoadChoosesPricesBeltWireAndStartingCurrent) {
  DesignSession s = Prepared();
  LoadDesignSettings(s);
  const DesignSettings& d = s.settings;
  EXPECT_TRUE(d.loaded);
  EXPECT_EQ(d.laminationPrice, LaminationPriceBasis::ByWeight);
  EXPECT_EQ(d.conductorPrice, ConductorPriceBasis::ByWeight);
  EXPECT_EQ(d.phaseBelt, PhaseBelt::SixtyDegreeBelt);
  EXPECT_EQ(d.wireKind, WireKind::Enamelled);
  EXPECT_EQ(d.connection, WindingConnection::Delta);
  // This matches the delta case of StartingCurrentLimit for the baseline inputs, so loading
  // computes the starting current for the connection it has just chosen.
  EXPECT_EQ(d.Text("TxtIst"), "47");
  EXPECT_TRUE(d.Enabled("TxtJAPianZ"));
  EXPECT_FALSE(d.Enabled("TxtJAPianP"));
  EXPECT_TRUE(d.Enabled("TxtJATongZ"));
  EXPECT_FALSE(d.Enabled("TxtJATongL"));
}

TEST(DesignDefaults, LoadedWindowKeepsItsValuesUntilUnloaded) {
  DesignSession s = Prepared();
  // EnsureDesignSettingsLoaded returns true only when it performs the load, and false when the
  // window is already loaded.
  EXPECT_TRUE(EnsureDesignSettingsLoaded(s));
  s.settings.SetText("TxtTmax", "3");
  s.state.op.OutputPower = 1000;  // a later preparation does not reload
  EXPECT_FALSE(EnsureDesignSettingsLoaded(s));
  EXPECT_EQ(s.settings.Text("TxtTmax"), "3");
  EXPECT_EQ(s.settings.connection, WindingConnection::Delta);
  UnloadDesignSettings(s);
  EXPECT_FALSE(s.settings.loaded);
  EXPECT_TRUE(EnsureDesignSettingsLoaded(s));
  EXPECT_EQ(s.settings.Text("TxtTmax"), "2.4");
  // The reload reads the output power set earlier, and 1000 W is below the delta threshold, so the
  // choice flips to star.
  EXPECT_EQ(s.settings.connection, WindingConnection::Star);
}

TEST(SettingsOptions, StartingCurrentLimit) {
  struct Case {
    const char *power, *powerFactor, *efficiency, *voltage;
    WindingConnection connection;
    std::optional<int32_t> amperes;
  };
  // The expected amperes match seven times the rated current. For the baseline that is 5500 / (√3
  // × 380 × 0.85 × 0.85) ≈ 11.57 A, giving 81 in star and 81 / √3 ≈ 47 in delta. A missing,
  // non-numeric, zero or negative input gives no value.
  const Case cases[] = {
      {"5500", "0.85", "85", "380", WindingConnection::Delta, 47},
      {"5500", "0.85", "85", "380", WindingConnection::Star, 81},
      {"5500", "", "85", "380", WindingConnection::Star, std::nullopt},
      {"5500", "0.85", "abc", "380", WindingConnection::Star, std::nullopt},
      {"5500", "0.85", "85", "380V", WindingConnection::Star, std::nullopt},
      {"5500", "0.85", "85", "0", WindingConnection::Star, std::nullopt},
      {"-5500", "0.85", "85", "380", WindingConnection::Star, std::nullopt},
  };
  for (const Case& c : cases) {
    DesignSession s = Prepared();
    s.input.SetText("TxtP2n", c.power);
    s.input.SetText("TxtCosn", c.powerFactor);
    s.input.SetText("TxtEffn", c.efficiency);
    s.input.SetText("TxtU", c.voltage);
    EXPECT_EQ(StartingCurrentLimit(s.input, c.connection), c.amperes);
    s.settings.SetText("TxtIst", "95");
    SelectConnection(s, c.connection);
    // When the limit cannot be formed, SelectConnection leaves the box's previous text untouched
    // instead of clearing it.
    EXPECT_EQ(s.settings.Text("TxtIst"), c.amperes ? std::to_string(*c.amperes) : "95");
  }
  // Choosing the option already chosen runs nothing.
  DesignSession s = Prepared();
  // The first selection makes star current, so the second is a repeat and leaves the typed 95
  // alone.
  SelectConnection(s, WindingConnection::Star);
  s.settings.SetText("TxtIst", "95");
  SelectConnection(s, WindingConnection::Star);
  EXPECT_EQ(s.settings.Text("TxtIst"), "95");
}

TEST(SettingsOptions, WireKindAndPriceBases) {
  DesignSession s = Prepared();
  LoadDesignSettings(s);
  DesignSettings& d = s.settings;
  // Water-resistant wire forces the conductor price onto a per-length basis, which disables the
  // per-weight price box and enables the per-length one.
  SelectWireKind(s, WireKind::WaterResistant);
  EXPECT_EQ(d.conductorPrice, ConductorPriceBasis::ByLength);
  EXPECT_FALSE(d.Enabled("TxtJATongZ"));
  EXPECT_TRUE(d.Enabled("TxtJATongL"));
  SelectConductorPrice(s, ConductorPriceBasis::ByWeight);
  EXPECT_EQ(d.conductorPrice, ConductorPriceBasis::ByWeight);
  EXPECT_EQ(d.wireKind, WireKind::WaterResistant);
  // Even after the conductor price is set by length by hand, choosing enamelled wire puts it back
  // on weight.
  SelectConductorPrice(s, ConductorPriceBasis::ByLength);
  SelectWireKind(s, WireKind::Enamelled);  // enamelled wire goes back to weight
  EXPECT_EQ(d.conductorPrice, ConductorPriceBasis::ByWeight);
  EXPECT_TRUE(d.Enabled("TxtJATongZ"));
  EXPECT_FALSE(d.Enabled("TxtJATongL"));
  SelectLaminationPrice(s, LaminationPriceBasis::BySheet);
  EXPECT_FALSE(d.Enabled("TxtJAPianZ"));
  EXPECT_TRUE(d.Enabled("TxtJAPianP"));
}

TEST(SettingsOptions, SpeedLimitOnFocus) {
  struct Case {
    const char *before, *frequency, *poles, *after;
  };
  // The speed box is filled only when it is empty or "0", and only when both frequency and poles
  // are present in the input texts; a typed 1450 survives.
  const Case cases[] = {
      {"", "50", "4", "1400"},  {"0", "60", "4", "1679"}, {"1450", "50", "4", "1450"},
      {"", "50", "", ""},       {"", "", "4", ""},        {"", "50", "2", "2799"},
  };
  for (const Case& c : cases) {
    DesignSession s = Prepared();
    s.input.SetText("Txtf", c.frequency);
    s.input.SetText("Txtp", c.poles);
    s.settings.SetText("TxtNn", c.before);
    OnSpeedLimitFocus(s);
    EXPECT_EQ(s.settings.Text("TxtNn"), c.after) << c.before << " " << c.frequency << " " << c.poles;
  }
}

// Entering tab 1 with the window's values; returns the outcome.
struct TabOne {
  DesignSession s = Prepared();
  // Loading first and then setting tab 1 mirrors the window being opened and the user moving to
  // tab 1, which is the only tab RunTabOneEntry acts on.
  TabOne() {
    LoadDesignSettings(s);
    s.settings.currentTab = 1;
  }
  std::optional<InputRejection> Enter() { return RunTabOneEntry(s); }
};

TEST(TabOneEntry, RefusesBadSettingsWithTheirMessages) {
  struct Case {
    const char *kfe, *paths, *resistivity;
    const char* box;  // nullptr: accepted
    const char* message;
  };
  const char* kKfe = "铁心叠压系数输入错误，请重新输入";
  const char* kPaths = "绕组并联支路数输入错误，请重新输入";
  const char* kRes = "绕组导体电阻率输入错误，请重新输入";
  // The checks run in order (stacking factor, then parallel paths, then resistivity), and the
  // first refusal stops the rest. Accepted stacking factors lie from 0.8 up to but not including
  // 1. Paths must be positive after rounding to a whole number and within range, so 0.4 and 99999
  // are refused. Resistivity must be above zero.
  const Case cases[] = {
      {"0.8", "1", "2.17", nullptr, nullptr},
      {"0.999", "1.5", "0.01", nullptr, nullptr},
      {"0.79", "1", "2.17", "TxtKfe", kKfe},
      {"1", "1", "2.17", "TxtKfe", kKfe},
      {"", "1", "2.17", "TxtKfe", kKfe},
      {"1e999", "1", "2.17", "TxtKfe", kKfe},
      {"0.95", "", "2.17", "TxtZhiLu", kPaths},
      {"0.95", "0", "2.17", "TxtZhiLu", kPaths},
      {"0.95", "0.4", "2.17", "TxtZhiLu", kPaths},
      {"0.95", "99999", "2.17", "TxtZhiLu", kPaths},
      {"0.95", "2", "0", "TxtTong", kRes},
      {"0.95", "2", "", "TxtTong", kRes},
  };
  for (const Case& c : cases) {
    TabOne t;
    t.s.settings.SetText("TxtKfe", c.kfe);
    t.s.settings.SetText("TxtZhiLu", c.paths);
    t.s.settings.SetText("TxtTong", c.resistivity);
    t.s.state.modes.OptimisingMode = true;
    const auto outcome = t.Enter();
    SCOPED_TRACE(std::string(c.kfe) + " / " + c.paths + " / " + c.resistivity);
    // An accepted entry stays on tab 1 and clears the optimising mode.
    if (!c.box) {
      EXPECT_FALSE(outcome);
      EXPECT_EQ(t.s.settings.currentTab, 1);
      EXPECT_FALSE(t.s.state.modes.OptimisingMode);
      continue;
    }
    // A refusal sends the user back to page 0 and tab 0 with the offending box named and its text
    // selected.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->page, 0);
    EXPECT_EQ(outcome->box, c.box);
    EXPECT_EQ(outcome->message, c.message);
    EXPECT_TRUE(outcome->selectText);
    EXPECT_EQ(t.s.settings.currentTab, 0);
    EXPECT_TRUE(t.s.state.modes.OptimisingMode);  // nothing after the refusal runs
  }
  // Values copied before a refusal stay; a 1.5 rounds to 2 paths.
  TabOne t;
  t.s.settings.SetText("TxtZhiLu", "1.5");
  t.s.settings.SetText("TxtTong", "0");
  // The resistivity refusal comes last, so the stacking factor, paths and phase voltage have
  // already been copied into the state by then.
  EXPECT_TRUE(t.Enter());
  EXPECT_EQ(t.s.state.winding.StackingFactor, 0.95f);
  EXPECT_EQ(t.s.state.winding.ParallelPaths, 2);
  EXPECT_EQ(t.s.state.op.PhaseVoltage, 380);
  EXPECT_EQ(t.s.state.winding.WindingResistivity, 0.0f);
}

TEST(TabOneEntry, CopiesIntoTheStateAndSeedsTheIterations) {
  struct Case {
    WindingConnection connection;
    int16_t lineVoltage;
    const char* power;
    int16_t phaseVoltage;
    const char* ke;
  };
  // Phase voltage is the line voltage divided by √3 in star (380 → 219, 660 → 381) and the line
  // voltage itself in delta. Ke follows the output power kept at preparation, while Ks comes out
  // as 1.29 in every case.
  const Case cases[] = {
      {WindingConnection::Star, 380, "1100", 219, "0.8791"},
      {WindingConnection::Star, 660, "565", 381, "0.87019225"},
      {WindingConnection::Delta, 380, "3000", 380, "0.905"},
      {WindingConnection::Delta, 380, "5083", 380, "0.9237"},
      {WindingConnection::Delta, 380, "500", 380, "0.8625"},
  };
  for (const Case& c : cases) {
    TabOne t;
    t.s.settings.connection = c.connection;
    t.s.state.rated.LineVoltage = c.lineVoltage;
    t.s.input.SetText("TxtP2n", c.power);
    // KeepPreparedInput records the current input texts as the prepared ones, which is why the
    // power set just before it changes the Ke seed.
    KeepPreparedInput(t.s);  // as 下一步 read it
    t.s.state.modes.CancelRequested = true;
    ASSERT_FALSE(t.Enter());
    const DesignState& st = t.s.state;
    EXPECT_EQ(st.op.PhaseVoltage, c.phaseVoltage);
    // The current base uses the prepared 5500 W, not the power typed for the Ke seed.
    EXPECT_EQ(st.op.CurrentBase, static_cast<float>(5500.0 / (3.0 * c.phaseVoltage)));
    EXPECT_EQ(st.winding.StackingFactor, 0.95f);
    EXPECT_EQ(st.winding.ParallelPaths, 1);
    EXPECT_EQ(st.winding.WindingResistivity, 2.17f);
    EXPECT_EQ(t.s.settings.Text("TxtKe"), c.ke) << c.power;
    EXPECT_EQ(t.s.settings.Text("TxtKs"), "1.29");
    EXPECT_FALSE(st.modes.CancelRequested);
  }
  // An input edited since 下一步 seeds nothing: the design is computed from
  // what was prepared, and its record reproduces it from there.
  TabOne t;
  // These edits are made after preparation and are not kept, so the seeds still come from the
  // baseline.
  t.s.input.SetText("TxtP2n", "500");
  t.s.input.SetText("TxtCosn", "0.5");
  ASSERT_FALSE(t.Enter());
  EXPECT_EQ(t.s.settings.Text("TxtKe"), "0.9237");
  EXPECT_EQ(t.s.settings.Text("TxtKs"), "1.29");
}

TEST(TabOneEntry, EnablesPitchAndDistributionFactorBoxes) {
  struct Case {
    PhaseBelt belt;
    WindingType type;
    bool pitch, distribution;
  };
  // The pitch box stays disabled only for a single-layer winding with a sixty-degree belt. The
  // distribution box is enabled only for the other belt.
  const Case cases[] = {
      {PhaseBelt::SixtyDegreeBelt, WindingType::SingleLayerChain, false, false},
      {PhaseBelt::SixtyDegreeBelt, WindingType::DoubleLayerLap, true, false},
      {PhaseBelt::OtherBelt, WindingType::SingleLayerConcentric, true, true},
  };
  for (const Case& c : cases) {
    TabOne t;
    t.s.settings.phaseBelt = c.belt;
    t.s.settings.windingType = c.type;
    ASSERT_FALSE(t.Enter());
    EXPECT_EQ(t.s.settings.Enabled("TxtKp1"), c.pitch);
    EXPECT_EQ(t.s.settings.Enabled("TxtKd1"), c.distribution);
  }
}

TEST(TabOneEntry, DoesNothingOnTabZeroAndSkipsACurrentBaseItCannotForm) {
  TabOne t;
  // On tab 0 the entry returns no refusal and copies nothing, so even an out-of-range stacking
  // factor goes unchecked.
  t.s.settings.currentTab = 0;
  t.s.settings.SetText("TxtKfe", "2");
  EXPECT_FALSE(t.Enter());
  EXPECT_EQ(t.s.state.winding.StackingFactor, 0.0f);

  TabOne u;
  // Without a line voltage no phase voltage can be formed, so the current base keeps whatever it
  // held, here 7.
  u.s.state.rated.LineVoltage = 0;  // no input prepared yet
  u.s.state.op.CurrentBase = 7.0f;
  EXPECT_FALSE(u.Enter());
  EXPECT_EQ(u.s.state.op.PhaseVoltage, 0);
  EXPECT_EQ(u.s.state.op.CurrentBase, 7.0f);
}

}  // namespace
}  // namespace merivant
