/*
 * Holds the fixed column list of a stored design and the lookups over it. A column's position in
 * kRecordColumns is the slot of MotorDesignRecord's value array. Every access by table column or
 * by bound control name is a linear search of that list, and it throws for a name the list lacks.
 * DatabasePathIn joins a folder and the database file name.
 */
#include "database/motor_design_record.h"

#include <stdexcept>

#include "model/enum_tables.h"

namespace merivant {
namespace {

using K = ColumnKind;

// Takes the table column and its bound control from the option group's enum table, so the record
// and the option rows name them in one place.
template <class E>
constexpr RecordColumnInfo CodeColumn(ColumnKind kind) {
  return {EnumTable<E>::column, EnumTable<E>::codeLabel, kind};
}

// Marked noreturn so that each accessor can index values_ right after the check. Control names
// come here too, with the same message.
[[noreturn]] void UnknownColumn(std::string_view name) {
  throw std::invalid_argument("no design record column named " + std::string(name));
}

}  // namespace

// Each entry's position is the slot that ValueAt, SetValueAt and the name lookups share, so moving
// or inserting an entry shifts every later slot of a record. The array's length is fixed by
// kRecordColumnCount, so a longer list fails to compile.
const std::array<RecordColumnInfo, kRecordColumnCount> kRecordColumns{{
    // Rated data.
    {"电机型号", "TxtType", K::InputText},
    {"线电压", "TxtU", K::InputText},
    {"电源频率", "Txtf", K::InputText},
    {"电机极数", "Txtp", K::InputText},
    {"输出功率", "TxtP2n", K::InputText},
    {"规定效率", "TxtEffn", K::InputText},
    {"功率因数", "TxtCosn", K::InputText},
    CodeColumn<InsulationClass>(K::InputCode),
    CodeColumn<CoolingMode>(K::InputCode),
    CodeColumn<DuctLayout>(K::InputCode),
    {"定通风数", "TxtNvDing", K::InputText},
    {"定通风宽", "TxtBvDing", K::InputText},
    {"转通风数", "TxtNvZhuan", K::InputText},
    {"转通风宽", "TxtBvZhuan", K::InputText},
    // Key dimensions.
    {"定子直径", "TxtD1", K::InputText},
    {"定子内径", "TxtDi1", K::InputText},
    {"气隙宽度", "Txtg", K::InputText},
    {"转子内径", "TxtDi2", K::InputText},
    {"定子槽数", "TxtS1", K::InputText},
    {"转子槽数", "TxtS2", K::InputText},
    {kGradeColumn, "TxtCailiao", K::Grade},
    {"机械损耗", "TxtPfw", K::InputText},
    {"杂耗", "TxtZahao", K::InputText},
    // End ring and rotor conductor.
    {"端环内径", "TxtDri", K::InputText},
    {"端环外径", "TxtDre", K::InputText},
    {"端环厚度", "Txtlr", K::InputText},
    {"端环宽度", "Txthr", K::InputText},
    {"斜槽宽度", "TxtSK", K::InputText},
    {"转子电阻率", "TxtAl", K::InputText},
    CodeColumn<RotorConstruction>(K::InputCode),
    // Stator slot.
    CodeColumn<StatorSlotShape>(K::InputCode),
    {"bs0", "Txths0", K::InputText},
    {"b01", "Txtb01", K::InputText},
    {"hs1", "Txths1", K::InputText},
    {"bs1", "Txtbs1", K::InputText},
    {"hs2", "Txths2", K::InputText},
    {"rs", "Txtrs", K::InputText},
    {"bs2", "Txtbs2", K::InputText},
    {"bs", "Txtbs", K::InputText},
    // Rotor slot, single cage.
    CodeColumn<RotorSlotShape>(K::InputCode),
    {"hr0", "Txthr0", K::InputText},
    {"b02", "Txtb02", K::InputText},
    {"hr1", "Txthr1", K::InputText},
    {"hr2", "Txthr2", K::InputText},
    {"hr3", "Txthr3", K::InputText},
    {"r1", "Txtr1", K::InputText},
    {"r2", "Txtr2", K::InputText},
    {"br1", "Txtbr1", K::InputText},
    {"br2", "Txtbr2", K::InputText},
    {"br3", "Txtbr3", K::InputText},
    {"br4", "Txtbr4", K::InputText},
    // Double cage.
    {kDoubleCageColumn, "CheYouXiao2", K::DoubleCageTick},
    CodeColumn<DoubleCageShape>(K::InputCode),
    {"b02s", "Txtb02s", K::InputText},
    {"r0s", "Txtr0s", K::InputText},
    {"r1s", "Txtr1s", K::InputText},
    {"r2s", "Txtr2s", K::InputText},
    {"h0s", "Txth0s", K::InputText},
    {"h1s", "Txth1s", K::InputText},
    {"hr2s", "Txthr2s", K::InputText},
    // Performance targets.
    {"最大转矩", "TxtTmax", K::SettingsText},
    {"转速", "TxtNn", K::SettingsText},
    {"电流密度", "TxtAmmn", K::SettingsText},
    {"热负荷", "TxtAJ", K::SettingsText},
    {"起动电流", "TxtIst", K::SettingsText},
    {"起动转矩", "TxtTst", K::SettingsText},
    // Winding form.
    CodeColumn<WindingType>(K::SettingsCode),
    CodeColumn<WindingConnection>(K::SettingsCode),
    CodeColumn<PhaseBelt>(K::SettingsCode),
    // Core data.
    {"铁心叠压系数", "TxtKfe", K::SettingsText},
    {"L1", "TxtL1", K::SettingsText},
    {"L2", "TxtL2", K::SettingsText},
    // Material prices.
    {"转子铝价", "TxtJAZhuan", K::SettingsText},
    CodeColumn<LaminationPriceBasis>(K::SettingsCode),
    {"重量冲片价", "TxtJAPianZ", K::SettingsText},
    {"片数冲片价", "TxtJAPianP", K::SettingsText},
    CodeColumn<ConductorPriceBasis>(K::SettingsCode),
    {"重量绕组价", "TxtJATongZ", K::SettingsText},
    {"长度绕组价", "TxtJATongL", K::SettingsText},
    // Winding parameters.
    {"并联支路", "TxtZhiLu", K::SettingsText},
    {"并绕根数", "TxtBing", K::SettingsText},
    {"槽满率", "TxtManlv", K::SettingsText},
    CodeColumn<WireKind>(K::SettingsCode),
    {"绕组导体电阻率", "TxtTong", K::SettingsText},
    // Values of the manual design.
    {"Lsuan", "TxtLsuan", K::SettingsText},
    {"Dmsuan", "TxtDmsuan", K::SettingsText},
    {"Zasuan", "TxtZasuan", K::SettingsText},
    {"kd1suan", "TxtKp1", K::SettingsText},
    {"kp1suan", "TxtKd1", K::SettingsText},
    // The record's own.
    {kNumberColumn, "TxtNo", K::RecordOwn},
    {kCommentColumn, "Text1", K::RecordOwn},
    {kSheetColumn, "TxtQDan", K::RecordOwn},
    // Added to the table later: a double-cage design needs it to be computed again.
    {kOuterResistivityColumn, "TxtALwai", K::InputText},
}};

// Compares byte for byte and returns the first hit, so a duplicated name would always resolve to
// the earlier entry. Each call scans up to kRecordColumnCount entries.
std::optional<std::size_t> RecordColumnIndex(std::string_view column) {
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    if (kRecordColumns[i].column == column) return i;
  }
  return std::nullopt;
}

