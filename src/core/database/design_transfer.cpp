/*
 * Moves a design between a DesignSession and a MotorDesignRecord in both directions.
 * RecordFromDesign fills each record column from the input texts, the grade, the selected option
 * codes, the double-cage tick, the settings texts, or the number and sheet passed in.
 * SaveDesignToDatabase wraps it with the database's add, store and move-last steps and discards a
 * pending addition on any failure. LoadRecordIntoDesign copies back in two fixed orders, first
 * through the input window model and then into the session's settings, so each option's action
 * runs before the stored values it presets are written again.
 */
#include "database/design_transfer.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/enum_tables.h"
#include "model/lamination_grades.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"

namespace merivant {
namespace {

// The option group's member of the design input or the design settings.
template <class E>
const std::optional<E>& SelectionOf(const DesignSession& s) {
  // Maps each option group's enum type to the session member holding its choice. Any type not
  // tested above falls into the last branch and gets the conductor price basis.
  if constexpr (std::is_same_v<E, InsulationClass>) return s.input.insulation;
  else if constexpr (std::is_same_v<E, CoolingMode>) return s.input.cooling;
  else if constexpr (std::is_same_v<E, DuctLayout>) return s.input.ducts;
  else if constexpr (std::is_same_v<E, RotorConstruction>) return s.input.rotorConstruction;
  else if constexpr (std::is_same_v<E, StatorSlotShape>) return s.input.statorShape;
  else if constexpr (std::is_same_v<E, RotorSlotShape>) return s.input.rotorShape;
  else if constexpr (std::is_same_v<E, DoubleCageShape>) return s.input.doubleCageShape;
  else if constexpr (std::is_same_v<E, WindingType>) return s.settings.windingType;
  else if constexpr (std::is_same_v<E, WindingConnection>) return s.settings.connection;
  else if constexpr (std::is_same_v<E, PhaseBelt>) return s.settings.phaseBelt;
  else if constexpr (std::is_same_v<E, WireKind>) return s.settings.wireKind;
  else if constexpr (std::is_same_v<E, LaminationPriceBasis>) return s.settings.laminationPrice;
  else return s.settings.conductorPrice;
}

// Reuses the const mapping so both overloads stay in step; the reference refers into the non-const
// session passed in.
template <class E>
std::optional<E>& SelectionOf(DesignSession& s) {
  return const_cast<std::optional<E>&>(SelectionOf<E>(std::as_const(s)));
}

// A type list that lets SelectedCode expand over all thirteen groups in one fold.
template <class... E>
struct GroupList {};
using AllGroups = GroupList<InsulationClass, CoolingMode, DuctLayout, RotorConstruction,
                            StatorSlotShape, RotorSlotShape, DoubleCageShape, WindingType,
                            WindingConnection, PhaseBelt, WireKind, LaminationPriceBasis,
                            ConductorPriceBasis>;

// Code of the selected option of the group stored in `column`.
template <class... E>
std::string SelectedCode(const DesignSession& s, std::string_view column, GroupList<E...>) {
  // Only the group whose column equals the given column writes its code. A column matching no
  // group returns an empty string.
  std::string code;
  ((EnumTable<E>::column == column ? void(code = CodeOf(SelectionOf<E>(s))) : void()), ...);
  return code;
}

// Whether the record shows this option selected: its group's code is the
// option's code.
template <class E>
bool ShownSelected(const MotorDesignRecord& shown, E value) {
  // Compares the enumerator FromCode reads from the record's column for this group with the value.
  return FromCode<E>(shown.Value(EnumTable<E>::column)) == value;
}

// The order of the copy into the input window. Each option's selection runs
// its action, so later copies put the stored values back over the presets:
// the losses follow the output power, TxtAl follows the rotor construction.
constexpr std::array<std::string_view, 83> kInputCopyOrder{
    "OptEClass", "OptBClass", "OptFClass", "OptHClass",
    "OptWater", "OptFan", "OptAutoCool", "OptHighTem",
    "OptFengWu", "OptFengYouB", "OptFengYouJ",
    "TxtNvDing", "TxtBvDing", "TxtNvZhuan", "TxtBvZhuan", "TxtType", "TxtU", "Txtf", "Txtp",
    "TxtP2n", "TxtEffn", "TxtCosn", "TxtD1", "TxtDi1", "Txtg", "TxtDi2", "TxtS1", "TxtS2",
    "CmbCL",
    "TxtPfw", "TxtZahao", "TxtDri", "TxtDre", "Txtlr", "Txthr", "TxtSK", "TxtAl",
    "OptAlZhuan", "OptTongZhuan", "TxtAl", "TxtALwai",
    "OptDinglx", "OptDingpd", "OptDingPK", "OptDingXK",
    "Txths0", "Txtb01", "Txths1", "Txtbs1", "Txths2", "Txtrs", "Txtbs2", "Txtbs",
    "OptZhuanlx", "OptZhuanpd", "OptZhuanTx(0)", "OptZhuanTx(1)", "OptZhuanTx(2)", "OptZhuanXK",
    "OptZhuanyx",
    "Txthr0", "Txthr1", "Txthr2", "Txtb02", "Txtr1", "Txtr2", "Txtbr1", "Txtbr2", "Txtbr3",
    "Txtbr4", "Txthr3",
    "CheYouXiao2",
    "OptShuanDanli", "OptShuanli", "OptShuanDanYuan", "OptShuanYuan",
    "Txtb02s", "Txtr0s", "Txtr1s", "Txtr2s", "Txth0s", "Txth1s", "Txthr2s",
};

// The copy into the design settings: the connection recomputes TxtIst and
// the wire kind sets the conductor price basis, so both are copied after.
constexpr std::array<std::string_view, 39> kSettingsCopyOrder{
    "OptDanJiao", "OptDanLian", "OptDanTong", "OptShuanDie",
    "OptStar", "OptSJiao", "OptXiangdaiSix", "OptXiangdaiOther",
    "TxtKfe", "TxtL1", "TxtL2", "TxtJAZhuan",
    "OptPianZ", "OptPianP", "TxtJAPianZ", "TxtJAPianP",
    "OptTongZ", "OptTongL", "TxtJATongZ", "TxtJATongL",
    "TxtZhiLu", "TxtBing", "TxtManlv",
    "OptQi", "OptNai", "OptTongZ", "OptTongL",
    "TxtTong", "TxtTmax", "TxtNn", "TxtAmmn", "TxtAJ", "TxtIst", "TxtTst",
    "TxtLsuan", "TxtDmsuan", "TxtZasuan", "TxtKp1", "TxtKd1",
};

// Only the six settings groups have a selector here. kSettingsCopyOrder names settings options
// only, and any other enumerator throws logic_error, which LoadRecordIntoDesign does not catch.
void SelectSetting(DesignSession& s, const AnyEnumerator& value) {
  std::visit(
      [&](auto v) {
        using E = decltype(v);
        if constexpr (std::is_same_v<E, WindingType>) SelectWindingType(s, v);
        else if constexpr (std::is_same_v<E, WindingConnection>) SelectConnection(s, v);
        else if constexpr (std::is_same_v<E, PhaseBelt>) SelectPhaseBelt(s, v);
        else if constexpr (std::is_same_v<E, WireKind>) SelectWireKind(s, v);
        else if constexpr (std::is_same_v<E, LaminationPriceBasis>) SelectLaminationPrice(s, v);
        else if constexpr (std::is_same_v<E, ConductorPriceBasis>) SelectConductorPrice(s, v);
        else throw std::logic_error("not an option of the design settings");
      },
      value);
}

// Any nonzero number counts as ticked. Zero, text that does not read as a number, and any
// exception from the reader all count as unticked.
bool Ticked(std::string_view text) {
  try {
    const auto value = ReadStrictNumber(text);
    return value && *value != 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// Column i of the record is filled from kRecordColumns[i], so the table fixes the record's column
// order. Both code kinds go through SelectedCode, which finds the group by column name. RecordOwn
// columns other than the number and sheet stay empty.
MotorDesignRecord RecordFromDesign(const DesignSession& session, std::string number,
                                   std::string sheet) {
  MotorDesignRecord record;
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    const RecordColumnInfo& info = kRecordColumns[i];
    std::string value;
    switch (info.kind) {
      case ColumnKind::InputText: value = session.input.Text(info.control); break;
      case ColumnKind::Grade: value = session.input.grade; break;
      case ColumnKind::InputCode:
      case ColumnKind::SettingsCode: value = SelectedCode(session, info.column, AllGroups{}); break;
      case ColumnKind::DoubleCageTick: value = session.input.doubleCage ? "1" : "0"; break;
      case ColumnKind::SettingsText: value = session.settings.Text(info.control); break;
      case ColumnKind::RecordOwn:
        if (info.column == kNumberColumn) value = number;
        if (info.column == kSheetColumn) value = sheet;
        break;
    }
    record.SetValueAt(i, std::move(value));
  }
  return record;
}

SaveOutcome SaveDesignToDatabase(DesignSession& session, MotorDatabase& database) {
  // A session with no design in use returns before the database is touched, so nothing is added.
  if (const auto why = NoDesignInUseMessage(session)) {
    return SaveOutcome{SaveStatus::NoDesign, "", std::string(*why), ""};
  }
  // Discards only while the database is still adding, so a failure before AddNew leaves the shown
  // record untouched.
  auto fail = [&](std::string reason) {
    if (database.IsAdding()) database.DiscardChanges();
    return SaveOutcome{SaveStatus::Failed, "", std::string(kSaveFailedMessage), std::move(reason)};
  };
  try {
    if (!database.IsOpen()) return fail("数据库没有打开。");
    if (auto added = database.AddNew(); !added) {
      // A cancelled add is reported as Cancelled and skips fail, so nothing is discarded.
      if (added.cancelled) return SaveOutcome{SaveStatus::Cancelled, "", "", "", true};
      // The record shown had edits that were to be kept and could not be
      // written: they stay, and so does the window.
      SaveOutcome out = fail(added.error);
      // The outcome records whether the shown record still has unsaved changes after the failed
      // add.
      out.editsKept = database.Changed();
      return out;
    }
    // The number is one more than RecordCount() as it stands after AddNew; for example, 12 gives
    // "13".
    std::string number = WriteBackInteger(database.RecordCount() + 1LL);
    std::string unreadable;
    auto sheet = JoinDesignSheet(session, &unreadable);
    // The reason JoinDesignSheet wrote is used when it gave one; otherwise a general message is
    // used.
    if (!sheet) return fail(unreadable.empty() ? "设计计算单文件读不出来。" : unreadable);
    database.SetRecord(RecordFromDesign(session, number, std::move(*sheet)));
    if (auto stored = database.StoreCurrent(); !stored) return fail(stored.error);
    // The record is stored; showing it as the last record is all that is left.
    database.MoveLast();
    SaveOutcome out{SaveStatus::Saved, std::move(number), "", ""};
    // The success message ends with the record count after storing.
    out.message = std::string(kSaveSucceededMessage) + WriteBackInteger(database.RecordCount());
    return out;
  } catch (const std::exception&) {
    // Any standard exception from inside the try still goes through fail, so a pending addition is
    // discarded.
    return fail("程序内部错误，记录没有保存。");
  }
}

LoadOutcome LoadRecordIntoDesign(const MotorDesignRecord& shown, InputWindowModel& inputWindow,
                                 DesignSession& session) {
  // Checked by address: option actions and texts set through the window must land in the same
  // session whose settings are written below.
  if (&inputWindow.Input() != &session.input) {
    throw std::invalid_argument("the input window model must be the one over session.input");
  }
  // Checked before anything is copied, so that a record that cannot be loaded
  // leaves the design windows as they were.
  const std::string& grade = shown.Value(kGradeColumn);
  // The grade is the one value that can reject a record, so it is checked before any copying
  // starts.
  if (!LaminationGradeIndex(grade)) {
    return {false, "冲片材料“" + grade + "”不是可选的冲片材料，不能重算。请在数据管理器中改正后再试。"};
  }

  // For an option control, passes its enumerator and whether the record's code selects it. Any
  // other control gets the record's text for that control.
  auto optionOrText = [&](std::string_view control, auto&& option, auto&& text) {
    if (auto value = EnumeratorOfOptionControl(control)) {
      const bool selected = std::visit(
          [&](auto v) { return ShownSelected(shown, v); }, *value);
      option(*value, selected);
    } else {
      text(control, shown.ControlText(control));
    }
  };

  for (std::string_view control : kInputCopyOrder) {
    if (control == "CmbCL") {
      // The grade string was validated above, so the grade is set without a further check.
      inputWindow.SetGrade(grade);
    } else if (control == "TxtALwai") {
      // A record saved before the outer-cage resistivity was stored leaves
      // the input window's value as it is.
      if (const std::string& outer = shown.ControlText(control); !outer.empty())
        inputWindow.SetText(control, outer);
    } else if (control == "CheYouXiao2") {
      // A blank or non-numeric text unticks the double cage.
      inputWindow.SetDoubleCage(Ticked(shown.ControlText(control)));
    } else {
      // Setting an option selected runs its action in the input window. That is why
      // kInputCopyOrder names TxtAl both before and after the rotor construction options: the
      // stored value is written back over the preset.
      optionOrText(
          control,
          [&](const AnyEnumerator&, bool selected) { inputWindow.SetOptionValue(control, selected); },
          [&](std::string_view box, const std::string& text) { inputWindow.SetText(box, text); });
    }
  }

  EnsureDesignSettingsLoaded(session);
  // The conductor price options appear a second time after OptQi and OptNai, so the stored basis
  // is applied again after those selections.
  for (std::string_view control : kSettingsCopyOrder) {
    optionOrText(
        control,
        [&](const AnyEnumerator& value, bool selected) {
          if (selected) {
            // A selected option goes through its settings rule, which may rewrite other settings,
            // as the copy order relies on.
            SelectSetting(session, value);
            return;
          }
          // Clearing the selected option leaves the group without a choice.
          std::visit(
              [&](auto v) {
                // Resets the member only if it currently holds this enumerator, so an unselected
                // option never clears another option's choice in the same group.
                auto& member = SelectionOf<decltype(v)>(session);
                if (member == v) member.reset();
              },
              value);
        },
        [&](std::string_view box, const std::string& text) { session.settings.SetText(box, text); });
  }
  return {true, ""};
}

}  // namespace merivant
