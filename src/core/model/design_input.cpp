/*
 * Builds the design input record from one static table of field rows. The constructor seeds one
 * text per row from its initial text, but the grade list's row goes into the public `grade` member
 * rather than the map. Text, SetText and Value look a name up with CmbCL tested first, so the
 * grade never lives in `texts_`; any other name missing from the map throws. Fields and FindField
 * expose the table itself, without an instance.
 */
#include "model/design_input.h"

#include <array>
#include <stdexcept>

#include "model/lamination_grades.h"
#include "model/number_text.h"

namespace merivant {

namespace {

using G = InputGroup;

// Shared unit of most dimension boxes; TxtD1 spells its unit out instead.
constexpr std::string_view kCm = "cm";
constexpr std::string_view kResistivityUnit = "E-6欧*cm";
// Tooltip shared by both resistivity rows.
constexpr std::string_view kResistivityTip = "2~9之间，如果为零则默认4.34";

// The declared size must equal the row count: more rows fail to compile, while fewer would add
// value-initialised rows with empty names. Control names must be unique, because FindField returns
// the first match and the constructor's emplace keeps only the first text for a repeated name.
constexpr std::array<InputFieldInfo, 53> kFields{{
    {"TxtType", G::RatedData, "电机型号", "", "", ""},
    {"TxtU", G::RatedData, "线电压", "V", "", "380"},
    {"Txtf", G::RatedData, "电源频率", "Hz", "", ""},
    {"Txtp", G::RatedData, "电机极数", "", "应输入偶数", ""},
    {"TxtP2n", G::RatedData, "输出功率", "W", "", ""},
    {"TxtEffn", G::RatedData, "规定效率", "%", "", ""},
    {"TxtCosn", G::RatedData, "功率因数", "", "", ""},
    {"TxtNvDing", G::RatedData, "定子通风道数", "", "", ""},
    {"TxtBvDing", G::RatedData, "宽度", "", "", ""},
    {"TxtNvZhuan", G::RatedData, "转子通风道数", "", "", ""},
    {"TxtBvZhuan", G::RatedData, "宽度", "", "", ""},

    {"TxtD1", G::KeyDimensions, "定子直径  D1 =", "厘米(cm)", "", ""},
    {"TxtDi1", G::KeyDimensions, "定子内径 Di1 =", kCm, "", ""},
    {"Txtg", G::KeyDimensions, "气隙宽度   g =", kCm, "", ""},
    {"TxtDi2", G::KeyDimensions, "转子内径 Di2 =", kCm, "", ""},
    {"TxtS1", G::KeyDimensions, "定子槽数  Q1 =", "槽", "", ""},
    {"TxtS2", G::KeyDimensions, "转子槽数  Q2 =", "槽(或组)", "", ""},
    {"CmbCL", G::KeyDimensions, "请选择冲片材料", "", "", "DR490-50"},
    {"TxtPfw", G::KeyDimensions, "机械损耗及风耗", "瓦特（W）", "", ""},
    {"TxtZahao", G::KeyDimensions, "杂耗", "瓦特（W）", "", ""},

    {"TxtDri", G::EndRing, "端环内径  Dri =", kCm, "", ""},
    {"TxtDre", G::EndRing, "端环外径  Dre =", kCm, "", ""},
    {"Txtlr", G::EndRing, "端环厚度  lr  =", kCm, "", ""},
    {"Txthr", G::EndRing, "端环宽度  hr  =", kCm, "", ""},
    {"TxtSK", G::EndRing, "斜槽宽度  SK  =", kCm, "", ""},
    {"TxtAl", G::EndRing, "转子导体电阻率", kResistivityUnit, kResistivityTip, "4.34"},
    {"TxtALwai", G::EndRing, "外层导体电阻率", kResistivityUnit, kResistivityTip, ""},

    {"Txths0", G::StatorSlot, "hs0 =", "", "", ""},
    {"Txtb01", G::StatorSlot, "b01 =", "", "", ""},
    {"Txths1", G::StatorSlot, "hs1 =", "", "", ""},
    {"Txtbs1", G::StatorSlot, "bs1 =", "", "", ""},
    {"Txths2", G::StatorSlot, "hs2 =", "", "", ""},
    {"Txtrs", G::StatorSlot, "rs =", "", "", ""},
    {"Txtbs2", G::StatorSlot, "bs2 =", "", "", ""},
    {"Txtbs", G::StatorSlot, "bs =", "", "", ""},

    {"Txthr0", G::RotorSlot, "hr0 =", "", "", ""},
    {"Txtb02", G::RotorSlot, "b02 =", "", "", ""},
    {"Txthr1", G::RotorSlot, "hr1 =", "", "", ""},
    {"Txtr1", G::RotorSlot, "r1 =", "", "", ""},
    {"Txthr2", G::RotorSlot, "hr2 =", "", "", ""},
    {"Txtr2", G::RotorSlot, "r2 =", "", "", ""},
    {"Txtbr1", G::RotorSlot, "br1 =", "", "", ""},
    {"Txtbr2", G::RotorSlot, "br2 =", "", "", ""},
    {"Txtbr3", G::RotorSlot, "br3 =", "", "", ""},
    {"Txthr3", G::RotorSlot, "hr3 =", "", "", ""},
    {"Txtbr4", G::RotorSlot, "br4 =", "", "", ""},

    {"Txtb02s", G::DoubleCageSlot, "b02 =", "", "", ""},
    {"Txtr0s", G::DoubleCageSlot, "r0 =", "", "", ""},
    {"Txth0s", G::DoubleCageSlot, "h0 =", "", "", ""},
    {"Txth1s", G::DoubleCageSlot, "h1 =", "", "", ""},
    {"Txtr1s", G::DoubleCageSlot, "r1 =", "", "", ""},
    {"Txtr2s", G::DoubleCageSlot, "r2 =", "", "", ""},
    {"Txthr2s", G::DoubleCageSlot, "hr2 =", "", "", ""},
}};

// Its text lives in `grade`, so defaulted equality compares it through that member.
constexpr std::string_view kGradeControl = "CmbCL";

[[noreturn]] void UnknownField(std::string_view control) {
  throw std::invalid_argument("no design input field named " + std::string(control));
}

}  // namespace

// Each option group starts with one selection and doubleCage starts unticked; only the text fields
// come from the table.
DesignInput::DesignInput()
    : insulation(InsulationClass::ClassB),
      cooling(CoolingMode::FanCooled),
      ducts(DuctLayout::NoDucts),
      rotorConstruction(RotorConstruction::CastAluminium),
      statorShape(StatorSlotShape::Pear),
      rotorShape(RotorSlotShape::Pear),
      doubleCageShape(DoubleCageShape::PearSingleDouble) {
  for (const auto& field : kFields) {
    if (field.control == kGradeControl) {
      grade = std::string(field.initialText);
    } else {
      texts_.emplace(std::string(field.control), std::string(field.initialText));
    }
  }
}

std::span<const InputFieldInfo> DesignInput::Fields() { return kFields; }

// Linear scan over the static table; the pointer stays valid for the whole program. An unknown
// name yields nullptr here, while Text throws.
const InputFieldInfo* DesignInput::FindField(std::string_view control) {
  for (const auto& field : kFields) {
    if (field.control == control) return &field;
  }
  return nullptr;
}

// Returns a reference into this object: `grade` or a map node, both stable until the object is
// destroyed or the text is set again.
const std::string& DesignInput::Text(std::string_view control) const {
  if (control == kGradeControl) return grade;
  auto it = texts_.find(control);
  if (it == texts_.end()) UnknownField(control);
  return it->second;
}

// Only names the constructor seeded are accepted, so SetText never adds a field.
void DesignInput::SetText(std::string_view control, std::string text) {
  if (control == kGradeControl) {
    grade = std::move(text);
    return;
  }
  auto it = texts_.find(control);
  if (it == texts_.end()) UnknownField(control);
  it->second = std::move(text);
}

// Unknown names throw through Text before any parsing happens.
double DesignInput::Value(std::string_view control) const {
  return ReadLeadingNumber(Text(control));
}

std::optional<int> DesignInput::GradeIndex() const { return LaminationGradeIndex(grade); }

}  // namespace merivant