// Same search over the control names. A code column is matched by the control its enum table
// names, not by its option buttons.
std::optional<std::size_t> RecordColumnOfControl(std::string_view control) {
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    if (kRecordColumns[i].control == control) return i;
  }
  return std::nullopt;
}

// The returned reference points into this record's array and stays valid while the record lives.
// An unknown name throws before any slot is read.
const std::string& MotorDesignRecord::Value(std::string_view column) const {
  auto index = RecordColumnIndex(column);
  if (!index) UnknownColumn(column);
  return values_[*index];
}

void MotorDesignRecord::SetValue(std::string_view column, std::string text) {
  auto index = RecordColumnIndex(column);
  if (!index) UnknownColumn(column);
  values_[*index] = std::move(text);
}

const std::string& MotorDesignRecord::ControlText(std::string_view control) const {
  auto index = RecordColumnOfControl(control);
  if (!index) UnknownColumn(control);
  return values_[*index];
}

// Reaches the slot through the control's column, so SetControlText on a control and SetValue on
// its bound column write the same string.
void MotorDesignRecord::SetControlText(std::string_view control, std::string text) {
  auto index = RecordColumnOfControl(control);
  if (!index) UnknownColumn(control);
  values_[*index] = std::move(text);
}

// Worked cases: "C:\Data" gives "C:\Data/mUser2.mdb", "C:\" gives "C:\mUser2.mdb", and an empty
// folder gives the bare file name with no separator.
std::string DatabasePathIn(std::string_view folder) {
  std::string path(folder);
  // A '/' is appended even after a folder written with backslashes, so such a path ends with mixed
  // separators.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += kDatabaseFileName;
  return path;
}

}  // namespace merivant
