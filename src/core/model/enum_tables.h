#pragma once
// Captions, option controls and stored one-character codes of every
// enumeration. A stored design keeps the code, a window shows the caption and
// selects by option control. The codes do not follow screen order, so each
// enumerator has its own row; never derive a code from an index.

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "model/enums.h"

namespace merivant {

template <class E>
struct EnumRow {
  E value;
  std::string_view caption;
  std::string_view optionControl;  // same name on every window showing it
  std::string_view code;           // as stored in a design record
};

// One specialisation per enumeration: frame caption, database column, the
// database window's hidden code label, and the rows.
template <class E>
struct EnumTable;

template <>
struct EnumTable<InsulationClass> {
  static constexpr std::string_view frame = "绝缘等级";
  static constexpr std::string_view column = "绝缘等级";
  static constexpr std::string_view codeLabel = "Lblclass";
  static constexpr std::array<EnumRow<InsulationClass>, 4> rows{{
      {InsulationClass::ClassE, "E级绝缘", "OptEClass", "1"},
      {InsulationClass::ClassB, "B级绝缘", "OptBClass", "2"},
      {InsulationClass::ClassF, "F级绝缘", "OptFClass", "3"},
      {InsulationClass::ClassH, "H级绝缘", "OptHClass", "4"},
  }};
};

template <>
struct EnumTable<CoolingMode> {
  static constexpr std::string_view frame = "冷却方式";
  static constexpr std::string_view column = "冷却方式";
  static constexpr std::string_view codeLabel = "Lblcool";
  static constexpr std::array<EnumRow<CoolingMode>, 4> rows{{
      {CoolingMode::Submersible, "潜水电机", "OptWater", "1"},
      {CoolingMode::SelfCooled, "自冷电机", "OptAutoCool", "2"},
      {CoolingMode::FanCooled, "风冷电机", "OptFan", "3"},
      {CoolingMode::HighTemperature, "高温工作", "OptHighTem", "4"},
  }};
};

template <>
struct EnumTable<DuctLayout> {
  static constexpr std::string_view frame = "定转子径向通风道";
  static constexpr std::string_view column = "有无通风";
  static constexpr std::string_view codeLabel = "Lblfeng";
  static constexpr std::array<EnumRow<DuctLayout>, 3> rows{{
      {DuctLayout::NoDucts, "没有通风道", "OptFengWu", "1"},
      {DuctLayout::Aligned, "有但不交错", "OptFengYouB", "2"},
      {DuctLayout::Staggered, "有并且交错", "OptFengYouJ", "3"},
  }};
};

template <>
struct EnumTable<RotorConstruction> {
  static constexpr std::string_view frame = "转子型式";
  static constexpr std::string_view column = "转子形式";
  static constexpr std::string_view codeLabel = "LblzhuanT";
  static constexpr std::array<EnumRow<RotorConstruction>, 2> rows{{
      {RotorConstruction::CastAluminium, "铸铝转子", "OptAlZhuan", "1"},
      {RotorConstruction::CopperBar, "铜条转子", "OptTongZhuan", "2"},
  }};
};

template <>
struct EnumTable<StatorSlotShape> {
  static constexpr std::string_view frame = "定子槽形尺寸   单位：厘米  凡是白底色的文本框都要输入数据！！槽口可以为零。";
  static constexpr std::string_view column = "定子槽形";
  static constexpr std::string_view codeLabel = "Lblding";
  static constexpr std::array<EnumRow<StatorSlotShape>, 4> rows{{
      {StatorSlotShape::Pear, "定子梨形槽", "OptDinglx", "1"},
      {StatorSlotShape::FlatBottom, "定子平底槽", "OptDingpd", "2"},
      {StatorSlotShape::OpenSlot, "定子平口槽", "OptDingPK", "3"},
      {StatorSlotShape::ObliqueOpening, "定子斜口槽", "OptDingXK", "4"},
  }};
};

// Screen order is pear, oblique opening, flat bottom, the T family, round;
// the codes follow the rows below.
template <>
struct EnumTable<RotorSlotShape> {
  static constexpr std::string_view frame = "转子槽形尺寸   单位：厘米";
  static constexpr std::string_view column = "转子槽形";
  static constexpr std::string_view codeLabel = "Lblzhuan";
  static constexpr std::array<EnumRow<RotorSlotShape>, 7> rows{{
      {RotorSlotShape::Pear, "转子梨形槽", "OptZhuanlx", "1"},
      {RotorSlotShape::ObliqueOpening, "转子斜口槽", "OptZhuanXK", "2"},
      {RotorSlotShape::FlatBottom, "转子平底槽", "OptZhuanpd", "3"},
      {RotorSlotShape::TShape, "转子凸形槽", "OptZhuanTx(0)", "4"},
      {RotorSlotShape::Round, "转子圆形槽", "OptZhuanyx", "5"},
      {RotorSlotShape::Knife, "转子刀形槽", "OptZhuanTx(1)", "6"},
      {RotorSlotShape::HalfT, "转子半凸形槽", "OptZhuanTx(2)", "7"},
  }};
};

// No selection (nullopt) is stored as the empty code.
template <>
struct EnumTable<DoubleCageShape> {
  static constexpr std::string_view frame = "";
  static constexpr std::string_view column = "双层槽";
  static constexpr std::string_view codeLabel = "Label2";
  static constexpr std::array<EnumRow<DoubleCageShape>, 4> rows{{
      {DoubleCageShape::PearSingleDouble, "转子梨形单双层槽", "OptShuanDanli", "1"},
      {DoubleCageShape::PearDouble, "转子梨形双层槽", "OptShuanli", "2"},
      {DoubleCageShape::RoundSingleDouble, "转子圆形单双层槽", "OptShuanDanYuan", "3"},
      {DoubleCageShape::RoundDouble, "转子圆形双层槽", "OptShuanYuan", "4"},
  }};
};

template <>
struct EnumTable<WindingType> {
  static constexpr std::string_view frame = "分布型式";
  static constexpr std::string_view column = "绕组分布";
  static constexpr std::string_view codeLabel = "LblraoTy";
  static constexpr std::array<EnumRow<WindingType>, 4> rows{{
      {WindingType::SingleLayerChain, "单层链式绕组", "OptDanLian", "1"},
      {WindingType::SingleLayerCrossed, "单层交叉绕组", "OptDanJiao", "2"},
      {WindingType::SingleLayerConcentric, "单层同心绕组", "OptDanTong", "3"},
      {WindingType::DoubleLayerLap, "双层叠绕组", "OptShuanDie", "4"},
  }};
};

template <>
struct EnumTable<WindingConnection> {
  static constexpr std::string_view frame = "连接型式";
  static constexpr std::string_view column = "绕组连接";
  static constexpr std::string_view codeLabel = "Lbljie";
  static constexpr std::array<EnumRow<WindingConnection>, 2> rows{{
      {WindingConnection::Star, "星形(Y)连接", "OptStar", "1"},
      {WindingConnection::Delta, "三角形连接", "OptSJiao", "2"},
  }};
};

template <>
struct EnumTable<PhaseBelt> {
  static constexpr std::string_view frame = "相带型式";
  static constexpr std::string_view column = "绕组相带";
  static constexpr std::string_view codeLabel = "LblXiangdai";
  static constexpr std::array<EnumRow<PhaseBelt>, 2> rows{{
      {PhaseBelt::SixtyDegreeBelt, "60度相带", "OptXiangdaiSix", "1"},
      {PhaseBelt::OtherBelt, "其他相带", "OptXiangdaiOther", "2"},
  }};
};

template <>
struct EnumTable<WireKind> {
  static constexpr std::string_view frame = "绕组参数";
  static constexpr std::string_view column = "漆包线否";
  static constexpr std::string_view codeLabel = "LblQibaof";
  static constexpr std::array<EnumRow<WireKind>, 2> rows{{
      {WireKind::Enamelled, "漆包线", "OptQi", "1"},
      {WireKind::WaterResistant, "耐水线", "OptNai", "2"},
  }};
};

template <>
struct EnumTable<LaminationPriceBasis> {
  static constexpr std::string_view frame = "冲片";
  static constexpr std::string_view column = "冲片价按";
  static constexpr std::string_view codeLabel = "LblPianjia";
  static constexpr std::array<EnumRow<LaminationPriceBasis>, 2> rows{{
      {LaminationPriceBasis::ByWeight, "按重量", "OptPianZ", "1"},
      {LaminationPriceBasis::BySheet, "按片数", "OptPianP", "2"},
  }};
};

template <>
struct EnumTable<ConductorPriceBasis> {
  static constexpr std::string_view frame = "绕组导体";
  static constexpr std::string_view column = "绕组价按";
  static constexpr std::string_view codeLabel = "LblRaojia";
  static constexpr std::array<EnumRow<ConductorPriceBasis>, 2> rows{{
      {ConductorPriceBasis::ByWeight, "按重量", "OptTongZ", "1"},
      {ConductorPriceBasis::ByLength, "按长度", "OptTongL", "2"},
  }};
};

template <class E>
constexpr const EnumRow<E>& RowOf(E value) {
  for (const auto& row : EnumTable<E>::rows) {
    if (row.value == value) return row;
  }
  return EnumTable<E>::rows.front();  // unreachable for a valid enumerator
}

template <class E>
constexpr std::string_view CodeOf(E value) { return RowOf(value).code; }

// Stored code of a selection; a group without a selection stores "".
template <class E>
constexpr std::string_view CodeOf(const std::optional<E>& value) {
  return value ? RowOf(*value).code : std::string_view{};
}

template <class E>
constexpr std::string_view CaptionOf(E value) { return RowOf(value).caption; }

template <class E>
constexpr std::string_view OptionControlOf(E value) { return RowOf(value).optionControl; }

// The enumerator whose code equals the text exactly; "" or any other text
// names none.
template <class E>
constexpr std::optional<E> FromCode(std::string_view code) {
  for (const auto& row : EnumTable<E>::rows) {
    if (row.code == code) return row.value;
  }
  return std::nullopt;
}

template <class E>
constexpr std::optional<E> FromOptionControl(std::string_view control) {
  for (const auto& row : EnumTable<E>::rows) {
    if (row.optionControl == control) return row.value;
  }
  return std::nullopt;
}

// Any enumerator of any group, for code that handles option controls by name.
using AnyEnumerator =
    std::variant<InsulationClass, CoolingMode, DuctLayout, RotorConstruction, StatorSlotShape,
                 RotorSlotShape, DoubleCageShape, WindingType, WindingConnection, PhaseBelt,
                 WireKind, LaminationPriceBasis, ConductorPriceBasis>;

// The enumerator an option control selects, searched over every group (option
// control names are unique across groups); nullopt for any other name.
std::optional<AnyEnumerator> EnumeratorOfOptionControl(std::string_view control);

// The option control of any enumerator.
std::string_view OptionControlOf(const AnyEnumerator& value);

}  // namespace merivant
