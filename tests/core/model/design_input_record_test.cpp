/*
 * Tests the DesignInput record and the enumeration tables. The record keeps one text per control
 * named in Fields(), starts from each field's initialText, and reads numbers only when Value is
 * called. Because of this, any text can be stored. Each enumeration maps its values to a
 * one-character code, an option control and a caption. CheckRoundTrip is run for every enumeration
 * through a tuple and a fold, and checks that each of these paths leads back to the same
 * enumerator.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "model/design_input.h"
#include "model/enum_tables.h"

namespace merivant {
namespace {

TEST(DesignInputRecord, InitialState) {
  DesignInput input;
  for (const auto& field : DesignInput::Fields()) {
    // Every field, including the selection boxes, must start at the initialText of its Fields()
    // row.
    EXPECT_EQ(input.Text(field.control), field.initialText) << field.control;
  }
  EXPECT_EQ(DesignInput::Fields().size(), 53u);
  EXPECT_EQ(input.Text("TxtU"), "380");
  EXPECT_EQ(input.Text("TxtAl"), "4.34");
  EXPECT_EQ(input.Text("TxtP2n"), "");
  EXPECT_EQ(input.Text("CmbCL"), "DR490-50");
  // GradeIndex is derived from the grade text: "DR490-50" sits at index 2 of the grade list.
  EXPECT_EQ(input.GradeIndex(), 2);
  EXPECT_EQ(input.insulation, InsulationClass::ClassB);
  EXPECT_EQ(input.cooling, CoolingMode::FanCooled);
  EXPECT_EQ(input.ducts, DuctLayout::NoDucts);
  EXPECT_EQ(input.rotorConstruction, RotorConstruction::CastAluminium);
  EXPECT_EQ(input.statorShape, StatorSlotShape::Pear);
  EXPECT_EQ(input.rotorShape, RotorSlotShape::Pear);
  EXPECT_EQ(input.doubleCageShape, DoubleCageShape::PearSingleDouble);
  EXPECT_FALSE(input.doubleCage);
}

TEST(DesignInputRecord, TextsAreStoredUncheckedAndReadByLeadingNumber) {
  DesignInput input;
  // The text is kept exactly as typed, while Value reads only the leading number: "381.5abc" gives
  // 381.5.
  input.SetText("TxtU", "381.5abc");
  EXPECT_EQ(input.Text("TxtU"), "381.5abc");
  EXPECT_DOUBLE_EQ(input.Value("TxtU"), 381.5);
  input.SetText("CmbCL", "dr490-50");  // the record does not check; the preparation does
  EXPECT_EQ(input.grade, "dr490-50");
  // The lowercase text finds no grade, so the index is empty even though the text was stored.
  EXPECT_EQ(input.GradeIndex(), std::nullopt);
  // Unknown control names throw in both SetText and Text, including a name that differs only in
  // case ("Txtu" against "TxtU").
  EXPECT_THROW(input.SetText("TxtCailiao", "x"), std::invalid_argument);
  EXPECT_THROW((void)input.Text("Txtu"), std::invalid_argument);
}

// Every row of every enumeration: code, option control and caption lead back
// to the same enumerator, and codes within a group are unique.
template <class E>
void CheckRoundTrip() {
  std::set<std::string_view> codes;
  for (const auto& row : EnumTable<E>::rows) {
    SCOPED_TRACE(std::string(row.optionControl));
    // The code, the optional overload of CodeOf, the option control and the variant lookup must
    // each lead back to row.value.
    EXPECT_EQ(FromCode<E>(CodeOf(row.value)), row.value);
    EXPECT_EQ(CodeOf(std::optional<E>(row.value)), row.code);
    EXPECT_EQ(FromOptionControl<E>(OptionControlOf(row.value)), row.value);
    // EnumeratorOfOptionControl returns a variant over all the enumerations, so an option name can
    // be resolved without knowing its group. holds_alternative confirms that the result has the
    // row's own type.
    auto any = EnumeratorOfOptionControl(row.optionControl);
    ASSERT_TRUE(any.has_value());
    ASSERT_TRUE(std::holds_alternative<E>(*any));
    EXPECT_EQ(std::get<E>(*any), row.value);
    EXPECT_EQ(OptionControlOf(*any), row.optionControl);
    // Codes are one character long and unique within a group: set::insert returns false on a
    // duplicate.
    EXPECT_EQ(row.code.size(), 1u);
    EXPECT_TRUE(codes.insert(row.code).second);
    // The inner list also holds "1 " with a trailing blank. That text is only required not to give
    // this row's value, while the list below requires nullopt for each of its entries.
    for (std::string_view bad : {"", "0", "9", " 1", "1 ", "11", "a"}) {
      if (bad != row.code) {
        EXPECT_NE(FromCode<E>(bad), row.value) << bad;
      }
    }
  }
  for (std::string_view bad : {"", "0", "9", " 1", "11", "a"}) {
    EXPECT_EQ(FromCode<E>(bad), std::nullopt) << bad;
  }
  // An empty optional gives an empty code, the reverse of FromCode("") giving nullopt.
  EXPECT_EQ(CodeOf(std::optional<E>()), "");
}

TEST(EnumTables, CodesRoundTripAndRefuseUnknownText) {
  // std::apply passes one default value per enumeration, and decltype(tag) recovers its type. An
  // enumeration left out of this tuple is not checked at all.
  std::apply([](auto... tag) { (CheckRoundTrip<decltype(tag)>(), ...); },
             std::tuple<InsulationClass, CoolingMode, DuctLayout, RotorConstruction,
                        StatorSlotShape, RotorSlotShape, DoubleCageShape, WindingType,
                        WindingConnection, PhaseBelt, WireKind, LaminationPriceBasis,
                        ConductorPriceBasis>{});
  // The bare "OptZhuanTx" is not an option control; only the indexed forms such as OptZhuanTx(0)
  // are.
  EXPECT_EQ(EnumeratorOfOptionControl("OptZhuanTx"), std::nullopt);
  EXPECT_EQ(EnumeratorOfOptionControl("TxtU"), std::nullopt);
}

// Codes that do not follow screen or declaration order.
TEST(EnumTables, CodesOutOfScreenOrder) {
  struct Case {
    std::string_view code;
    RotorSlotShape shape;
    std::string_view control;
  };
  // OptZhuanTx(0), OptZhuanTx(1) and OptZhuanTx(2) share one base name but carry codes 4, 6 and 7,
  // with Round's code 5 between them.
  for (const Case& c : {Case{"2", RotorSlotShape::ObliqueOpening, "OptZhuanXK"},
                        Case{"3", RotorSlotShape::FlatBottom, "OptZhuanpd"},
                        Case{"4", RotorSlotShape::TShape, "OptZhuanTx(0)"},
                        Case{"5", RotorSlotShape::Round, "OptZhuanyx"},
                        Case{"6", RotorSlotShape::Knife, "OptZhuanTx(1)"},
                        Case{"7", RotorSlotShape::HalfT, "OptZhuanTx(2)"}}) {
    EXPECT_EQ(FromCode<RotorSlotShape>(c.code), c.shape) << c.code;
    EXPECT_EQ(OptionControlOf(c.shape), c.control) << c.code;
  }
  // In the cooling group, self-cooled takes code 2 and fan-cooled code 3, so codes do not start at
  // 1.
  EXPECT_EQ(CodeOf(CoolingMode::SelfCooled), "2");
  EXPECT_EQ(OptionControlOf(CoolingMode::SelfCooled), "OptAutoCool");
  EXPECT_EQ(CodeOf(CoolingMode::FanCooled), "3");
  EXPECT_EQ(CaptionOf(DoubleCageShape::RoundSingleDouble), "转子圆形单双层槽");
  EXPECT_EQ(CodeOf(WindingType::SingleLayerCrossed), "2");
  EXPECT_EQ(OptionControlOf(WindingType::SingleLayerCrossed), "OptDanJiao");
}

}  // namespace
}  // namespace merivant
