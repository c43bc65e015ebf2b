// Input section of the design sheet (sdata.tmp): every line, label and blank
// for each option group, slot shape and duct layout, and the bytes on disk.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "baseline_motor.h"
#include "sheet_fixture.h"

namespace merivant {
namespace {

using Lines = std::vector<std::string>;
using testing::PartLines;

// Each test gets a new SheetFolder and DesignSession; the constructor body runs after both exist.
// It fills the baseline motor, points the sheet at the folder and fixes the title date, so that
// every written line is fixed text.
class InputSectionTest : public ::testing::Test {
 protected:
  InputSectionTest() {
    testing::FillBaselineMotor(s.input);
    s.sheet.SetFolder(folder.Path());
    s.sheet.titleDate = "12-14-2026";
    // The type line and the air-gap value come from the calculation state, not from the input, so
    // the fixture sets them here; g = 0.035 prints as " .035 ", with no 0 before the point.
    s.state.rated.MotorType = "Y132S-4";
    s.state.main.g = 0.035f;
  }
  // Each call writes the section again and reads it back as lines. A failed write fails the test
  // here but still returns whatever PartLines finds.
  Lines Write() {
    EXPECT_TRUE(WriteInputSection(s));
    return PartLines(s, SheetPart::Input);
  }
  // Lines after the end-ring block: the stator and rotor slot blocks.
  Lines SlotLines() {
    // The anchor is the exact text of the last end-ring line. A change to the baseline's skew or
    // resistivity values must be copied into this string.
    Lines all = Write();
    auto it = std::find(all.begin(), all.end(), "    斜槽厚度1.2cm  转子导体电阻率4.34X10^-6欧.厘米");
    EXPECT_NE(it, all.end());
    // it + 2 steps over the anchor line and the empty line after it, so the result begins with the
    // stator slot heading.
    return Lines(it + 2, all.end());
  }
  testing::SheetFolder folder;
  DesignSession s;
};

// The baseline motor gives 28 lines. The same count is checked again after a rewrite.
TEST_F(InputSectionTest, BaselineMotorLineByLine) {
  const Lines expected = {
      "",
      "           MerivantCAD系统    12-14-2026",
      "",
      "****************************输入的条件与数据****************************",
      "",
      "电机型号Y132S-4    B级绝缘    风冷电机",
      "",
      "定转子无径向通风道",
      "",
      "数据输入",
      "    电压380V  频率50Hz  极数4极",
      "    输出功率5500W  效率85.5%  功率因数0.84",
      "",
      "    定子直径21cm  定子内径13.6cm  气隙尺寸 .035 cm  转子内径4.8cm",
      "    定子槽数36  转子槽数32",
      "    冲片材料DR490-50  机械损耗51W  杂散损耗110W",
      "",
      "铸铝转子",
      "    端环内径8.6cm  端环外径13.2cm  端环厚度1.5cm  上部宽度2cm",
      "    斜槽厚度1.2cm  转子导体电阻率4.34X10^-6欧.厘米",
      "",
      "定子梨形槽",
      "    hs0 =0.08  hs1 =0.1  hs2 =1.4",
      "    b01 =0.35  bs1 =0.68  rs =0.44",
      "",
      "转子梨形槽",
      "    b02 =0.1  r1 =0.3  r2 =0.2",
      "    hr0 =0.05  hr1 =0.1  hr2 =1.7",
  };
  // After the lines, the first 44 bytes on disk are compared. That is 2 for the leading empty
  // line's CR LF, then 42 for the title line: 11 spaces, 11 letters, 4 bytes for the two Chinese
  // characters, 4 spaces, 10 for the date and 2 for CR LF.
  EXPECT_EQ(Write(), expected);
  // GB18030 (GBK) bytes, CR LF line ends, and the file stays open until the
  // next close-all.
  EXPECT_EQ(folder.Bytes("sdata.tmp").substr(0, 44),
            "\r\n           MerivantCAD\xCF\xB5\xCD\xB3    12-14-2026\r\n");
  EXPECT_TRUE(s.sheet.IsOpen(SheetPart::Input));
}

// The writer sets each selected insulation class or cooling mode's factor in the rated state. Each
// case checks both factors along with the lines from the type line to "数据输入".
TEST_F(InputSectionTest, TypeLineAndDuctBlockByOptionGroups) {
  struct Case {
    const char* name;
    std::function<void(DesignInput&)> edit;
    Lines expected;  // lines 6 to the "数据输入" line
    float insulationFactor;
    float coolingFactor;
  };
  const std::string ductLine = "    定子通风道数2  定子通风道宽度1  转子通风道数2  转子通风道宽度1";
  // Worked factors: class F gives 1.15 and submersible 2.0; the baseline's class B and air cooling
  // give 1.05 and 1.67. With no duct option, the duct text and the duct line are both replaced by
  // a single empty line.
  const Case cases[] = {
      {"class F, submersible",
       [](DesignInput& in) {
         in.insulation = InsulationClass::ClassF;
         in.cooling = CoolingMode::Submersible;
       },
       {"电机型号Y132S-4    F级绝缘    潜水电机", "", "定转子无径向通风道", "", "数据输入"}, 1.15f, 2.0f},
      {"class E, self-cooled",
       [](DesignInput& in) {
         in.insulation = InsulationClass::ClassE;
         in.cooling = CoolingMode::SelfCooled;
       },
       {"电机型号Y132S-4    E级绝缘    自冷电机", "", "定转子无径向通风道", "", "数据输入"}, 1.0f, 1.34f},
      {"class H, high temperature",
       [](DesignInput& in) {
         in.insulation = InsulationClass::ClassH;
         in.cooling = CoolingMode::HighTemperature;
       },
       {"电机型号Y132S-4    H级绝缘    高温工作", "", "定转子无径向通风道", "", "数据输入"}, 1.2f, 1.0f},
      // No cooling text: the empty line only ends the type line.
      {"no class, no cooling",
       [](DesignInput& in) {
         // With neither group selected, the type line stands alone and the factors keep the 7 and
         // 9 put in before the write.
         in.insulation.reset();
         in.cooling.reset();
       },
       {"电机型号Y132S-4", "定转子无径向通风道", "", "数据输入"}, 7.0f, 9.0f},
      {"aligned ducts", [](DesignInput& in) { in.ducts = DuctLayout::Aligned; },
       {"电机型号Y132S-4    B级绝缘    风冷电机", "", "定转子有径向通风道，但不交错。", ductLine, "",
        "数据输入"},
       1.05f, 1.67f},
      {"staggered ducts", [](DesignInput& in) { in.ducts = DuctLayout::Staggered; },
       {"电机型号Y132S-4    B级绝缘    风冷电机", "", "定转子有径向通风道，且交错。", ductLine, "",
        "数据输入"},
       1.05f, 1.67f},
      {"no duct option", [](DesignInput& in) { in.ducts.reset(); },
       {"电机型号Y132S-4    B级绝缘    风冷电机", "", "", "数据输入"}, 1.05f, 1.67f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // s lives across the loop, so the baseline is filled again before each edit; otherwise one
    // case's edit would carry into the next.
    testing::FillBaselineMotor(s.input);
    c.edit(s.input);
    // A group without a selection leaves its factor as it was.
    s.state.rated.InsulationFactor = 7.0f;
    s.state.rated.CoolingFactor = 9.0f;
    Lines all = Write();
    // The assertion keeps the slice below within the written lines. Index 5 is the type line,
    // after the empty line, title, empty line, banner and empty line.
    ASSERT_GE(all.size(), 5 + c.expected.size());
    EXPECT_EQ(Lines(all.begin() + 5, all.begin() + 5 + c.expected.size()), c.expected);
    EXPECT_EQ(s.state.rated.InsulationFactor, c.insulationFactor);
    EXPECT_EQ(s.state.rated.CoolingFactor, c.coolingFactor);
  }
}

TEST_F(InputSectionTest, CopperBarRotorLine) {
  s.input.rotorConstruction = RotorConstruction::CopperBar;
  Lines all = Write();
  // Index 17 is the rotor construction line, which reads "铸铝转子" for the baseline.
  EXPECT_EQ(all.at(17), "铜条转子");
}

// Only the stator shape changes; the rotor stays pear-shaped, so each expected list ends with the
// same rotor block. Open and oblique-opening slots print the same width line and differ only in
// their heading.
TEST_F(InputSectionTest, StatorSlotBlockByShape) {
  const Lines rotorPear = {"转子梨形槽", "    b02 =0.1  r1 =0.3  r2 =0.2",
                           "    hr0 =0.05  hr1 =0.1  hr2 =1.7"};
  // The height line is shared by all four stator shapes.
  const std::string heights = "    hs0 =0.08  hs1 =0.1  hs2 =1.4";
  struct Case {
    std::optional<StatorSlotShape> shape;
    Lines block;
  };
  const Case cases[] = {
      {StatorSlotShape::Pear, {"定子梨形槽", heights, "    b01 =0.35  bs1 =0.68  rs =0.44", ""}},
      {StatorSlotShape::FlatBottom, {"定子平底槽", heights, "    b01 =0.35  bs1 =0.68  bs2 =0.9", ""}},
      {StatorSlotShape::OpenSlot, {"定子平口槽", heights, "    b01 =0.35  bs =0.75", ""}},
      {StatorSlotShape::ObliqueOpening, {"定子斜口槽", heights, "    b01 =0.35  bs =0.75", ""}},
      {std::nullopt, {}},  // not even the empty line
  };
  for (const auto& c : cases) {
    s.input.statorShape = c.shape;
    Lines expected = c.block;
    expected.insert(expected.end(), rotorPear.begin(), rotorPear.end());
    // SlotLines writes the section afresh, so each case starts from a new file.
    EXPECT_EQ(SlotLines(), expected);
  }
}

// The rotor block is last in the section, so no case ends with an empty line. With doubleCage set,
// the heading and lines follow the double-cage shape, while rotorShape stays Pear.
TEST_F(InputSectionTest, RotorSlotBlockByShapeEndsTheSection) {
  // The knife slot prints its heights in another order, and the T-shaped middle line has a space
  // after "b02 =", as the expected texts show.
  const std::string hr = "    hr0 =0.05  hr1 =0.1  hr2 =1.7";
  const std::string foot = "    br3 =0.6  hr3 =0.8  br4 =0.4";
  const std::string tMiddle = "    b02 = 0.1  br1 =0.5  br2 =0.4";
  const std::string cageTop = "    b02 =0.1  h0 =0.35  h1 =0.8";
  struct Case {
    bool doubleCage;
    std::optional<RotorSlotShape> shape;
    std::optional<DoubleCageShape> cage;
    Lines block;
  };
  const Case cases[] = {
      {false, RotorSlotShape::Pear, {}, {"转子梨形槽", "    b02 =0.1  r1 =0.3  r2 =0.2", hr}},
      {false, RotorSlotShape::ObliqueOpening, {}, {"转子斜口槽", "    b02 =0.1  br1 =0.5  r2 =0.2", hr}},
      {false, RotorSlotShape::FlatBottom, {}, {"转子平底槽", "    b02 =0.1  br1 =0.5  br2 =0.4", hr}},
      {false, RotorSlotShape::TShape, {}, {"转子凸形槽", hr, tMiddle, foot}},
      {false, RotorSlotShape::Knife, {}, {"转子刀形槽", "    hr0 =0.05  hr2 =1.7  b02 = 0.1", foot}},
      {false, RotorSlotShape::HalfT, {}, {"转子半凸形槽", hr, tMiddle, foot}},
      {false, RotorSlotShape::Round, {}, {"转子圆形槽", "    b02 =0.1  hr0 =0.05  r2 =0.2"}},
      {false, std::nullopt, {}, {}},
      {true, RotorSlotShape::Pear, DoubleCageShape::PearSingleDouble,
       {"转子单双层梨形槽", cageTop, "    r0 =0.25  r1 =0.2  r2 =0.3", "  hr2 =1"}},
      {true, RotorSlotShape::Pear, DoubleCageShape::PearDouble,
       {"转子双层梨形槽", cageTop, "    r0 =0.25  r1 =0.2  r2 =0.3", "  hr2 =1"}},
      {true, RotorSlotShape::Pear, DoubleCageShape::RoundSingleDouble,
       {"转子单双层圆形槽", cageTop, "    r0 =0.25  r2 =0.3"}},
      {true, RotorSlotShape::Pear, DoubleCageShape::RoundDouble,
       {"转子双层圆形槽", cageTop, "    r0 =0.25  r2 =0.3"}},
      // Ticked without a double-cage shape: no rotor block at all.
      {true, RotorSlotShape::Pear, std::nullopt, {}},
  };
  const Lines stator = {"定子梨形槽", "    hs0 =0.08  hs1 =0.1  hs2 =1.4",
                        "    b01 =0.35  bs1 =0.68  rs =0.44", ""};
  for (const auto& c : cases) {
    // All three rotor fields are set in every case, so none carries over from the one before.
    s.input.doubleCage = c.doubleCage;
    s.input.rotorShape = c.shape;
    s.input.doubleCageShape = c.cage;
    Lines expected = stator;
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    // On a mismatch, the message names the block's heading, or "none" when no block is expected.
    EXPECT_EQ(SlotLines(), expected) << (c.block.empty() ? "none" : c.block.front());
  }
}

// A second write replaces the file rather than appending: the voltage line shows the new 660 V and
// the count stays at 28.
TEST_F(InputSectionTest, EachRunRewritesTheFileAndAnUnwritableFolderFails) {
  Write();
  s.input.SetText("TxtU", "660");
  Lines second = Write();
  EXPECT_EQ(second.at(10), "    电压660V  频率50Hz  极数4极");
  EXPECT_EQ(second.size(), 28u);

  // The writer does not create the missing folder. It reports false and leaves no Input file open.
  s.sheet.SetFolder(folder.Path() + "/missing");
  EXPECT_FALSE(WriteInputSection(s));
  EXPECT_FALSE(s.sheet.IsOpen(SheetPart::Input));
}

}  // namespace
}  // namespace merivant
