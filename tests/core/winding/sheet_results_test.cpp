// Results section (szhu.tmp), the result summaries in the picture, the
// output-point blocks (sfu.tmp) and the life cycle of the three files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "baseline_motor.h"
#include "model/text_file.h"
#include "sheet_fixture.h"

namespace merivant {
namespace {

using Lines = std::vector<std::string>;
using testing::PartLines;
using testing::PictureRecorder;

// Settings and results chosen so that every value form shows: truncation
// (163.4 -> 163.39, 0.8765432 -> 87.654 %, 4.99999 -> 4.999), no 0 before
// the point (.89, .86), and the resistance divided by 1.2 (1 -> .83).
void FillDesign(DesignSession& s) {
  // Text settings are stored by control name and read by the writer as numbers; the remaining
  // settings are option choices.
  auto& set = s.settings;
  set.SetText("TxtTmax", "2.4");
  set.SetText("TxtNn", "1400");
  set.SetText("TxtAmmn", "8.7");
  set.SetText("TxtAJ", "1402");
  set.SetText("TxtIst", "120");
  set.SetText("TxtTst", "2.2");
  set.SetText("TxtKfe", "0.95");
  set.SetText("TxtL1", "10");
  set.SetText("TxtL2", "12");
  set.SetText("TxtJAZhuan", "14");
  set.SetText("TxtJAPianZ", "3.8");
  set.SetText("TxtJAPianP", "0.05");
  set.SetText("TxtJATongZ", "20");
  set.SetText("TxtJATongL", "0.6");
  set.SetText("TxtBing", "1");
  set.SetText("TxtManlv", "82");
  set.SetText("TxtTong", "2.17");
  set.SetText("TxtKp1", "10");
  set.SetText("TxtKd1", "0.96");
  set.windingType = WindingType::SingleLayerChain;
  set.connection = WindingConnection::Star;
  set.phaseBelt = PhaseBelt::SixtyDegreeBelt;
  set.wireKind = WireKind::Enamelled;
  set.laminationPrice = LaminationPriceBasis::ByWeight;
  set.conductorPrice = ConductorPriceBasis::ByWeight;

  // The writer prints these state values as they stand, so each number in the expected lines
  // traces to one assignment here.
  auto& st = s.state;
  st.winding.StackLength = 12.5f;
  st.winding.WireDiameter = 0.89f;
  st.winding.ParallelPaths = 1;
  st.winding.TurnsPerSlot = 30;
  // A nonzero TurnsPerPhase is what JoinDesignSheet takes as a finished design; the join test sets
  // it to 0 to see the refusal.
  st.winding.TurnsPerPhase = 360;
  st.winding.SlotFill = 82.0f;
  st.params.StatorResistance = 1.0f;
  st.costs.StatorCoreWeight = 20.5f;
  st.costs.RotorCoreWeight = 8.25f;
  st.costs.BlankWeight = 43.0f;
  st.costs.LaminationCost = 163.4f;
  st.costs.WindingWeight = 5.25f;
  st.costs.WireLength = 153.27f;
  st.costs.WindingConductorCost = 105.0f;
  st.costs.RotorConductorWeight = 3.5f;
  st.costs.RotorConductorCost = 49.0f;
  st.costs.MaterialCost = 317.5f;
  // Flux densities print as gauss, ten thousand times the stored value: 1.5 becomes 15000 Gs and
  // 1.25 becomes 12500 Gs.
  st.magnetic.StatorToothFluxDensity = 1.5f;
  st.magnetic.StatorYokeFluxDensity = 1.25f;
  st.magnetic.RotorToothFluxDensity = 1.5f;
  // The outer, middle and inner tooth densities print only for sectioned rotor teeth: 0.5, 1.625
  // and 1.75 become 5000, 16250 and 17500 Gs.
  st.magnetic.RotorToothOuterFluxDensity = 0.5f;
  st.magnetic.RotorToothMiddleFluxDensity = 1.625f;
  st.magnetic.RotorToothInnerFluxDensity = 1.75f;
  st.magnetic.RotorYokeFluxDensity = 0.75f;
  st.magnetic.AirGapFluxDensity = 0.75f;
  st.magnetic.CalculatedSaturationFactor = 1.25f;
  // The voltage drop factor appears only in the picture, on the saturation line, as .875.
  st.currents.VoltageDropFactor = 0.875f;
  st.losses.IronLoss = 150.5f;
  st.losses.StatorCopperLoss = 300.25f;
  st.losses.RotorCopperLoss = 200.75f;
  st.rated.MechanicalLoss = 70.0f;
  st.rated.StrayLoss = 150.0f;
  st.perf.MaxTorqueRatio = 2.5f;
  st.perf.StartingCurrent = 95.5f;
  st.perf.StartingTorqueRatio = 2.25f;
  // OutputPower feeds the rated-point block; the output-point blocks print RequestedOutput
  // instead.
  st.op.OutputPower = 7500;
  st.perf.PhaseCurrent = 15.5f;
  st.perf.Efficiency = 0.8765432f;
  st.perf.PowerFactor = 0.86f;
  st.perf.Speed = 1440.5f;
  st.perf.InputPower = 8556.25f;
  st.perf.ThermalLoad = 1200.125;
  st.perf.StatorCurrentDensity = 4.99999f;
  st.perf.BarCurrentDensity = 3.5f;
  st.perf.RingCurrentDensity = 2.75f;
}

// The thermal line is shared by the sheet, the picture summary and every output-point block.
const std::string kThermal =
    "    热负荷 1200.125   绕组 4.999 A/mm^2  导条 3.5 A/mm^2  端环 2.75 A/mm^2";
// The picture's winding line leaves out the stack length that the sheet's line starts with.
const std::string kWinding1 = "绕组漆包线    导线直径 .89 mm  并绕根数 1 根  并联支路 1 路";
const std::string kWinding2 = "    每槽匝数 30 匝  每相冷态电阻 .83 欧  槽满率 82 %";
// This line is used when the prepared rotor's teeth are not sectioned.
const std::string kRotorOneSection =
    "    转子齿部磁密 15000 Gs    转子轭部磁密 7500 Gs  气隙磁密 7500 Gs";

// Adds a picture recorder to the input fixture and fills the design in the constructor.
// SheetLifeCycleTest derives from it.
class ResultsSectionTest : public ::testing::Test {
 protected:
  ResultsSectionTest() {
    testing::FillBaselineMotor(s.input);
    s.sheet.SetFolder(folder.Path());
    s.sheet.titleDate = "12-14-2026";
    FillDesign(s);
  }
  // Runs the whole results writer, which writes the files and the picture, and returns only the
  // results part.
  Lines Write() {
    WriteDesignSheet(s, picture);
    return PartLines(s, SheetPart::Results);
  }
  testing::SheetFolder folder;
  DesignSession s;
  PictureRecorder picture;
};

// 43 lines; the two empty lines after the banners and the trailing spaces are part of the format.
TEST_F(ResultsSectionTest, WholeSectionLineByLine) {
  const Lines expected = {
      "",
      "性能指标要求",
      "    最大转矩大于 2.4 倍  转速大于 1400 r/min  电流密度小于 8.7 A/mm^2",
      "    热负荷小于 1402   起动相电流小于 120 A  起动转矩大于 2.2 倍",
      "",
      "绕组型式",
      "    单层链式绕组  星形(Y)连接  60度相带",
      "",
      "材料价格",
      "    转子导体 14 元/公斤  冲片 3.8 元/公斤  绕组导体 20 元/公斤",
      "",
      "参数",
      "    铁心叠压系数 .95   定转子叠厚范围(厘米)  从 10   到 12 ",
      "    允许槽满率 82 %  绕组导体电阻率 2.17 X10^(-6)欧厘米",
      "",
      "****************************设计结果****************************",
      "",
      "绕组漆包线",
      "    定转子叠长 12.5 cm  导线直径 .89 mm  并绕根数 1 根  并联支路 1 路",
      kWinding2,
      "",
      "材料费(定转子叠长 12.5 cm)",
      "    定子片净重 20.5 Kg  转子片净重 8.25 Kg  冲片消耗量 43 Kg  冲片材料费 163.39 元",
      "    绕组净重 5.25 Kg  绕组线长 153.27 米  绕组材料费 105 元",
      "    转子导体净重 3.5 Kg  转子导体材料费 49 元  总材料费 317.5 元",
      "",
      "****************************性能与参数****************************",
      "",
      "磁路分布及饱和程度",
      "    定子齿部磁密 15000 Gs  定子轭部磁密 12500 Gs",
      kRotorOneSection,
      "    饱和系数 1.25 ",
      "损耗",
      "    铁损耗 150.5 W  定子铜损耗 300.25 W  转子铜损耗 200.75 W",
      "    机械损耗 70 W  杂散损耗 150 W",
      "",
      "过载能力及起动性能",
      "    最大转矩 2.5 倍  起动相电流 95.5 A  起动转矩 2.25 倍",
      "",
      "额定点运行性能",
      "    输出功率 7500 W  相电流 15.5 A  效率 87.654 %",
      "    功率因数 .86   额定转速 1440.5 r/min  输入功率 8556.25 W",
      kThermal,
  };
  EXPECT_EQ(Write(), expected);
  // Writing the results copies the current stack length, turns per slot and wire diameter into the
  // best-so-far fields.
  EXPECT_EQ(s.state.best.BestStackLength, 12.5f);
  EXPECT_EQ(s.state.best.BestTurnsPerSlot, 30);
  EXPECT_EQ(s.state.best.BestWireDiameter, 0.89f);
  EXPECT_TRUE(s.sheet.IsOpen(SheetPart::Results));
  // The results writer also opens the output-points file, so blocks reported later append to it.
  EXPECT_TRUE(s.sheet.IsOpen(SheetPart::OutputPoints));
}

// Each case edits one group of settings and compares a slice starting at a fixed index. Index 2 is
// the requirements line, 6 the winding form, 9 the prices, 13 the slot-fill line and 17 the wire
// line.
TEST_F(ResultsSectionTest, WindingFormPricesAndPitchLines) {
  struct Case {
    const char* name;
    std::function<void(DesignSettings&)> edit;
    std::size_t line;
    Lines expected;
  };
  // Worked lines: double-layer lap adds the pitch 10 from TxtKp1, and any belt but the 60-degree
  // one adds the distribution factor 0.96 from TxtKd1. Per-sheet and by-length prices read
  // TxtJAPianP (.05) and TxtJATongL (.6). The winding-form case shows that with no type the type
  // text is empty and with no connection the delta text prints.
  const Case cases[] = {
      {"double-layer lap, 60-degree belt",
       [](DesignSettings& set) { set.windingType = WindingType::DoubleLayerLap; }, 13,
       {"    允许槽满率 82 %  绕组导体电阻率 2.17 X10^(-6)欧厘米", "    绕组节距  10  槽", ""}},
      {"other belt, any winding",
       [](DesignSettings& set) { set.phaseBelt = PhaseBelt::OtherBelt; }, 13,
       {"    允许槽满率 82 %  绕组导体电阻率 2.17 X10^(-6)欧厘米",
        "    绕组节距  10  槽    绕组分布系数  0.96", ""}},
      {"no belt chosen counts as other", [](DesignSettings& set) { set.phaseBelt.reset(); }, 13,
       {"    允许槽满率 82 %  绕组导体电阻率 2.17 X10^(-6)欧厘米",
        "    绕组节距  10  槽    绕组分布系数  0.96", ""}},
      {"crossed, delta, other belt",
       [](DesignSettings& set) {
         set.windingType = WindingType::SingleLayerCrossed;
         set.connection = WindingConnection::Delta;
         set.phaseBelt = PhaseBelt::OtherBelt;
       },
       6, {"    单层交叉绕组  三角形连接  其他相带"}},
      {"concentric", [](DesignSettings& set) { set.windingType = WindingType::SingleLayerConcentric; },
       6, {"    单层同心绕组  星形(Y)连接  60度相带"}},
      {"no type, no connection", [](DesignSettings& set) {
         set.windingType.reset();
         set.connection.reset();
       },
       6, {"  三角形连接  60度相带"}},
      {"lamination per sheet, conductor by length",
       [](DesignSettings& set) {
         set.laminationPrice = LaminationPriceBasis::BySheet;
         set.conductorPrice = ConductorPriceBasis::ByLength;
       },
       9, {"    转子导体 14 元/公斤  冲片 .05 元/片  绕组导体 .6 元/米"}},
      {"no basis chosen prices per sheet and by length",
       [](DesignSettings& set) {
         set.laminationPrice.reset();
         set.conductorPrice.reset();
       },
       9, {"    转子导体 14 元/公斤  冲片 .05 元/片  绕组导体 .6 元/米"}},
      {"water-resistant wire", [](DesignSettings& set) { set.wireKind = WireKind::WaterResistant; },
       17, {"绕组耐水线"}},
      {"no wire chosen prints enamelled", [](DesignSettings& set) { set.wireKind.reset(); }, 17,
       {"绕组漆包线"}},
      {"numbers read by their leading part",
       [](DesignSettings& set) {
         // An empty text reads as 0, and "1400rpm" as 1400. A negative value prints its minus sign
         // where a positive one has a space: "小于-.5" against "小于 8.7".
         set.SetText("TxtTmax", "");
         set.SetText("TxtNn", "1400rpm");
         set.SetText("TxtAmmn", "-0.5");
       },
       2, {"    最大转矩大于 0 倍  转速大于 1400 r/min  电流密度小于-.5 A/mm^2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // FillDesign restores every setting before the edit, since s is shared across cases.
    FillDesign(s);
    c.edit(s.settings);
    Lines all = Write();
    ASSERT_GE(all.size(), c.line + c.expected.size());
    EXPECT_EQ(Lines(all.begin() + c.line, all.begin() + c.line + c.expected.size()), c.expected);
  }
}

// The rotor tooth lines follow the rotor of the last input preparation.
TEST_F(ResultsSectionTest, RotorToothLinesBySectionedTeeth) {
  struct Case {
    bool doubleCage;
    RotorSlotShape shape;
    Lines sheet;    // from the stator tooth line's successor to the saturation line
    Lines summary;  // the same part of the picture
  };
  const std::string yoke = "    转子轭部磁密 7500 Gs  气隙磁密 7500 Gs";
  const std::string twoSections = "    转子齿部外段磁密 16250 Gs    转子齿部内段磁密 17500 Gs";
  const Case cases[] = {
      {false, RotorSlotShape::Round, {kRotorOneSection}, {kRotorOneSection}},
      {false, RotorSlotShape::TShape, {twoSections, yoke}, {twoSections, yoke}},
      {false, RotorSlotShape::Knife, {twoSections, yoke}, {twoSections, yoke}},
      {false, RotorSlotShape::HalfT, {twoSections, yoke}, {twoSections, yoke}},
      {true, RotorSlotShape::TShape,
       {"    转子齿部外段磁密 5000 Gs    转子齿部中段磁密 16250 Gs    转子齿部内段磁密 17500 Gs",
        yoke},
       {"    转子齿部外段磁密 5000 Gs    转子齿部中段磁密 16250 Gs",
        "    转子齿部内段磁密 17500 Gs", yoke}},
  };
  for (const auto& c : cases) {
    // The writer follows the rotor recorded at the last input preparation, not the input's current
    // shape. Round teeth take one line, while T, knife and half-T teeth split into outer and inner
    // lines. A double cage adds a middle section, which the picture wraps onto a second line.
    s.state.cage.PreparedDoubleCage = c.doubleCage;
    s.state.cage.PreparedRotorShape = c.shape;
    Lines all = Write();
    // Index 29 is the stator tooth line, so the rotor lines start at 30 and are followed by the
    // saturation and loss lines.
    EXPECT_EQ(Lines(all.begin() + 30, all.begin() + 30 + c.sheet.size()), c.sheet);
    EXPECT_EQ(all.at(30 + c.sheet.size()), "    饱和系数 1.25 ");
    EXPECT_EQ(all.at(31 + c.sheet.size()), "损耗");
    // The picture's rotor lines start at index 4, after the two winding lines, "磁路" and the stator
    // tooth line.
    ASSERT_GE(picture.lines.size(), 4 + c.summary.size());
    EXPECT_EQ(Lines(picture.lines.begin() + 4, picture.lines.begin() + 4 + c.summary.size()),
              c.summary);
    // The picture has 14 fixed lines plus the rotor lines: one for unsectioned teeth, two for two
    // sections and three for a double cage.
    EXPECT_EQ(picture.lines.size(), 14 + c.summary.size());  // 15, 16 or 17 lines
  }
}

// The picture is cleared once and then gets 15 lines. It groups performance differently from the
// sheet and adds the voltage drop factor to the saturation line.
TEST_F(ResultsSectionTest, SummaryInThePicture) {
  Write();
  const Lines expected = {
      kWinding1,
      kWinding2,
      "磁路",
      "    定子齿部磁密 15000 Gs  定子轭部磁密 12500 Gs",
      kRotorOneSection,
      "    饱和系数 1.25     压降系数 .875 ",
      "损耗",
      "    铁损耗 150.5 W  定子铜损耗 300.25 W  转子铜损耗 200.75 W",
      "    机械损耗 70 W  杂散损耗 150 W",
      "性能",
      "    输出功率 7500 W    相电流 15.5 A  效率 87.654 %  功率因数 .86 ",
      "    最大转矩 2.5 倍  额定转速 1440.5 r/min  输入功率 8556.25 W",
      "    起动相电流 95.5 A  起动转矩 2.25 倍",
      "热负荷与电流密度",
      kThermal,
  };
  EXPECT_EQ(picture.lines, expected);
  EXPECT_EQ(picture.clears, 1);
}

// In optimising mode the sheet still gets all 43 lines, but the picture is neither cleared nor
// written.
TEST_F(ResultsSectionTest, DuringTheSearchOnlyTheFilesAreWritten) {
  s.state.modes.OptimisingMode = true;
  EXPECT_EQ(Write().size(), 43u);
  EXPECT_EQ(picture.clears, 0);
  EXPECT_TRUE(picture.lines.empty());
}

// The expected last line carries the fixture's marker for text with no CR LF after it.
TEST_F(ResultsSectionTest, NoResultTextHasNoFinalLineEnd) {
  WriteNoResultSection(s);
  EXPECT_EQ(PartLines(s, SheetPart::Results),
            (Lines{"", "****************************设计结果****************************", "",
                   "真遗憾，优化设计没有结果。条件可能太高了！<no line end>"}));
}

// ---- output points and the life cycle of the files -------------------------

const Lines kBlock = {
    "指定功率点运行性能",
    "    输出功率 1 W    相电流 15.5 A  效率 87.654 %",
    "    功率因数 .86   转速 1440.5 r/min  输入功率 8556.25 W",
    kThermal,
};

// Point sets the requested output to 1 W and reports one block, which is written to sfu.tmp and
// also shown in the picture.
class SheetLifeCycleTest : public ResultsSectionTest {
 protected:
  void Point() {
    s.state.op.RequestedOutput = 1;
    ReportOutputPoint(s, picture);
  }
  // JoinDesignSheet gives the whole sheet as text, or nothing when it refuses. The expectation
  // fails on a refusal and an empty string is returned.
  std::string Joined() {
    auto joined = JoinDesignSheet(s);
    EXPECT_TRUE(joined.has_value());
    return joined.value_or("");
  }
};

// Reporting a point replaces the picture with 7 lines: the two winding lines, an empty line and
// the block. Its output line has two spaces before the current, where the sheet's block has four.
TEST_F(SheetLifeCycleTest, OutputPointInThePicture) {
  Point();
  Lines expected = {kWinding1, kWinding2, "", "指定功率点运行性能",
                    "    输出功率 1 W  相电流 15.5 A  效率 87.654 %"};
  expected.insert(expected.end(), kBlock.begin() + 2, kBlock.end());
  EXPECT_EQ(picture.lines, expected);
}

TEST_F(SheetLifeCycleTest, BlocksAppendWhileOpenAndRestartAfterTheSheetWasShown) {
  // Input, then results, then two points, all to open files; the bytes on disk are captured before
  // the join closes them.
  ASSERT_TRUE(WriteInputSection(s));
  Write();
  Point();
  Point();
  const std::string input = folder.Bytes("sdata.tmp");
  const std::string results = folder.Bytes("szhu.tmp");

  // Design, two points, sheet: input + results + two blocks, each after an
  // empty line.
  Lines both = {""};
  both.insert(both.end(), kBlock.begin(), kBlock.end());
  both.push_back("");
  both.insert(both.end(), kBlock.begin(), kBlock.end());
  std::string joined = Joined();
  std::string inputText, resultsText;
  // The joined sheet is UTF-8, so the GB18030 bytes on disk are converted before comparing. Input
  // comes first, then results, then the blocks.
  ASSERT_TRUE(Gb18030ToUtf8(input, inputText));
  ASSERT_TRUE(Gb18030ToUtf8(results, resultsText));
  ASSERT_EQ(joined.substr(0, inputText.size() + resultsText.size()), inputText + resultsText);
  EXPECT_EQ(testing::SheetLines(joined.substr(inputText.size() + resultsText.size())), both);
  // Joining closes all three files.
  for (auto part : {SheetPart::Input, SheetPart::Results, SheetPart::OutputPoints}) {
    EXPECT_FALSE(s.sheet.IsOpen(part));
  }

  // Showing the sheet closed the files: the next block starts a new file
  // without the empty line; the other parts are unchanged.
  Point();
  EXPECT_EQ(PartLines(s, SheetPart::OutputPoints), kBlock);
  EXPECT_EQ(folder.Bytes("sdata.tmp"), input);
  EXPECT_EQ(folder.Bytes("szhu.tmp"), results);

  // A new design empties the blocks.
  Write();
  EXPECT_TRUE(folder.Bytes("sfu.tmp").empty());
}

// With no design, the join refuses before touching the folder. With one, it creates the
// never-written input file empty, so the joined sheet is just the 43 results lines and the empty
// blocks file.
TEST_F(SheetLifeCycleTest, JoinNeedsADesignAndCreatesMissingPartsEmpty) {
  s.state.winding.TurnsPerPhase = 0;
  EXPECT_FALSE(JoinDesignSheet(s).has_value());
  EXPECT_FALSE(folder.Exists("sdata.tmp"));

  s.state.winding.TurnsPerPhase = 360;
  Write();
  const std::string joined = Joined();
  EXPECT_EQ(testing::SheetLines(joined).size(), 43u);
  EXPECT_TRUE(folder.Exists("sdata.tmp"));
  EXPECT_TRUE(folder.Bytes("sdata.tmp").empty());
}

// When no file can be made, every line meant for the files is dropped. The picture still gets its
// 15-line summary and, after a point, its 7 lines, and the results file cannot be read back.
TEST_F(SheetLifeCycleTest, WritersInAMissingFolderSkipEveryLineButStillShowTheSummary) {
  s.sheet.SetFolder(folder.Path() + "/missing");
  WriteDesignSheet(s, picture);
  EXPECT_EQ(picture.lines.size(), 15u);
  Point();
  EXPECT_EQ(picture.lines.size(), 7u);
  EXPECT_FALSE(ReadSheetFile(s.sheet, SheetPart::Results).has_value());
}

// The sheet files are the program's own: whatever stands at a name when a
// writer starts (a link to the user's file or to a device, a dangling link,
// a second name of the user's file) is removed, never written through, and
// the sheet comes out as in an empty folder.
TEST_F(SheetLifeCycleTest, ASheetFileIsMadeNewWhateverStandsAtItsName) {
  // One full cycle with two points. The first run, in an empty folder, gives the text every
  // trapped run must match.
  auto run = [&] {
    EXPECT_TRUE(WriteInputSection(s));
    Write();
    Point();
    Point();
    return Joined();
  };
  const std::string clean = run();
  // A second folder outside the sheet folder holds the user's file and the dangling link's target
  // name.
  testing::SheetFolder other;
  const std::filesystem::path own = std::filesystem::path(other.Path()) / "own.txt";
  struct Trap {
    const char* name;
    std::function<void(const std::filesystem::path& at)> make;
  };
  const Trap traps[] = {
      {"a link to the user's file", [&](const auto& at) { std::filesystem::create_symlink(own, at); }},
      {"a link to /dev/zero", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); }},
      {"a dangling link",
       [&](const auto& at) { std::filesystem::create_symlink(other.path() / "missing.txt", at); }},
      {"a second name of the user's file", [&](const auto& at) { std::filesystem::create_hard_link(own, at); }},
  };
  for (SheetPart part : {SheetPart::Input, SheetPart::Results, SheetPart::OutputPoints}) {
    for (const Trap& trap : traps) {
      SCOPED_TRACE(std::string(SheetFiles::FileName(part)) + " as " + trap.name);
      // Closing first makes the writer meet the trap at its name instead of reusing an open file.
      s.sheet.CloseAll();
      // The dangling link's target is removed each round, so a write through the link would be
      // caught by the Exists check.
      std::filesystem::remove(other.path() / "missing.txt");
      { std::ofstream(own, std::ios::binary) << "the user's own\r\n"; }
      const std::filesystem::path at = s.sheet.PathOf(part);
      std::filesystem::remove(at);
      trap.make(at);
      // The sheet comes out identical and the user's file keeps its bytes.
      EXPECT_EQ(run(), clean);
      EXPECT_EQ(other.Bytes("own.txt"), "the user's own\r\n");
      EXPECT_FALSE(other.Exists("missing.txt"));
      struct stat st {};
      // lstat does not follow links, so a regular file with one link shows that the name now holds
      // a new file of the writer's own.
      ASSERT_EQ(::lstat(at.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_nlink, 1u);
      EXPECT_EQ(s.sheet.TakeUntoldFailures(), "");
    }
  }
}

// A file that cannot be made is said once, with its name and the reason;
// the sheet built on it is then refused with the same words, and so is a
// part that something else has replaced since it was written.
TEST_F(SheetLifeCycleTest, ASheetFileThatCannotBeMadeOrReadIsSaidAndNothingIsJoined) {
  // A folder at szhu.tmp makes the results file impossible to create while the input file is fine.
  ASSERT_TRUE(WriteInputSection(s));
  std::filesystem::create_directory(s.sheet.PathOf(SheetPart::Results));
  WriteDesignSheet(s, picture);
  const std::string cannotMake = "无法建立设计计算单文件 szhu.tmp：这是一个文件夹，不是文件。";
  EXPECT_EQ(s.sheet.WriteFailure(SheetPart::Results), cannotMake);
  std::string failure;
  EXPECT_FALSE(JoinDesignSheet(s, &failure).has_value());
  EXPECT_EQ(failure, cannotMake);
  // The refusal counts as telling the failure, so nothing is left untold.
  EXPECT_EQ(s.sheet.TakeUntoldFailures(), "");  // the refusal told it

  // With the folder gone, the next write succeeds and records no failure.
  std::filesystem::remove(s.sheet.PathOf(SheetPart::Results));
  WriteDesignSheet(s, picture);
  EXPECT_EQ(s.sheet.TakeUntoldFailures(), "");
  // The files are closed before the blocks file is swapped for a link, so the join reads the name
  // fresh and refuses with the read message.
  s.sheet.CloseAll();
  std::filesystem::remove(s.sheet.PathOf(SheetPart::OutputPoints));
  std::filesystem::create_symlink("/dev/zero", s.sheet.PathOf(SheetPart::OutputPoints));
  EXPECT_FALSE(JoinDesignSheet(s, &failure).has_value());
  EXPECT_EQ(failure, "无法读取设计计算单文件 sfu.tmp：这是一个符号链接，不是程序自己建立的文件。");

  // Not yet read: told by the next command.
  std::filesystem::remove(s.sheet.PathOf(SheetPart::OutputPoints));
  std::filesystem::create_directory(s.sheet.PathOf(SheetPart::OutputPoints));
  WriteDesignSheet(s, picture);
  EXPECT_EQ(s.sheet.TakeUntoldFailures(),
            "无法建立设计计算单文件 sfu.tmp：这是一个文件夹，不是文件。");
  // Taking the untold failures returns each message once and then clears it.
  EXPECT_EQ(s.sheet.TakeUntoldFailures(), "");
}

}  // namespace
}  // namespace merivant
