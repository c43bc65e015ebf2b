// Saving a design into the database and loading a stored record back into
// the design windows: the baseline motor survives the round trip and its
// recalculation gives the same sheet; numbering, codes, failures, and the
// order of the copy against the windows' presets.

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "../winding/baseline_motor.h"
#include "database/design_transfer.h"
#include "database_fixture.h"
#include "model/enum_tables.h"
#include "model/number_text.h"
#include "winding/design_in_use.h"
#include "winding/design_settings_rules.h"
#include "winding/design_sheet.h"
#include "winding/engine_host.h"
#include "winding/manual_design.h"
#include "winding/prepare_input.h"
#include "winding/prompt_host.h"
#include "winding/search.h"

namespace merivant {
namespace {

template <class... E>
struct GroupList {};

struct FluxAnswer final : PromptHost {
  std::optional<std::string> Ask(std::string_view, std::string_view) override { return "15500"; }
};

class DesignTransferTest : public testing::DatabaseTest {
 protected:
  // A session whose sheet files live in a folder of their own.
  void UseSheetFolder(DesignSession& s, const char* name) {
    std::filesystem::create_directories(dir_ / name);
    s.sheet.SetFolder((dir_ / name).string());
    s.sheet.titleDate = "12-14-2026";
  }
  // "下一步(&N)", then "设计(&S)" on the second tab at 15500 Gs; a
  // design-data window loaded now gets a stack length of 11 cm.
  void Design(DesignSession& s) {
    ASSERT_EQ(PrepareDesignInput(s, WriteInputSection).status, PrepareStatus::Accepted);
    if (EnsureDesignSettingsLoaded(s)) s.settings.SetText("TxtLsuan", "11");
    s.settings.currentTab = 1;
    ASSERT_FALSE(RunTabOneEntry(s).has_value());
    NullEngineHost host;
    FluxAnswer flux;
    DesignPointHooks hooks;
    hooks.writeDesignSheet = [&] { WriteDesignSheet(s, host); };
    const CommandOutcome out = RunManualDesign(s, flux, host, hooks);
    ASSERT_EQ(out.point, DesignPointOutcome::Completed)
        << out.message << (out.rejection ? out.rejection->message : "");
  }
  std::string SheetText(DesignSession& s) {
    std::string text;
    for (SheetPart part : {SheetPart::Input, SheetPart::Results, SheetPart::OutputPoints}) {
      text += ReadSheetFile(s.sheet, part).value_or("<unreadable>");
    }
    return text;
  }
  // A session that counts as designed, with empty sheet files.
  DesignSession Designed() {
    DesignSession s;
    testing::FillBaselineMotor(s.input);
    LoadDesignSettings(s);
    UseSheetFolder(s, "sheet");
    s.state.winding.TurnsPerPhase = 1;
    KeepPreparedInput(s);
    KeepDesignInUse(s);
    return s;
  }
};

TEST_F(DesignTransferTest, BaselineMotorIsSavedLoadedAndRecalculatedAlike) {
  DesignSession s;
  InputWindowModel sourceWindow(s.input);
  testing::FillBaselineMotor(s.input);
  UseSheetFolder(s, "source");
  Design(s);
  ASSERT_TRUE(s.sheet.Print(SheetPart::OutputPoints, "输出功率 4000 W 的性能"));
  const std::string sheet = SheetText(s);

  Open();
  const SaveOutcome saved = SaveDesignToDatabase(s, db);
  ASSERT_EQ(saved.status, SaveStatus::Saved) << saved.reason;
  EXPECT_EQ(saved.number, "1");
  EXPECT_EQ(saved.message, "保存成功，编号为1");
  ASSERT_TRUE(db.Close());
  Open();
  const MotorDesignRecord stored = db.Current();
  EXPECT_EQ(stored.Value("设计计算单"), sheet);
  EXPECT_NE(sheet.find("输出功率 4000 W 的性能\r\n"), std::string::npos);
  const std::pair<const char*, std::string> columns[] = {
      {"编号", "1"},           {"注释", ""},          {"bs0", "0.08"},
      {"kd1suan", s.settings.Text("TxtKp1")},          {"kp1suan", s.settings.Text("TxtKd1")},
      {"转子电阻率", "4.34"},  {"冲片材料", "DR490-50"}, {"绝缘等级", "2"},
      {"冷却方式", "3"},       {"转子槽形", "1"},     {"有效", "0"},
      {"双层槽", "1"},         {"绕组连接", "2"},     {"Lsuan", "11"},
  };
  for (const auto& [column, text] : columns) EXPECT_EQ(stored.Value(column), text) << column;

  DesignSession t;
  InputWindowModel window(t.input);
  t.input.SetText("TxtALwai", "6.1");
  UseSheetFolder(t, "target");
  const LoadOutcome loaded = LoadRecordIntoDesign(stored, window, t);
  ASSERT_TRUE(loaded.loaded) << loaded.message;
  for (const auto& field : DesignInput::Fields()) {
    EXPECT_EQ(t.input.Text(field.control), s.input.Text(field.control)) << field.control;
  }
  EXPECT_EQ(t.input.Text("TxtALwai"), "5.4");  // stored in a column of its own
  EXPECT_TRUE(RecordFromDesign(t, "1", sheet) == stored);  // every option and setting too
  for (const auto& box : kSettingsBoxes) {
    if (box.group == SettingsGroup::IterationSeeds) continue;
    EXPECT_EQ(t.settings.Text(box.control), s.settings.Text(box.control)) << box.control;
  }
  EXPECT_EQ(t.state.winding.TurnsPerPhase, 0);  // nothing is computed by the load

  Design(t);
  EXPECT_EQ(t.state.winding.TurnsPerPhase, s.state.winding.TurnsPerPhase);
  EXPECT_EQ(SheetText(t) + "输出功率 4000 W 的性能\r\n", sheet);
}

TEST_F(DesignTransferTest, AfterASearchTheRestoredDesignIsStored) {
  DesignSession s;
  testing::FillBaselineMotor(s.input);
  UseSheetFolder(s, "search");
  Design(s);  // 11 cm, the turns and wire of 15500 Gs in the boxes
  s.settings.SetText("TxtL1", "10");
  s.settings.SetText("TxtL2", "11");
  NullEngineHost engine;
  FluxAnswer noPrompt;
  SearchHost window;
  const SearchClickOutcome out = ClickSearchButton(s, false, noPrompt, engine, window);
  ASSERT_EQ(out.search.end, SearchEnd::Completed);
  ASSERT_TRUE(out.search.accepted);
  const BestCandidate best = s.state.best;

  Open();
  ASSERT_EQ(SaveDesignToDatabase(s, db).status, SaveStatus::Saved);
  const MotorDesignRecord stored = db.Current();
  EXPECT_EQ(stored.Value("Lsuan"), WriteBackSingle(best.BestStackLength));
  EXPECT_EQ(stored.Value("Zasuan"), std::to_string(best.BestTurnsPerSlot));
  EXPECT_EQ(stored.Value("Dmsuan"), WriteBackSingle(best.BestWireDiameter));
  EXPECT_EQ(static_cast<float>(ReadLeadingNumber(stored.Value("Lsuan"))), best.BestStackLength);
}

TEST_F(DesignTransferTest, CodesTicksAndTextsOfTheRecord) {
  struct Case {
    std::function<void(DesignSession&)> edit;
    const char* column;
    const char* stored;
  };
  const Case cases[] = {
      {[](DesignSession& s) { s.input.insulation = InsulationClass::ClassH; }, "绝缘等级", "4"},
      {[](DesignSession& s) { s.input.insulation.reset(); }, "绝缘等级", ""},
      {[](DesignSession& s) { s.input.rotorShape = RotorSlotShape::Knife; }, "转子槽形", "6"},
      {[](DesignSession& s) { s.input.doubleCage = true; }, "有效", "1"},
      {[](DesignSession& s) { s.input.doubleCageShape.reset(); }, "双层槽", ""},
      {[](DesignSession& s) { s.settings.wireKind = WireKind::WaterResistant; }, "漆包线否", "2"},
      {[](DesignSession& s) { s.input.SetText("TxtAl", "3.5"); }, "转子电阻率", "3.5"},
      {[](DesignSession& s) { s.input.SetText("TxtALwai", "9"); }, "转子电阻率", "4.34"},
      {[](DesignSession& s) { s.input.SetText("TxtALwai", "9"); }, "外层导体电阻率", "9"},
      {[](DesignSession& s) { s.input.SetText("Txths0", ""); }, "bs0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    DesignSession s = Designed();
    c.edit(s);
    EXPECT_EQ(RecordFromDesign(s, "7", "").Value(c.column), c.stored);
  }
}

// Every column a record stores from the design windows is a field of the
// design in use: a record differing in any one of them, loaded by 重算,
// leaves fields other than the ones a design was kept with.
TEST_F(DesignTransferTest, EveryStoredColumnBelongsToTheDesignInUse) {
  Open();
  const MotorDesignRecord baseline = RecordFromDesign(Designed(), "", "");
  auto loaded = [&](const MotorDesignRecord& record) {
    DesignSession t;
    InputWindowModel window(t.input);
    UseSheetFolder(t, "target");
    EXPECT_TRUE(LoadRecordIntoDesign(record, window, t).loaded);
    return StoredDesignFields(t);
  };
  const DesignFields same = loaded(baseline);
  for (const RecordColumnInfo& info : kRecordColumns) {
    const std::string column(info.column);
    std::string other = baseline.Value(column) + "9";
    switch (info.kind) {
      case ColumnKind::RecordOwn: continue;
      case ColumnKind::Grade: other = "DW540-50"; break;
      case ColumnKind::DoubleCageTick: other = baseline.Value(column) == "1" ? "0" : "1"; break;
      case ColumnKind::InputCode:
      case ColumnKind::SettingsCode:  // another choice, or the group without one
        other = baseline.Value(column).empty() ? "1" : "";
        break;
      default: break;
    }
    SCOPED_TRACE(column);
    ASSERT_NE(other, baseline.Value(column));
    MotorDesignRecord record = baseline;
    record.SetValue(column, other);
    EXPECT_NE(loaded(record), same);
  }
}

TEST_F(DesignTransferTest, NumberIsTheRecordCountPlusOne) {
  Open();
  DesignSession s = Designed();
  s.state.winding.TurnsPerPhase = 0;  // no design yet: nothing but the message
  const SaveOutcome nothing = SaveDesignToDatabase(s, db);
  EXPECT_EQ(nothing.status, SaveStatus::NoDesign);
  EXPECT_EQ(nothing.message, "当前的输入没有设计结果，请先设计、校算或优化。");
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_FALSE(db.IsAdding());

  s.state.winding.TurnsPerPhase = 1;
  for (const char* expected : {"1", "2", "3", "4", "5"}) {
    const SaveOutcome out = SaveDesignToDatabase(s, db);
    EXPECT_EQ(out.number, expected);
    EXPECT_EQ(out.message, std::string("保存成功，编号为") + expected);
    EXPECT_EQ(db.AbsolutePosition(), db.RecordCount() - 1);  // shown as the last record
  }
  // The same design twice: the same record apart from the number.
  MotorDesignRecord fifth = db.Current();
  ASSERT_TRUE(db.MovePrevious());
  fifth.SetValue("编号", "4");
  EXPECT_TRUE(db.Current() == fifth);

  // Numbers are no key: after deleting record 3 the next save is 5 again.
  ASSERT_TRUE(db.MoveFirst());
  ASSERT_TRUE(db.MoveNext());
  ASSERT_TRUE(db.MoveNext());
  ASSERT_TRUE(db.Delete());
  EXPECT_EQ(SaveDesignToDatabase(s, db).message, "保存成功，编号为5");
  EXPECT_EQ(db.Current().Value("编号"), "5");

  // Records another program stored meanwhile count as well.
  MotorDatabase other;
  other.SetBusyTimeout(0);
  ASSERT_TRUE(other.Open(path_));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(other.AddNew());
    ASSERT_TRUE(other.StoreCurrent());
  }
  EXPECT_EQ(SaveDesignToDatabase(s, db).message, "保存成功，编号为8");
  EXPECT_EQ(db.Current().Value("编号"), "8");
}

// Another program holds the file's write lock while the save starts. The
// save waits for it (the program waits 5 s, BusyTimeout checks that apart):
// released while it waits, the design is stored; held past the limit, the
// save fails and says why.
TEST_F(DesignTransferTest, SaveWaitsForAnotherProgramsLock) {
  DesignSession s = Designed();
  EXPECT_EQ(MotorDatabase().BusyTimeout(), 5000);
  Open();
  ASSERT_EQ(SaveDesignToDatabase(s, db).status, SaveStatus::Saved);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  struct Case {
    const char* name;
    int timeoutMs;
    bool releasedWhileWaiting;
    SaveStatus status;
    std::int32_t recordsAfter;
  };
  const Case cases[] = {
      {"released while waiting", 5000, true, SaveStatus::Saved, 2},
      {"held past the limit", 50, false, SaveStatus::Failed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int waits = 0;
    db.SetBusyTimeout(c.timeoutMs);
    db.SetWaitHandler([&] {
      ++waits;
      if (c.releasedWhileWaiting) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    const SaveOutcome out = SaveDesignToDatabase(s, db);
    if (!sqlite3_get_autocommit(other)) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(out.status, c.status) << out.reason;
    if (c.status == SaveStatus::Failed) {
      EXPECT_EQ(out.message, "保存失败，请与作者联系。");
      EXPECT_NE(out.reason.find("数据库文件被另一个程序锁住"), std::string::npos) << out.reason;
      EXPECT_FALSE(db.IsAdding());
    }
    MotorDatabase check;
    ASSERT_TRUE(check.Open(path_));
    EXPECT_EQ(check.RecordCount(), c.recordsAfter);
  }
  sqlite3_close(other);
}

// Each code of each option group, and both tick states, loaded into the
// design windows and saved from them again: the file gets back the same
// record, apart from number and sheet.
TEST_F(DesignTransferTest, EveryCodeOfEveryGroupIsLoadedAndSavedBack) {
  Open();
  const MotorDesignRecord baseline = RecordFromDesign(Designed(), "", "");
  auto roundTrip = [&](std::string_view column, std::string_view code) {
    SCOPED_TRACE(std::string(column) + " = " + std::string(code));
    MotorDesignRecord record = baseline;
    record.SetValue(column, std::string(code));
    DesignSession t;
    InputWindowModel window(t.input);
    UseSheetFolder(t, "target");
    const LoadOutcome loaded = LoadRecordIntoDesign(record, window, t);
    ASSERT_TRUE(loaded.loaded) << loaded.message;
    t.state.winding.TurnsPerPhase = 1;
    KeepPreparedInput(t);
    KeepDesignInUse(t);
    const SaveOutcome saved = SaveDesignToDatabase(t, db);
    ASSERT_EQ(saved.status, SaveStatus::Saved) << saved.reason;
    ASSERT_TRUE(db.MoveLast());  // read back from the file
    const MotorDesignRecord& stored = db.Current();
    EXPECT_EQ(stored.Value(column), code);
    record.SetValue("编号", stored.Value("编号"));
    record.SetValue("设计计算单", stored.Value("设计计算单"));
    for (std::size_t i = 0; i < kRecordColumnCount; ++i) {
      EXPECT_EQ(stored.ValueAt(i), record.ValueAt(i)) << kRecordColumns[i].column;
    }
  };
  auto eachCode = [&]<class... E>(GroupList<E...>) {
    (
        [&] {
          for (const auto& row : EnumTable<E>::rows) roundTrip(EnumTable<E>::column, row.code);
        }(),
        ...);
  };
  eachCode(GroupList<InsulationClass, CoolingMode, DuctLayout, RotorConstruction, StatorSlotShape,
                     RotorSlotShape, DoubleCageShape, WindingType, WindingConnection, PhaseBelt,
                     WireKind, LaminationPriceBasis, ConductorPriceBasis>{});
  for (const char* tick : {"0", "1"}) roundTrip("有效", tick);
}

TEST_F(DesignTransferTest, DoubleCageDesignIsRecalculatedToTheSameSheetInAFreshProgram) {
  DesignSession s;
  InputWindowModel sourceWindow(s.input);
  testing::FillBaselineMotor(s.input);
  sourceWindow.SetDoubleCage(true);
  UseSheetFolder(s, "source");
  Design(s);
  const std::string sheet = SheetText(s);
  Open();
  ASSERT_EQ(SaveDesignToDatabase(s, db).status, SaveStatus::Saved);
  ASSERT_TRUE(db.Close());

  // A program started afresh: its own store and design windows.
  MotorDatabase store;
  ASSERT_TRUE(store.Open(path_));
  const MotorDesignRecord stored = store.Current();
  EXPECT_EQ(stored.Value("有效"), "1");
  EXPECT_EQ(stored.Value("外层导体电阻率"), "5.4");
  DesignSession t;
  InputWindowModel window(t.input);
  UseSheetFolder(t, "target");
  const LoadOutcome loaded = LoadRecordIntoDesign(stored, window, t);
  ASSERT_TRUE(loaded.loaded) << loaded.message;
  EXPECT_EQ(t.input.Text("TxtALwai"), "5.4");
  Design(t);
  EXPECT_EQ(t.state.winding.TurnsPerPhase, s.state.winding.TurnsPerPhase);
  EXPECT_EQ(SheetText(t), sheet);

  // A record of a file without the column leaves the window's value.
  MotorDesignRecord old = stored;
  old.SetValue("外层导体电阻率", "");
  DesignSession u;
  InputWindowModel uWindow(u.input);
  u.input.SetText("TxtALwai", "6.1");
  ASSERT_TRUE(LoadRecordIntoDesign(old, uWindow, u).loaded);
  EXPECT_EQ(u.input.Text("TxtALwai"), "6.1");
}

TEST_F(DesignTransferTest, FailedSaveSaysSoAndLeavesNoRecord) {
  DesignSession s = Designed();
  MotorDatabase closed;
  SaveOutcome out = SaveDesignToDatabase(s, closed);
  EXPECT_EQ(out.status, SaveStatus::Failed);
  EXPECT_EQ(out.message, "保存失败，请与作者联系。");

  Open();
  ASSERT_EQ(SaveDesignToDatabase(s, db).status, SaveStatus::Saved);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  out = SaveDesignToDatabase(s, db);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(out.status, SaveStatus::Failed);
  EXPECT_EQ(out.message, "保存失败，请与作者联系。");
  EXPECT_NE(out.reason.find("数据库文件被另一个程序锁住"), std::string::npos) << out.reason;
  EXPECT_FALSE(db.IsAdding());  // the started record is dropped, not left to a question
  EXPECT_EQ(db.AbsolutePosition(), 0);
  ASSERT_TRUE(db.Close());
  Open();
  EXPECT_EQ(db.RecordCount(), 1);
}

// A sheet file that is not the program's own (a link to a device standing
// at its name) stores nothing and says which file and why.
TEST_F(DesignTransferTest, AnUnreadableSheetFileStoresNothing) {
  DesignSession s = Designed();
  Open();
  std::filesystem::create_symlink("/dev/zero", dir_ / "sheet" / "sfu.tmp");
  const SaveOutcome out = SaveDesignToDatabase(s, db);
  EXPECT_EQ(out.status, SaveStatus::Failed);
  EXPECT_EQ(out.message, "保存失败，请与作者联系。");
  EXPECT_EQ(out.reason, "无法读取设计计算单文件 sfu.tmp：这是一个符号链接，不是程序自己建立的文件。");
  EXPECT_FALSE(db.IsAdding());
  ASSERT_TRUE(db.Close());
  Open();
  EXPECT_EQ(db.RecordCount(), 0);
}

// The question about the shown record's edits dismissed: the save stops
// without a word, nothing is stored, and the edits stay where they were.
TEST_F(DesignTransferTest, DismissedChangeQuestionStopsTheSave) {
  DesignSession s = Designed();
  Open();
  ASSERT_EQ(SaveDesignToDatabase(s, db).status, SaveStatus::Saved);
  db.SetValue("定子直径", "99");
  db.SetBeforeMove([](MoveReason, bool&, bool& cancel) { cancel = true; });
  const SaveOutcome out = SaveDesignToDatabase(s, db);
  EXPECT_EQ(out.status, SaveStatus::Cancelled);
  EXPECT_TRUE(out.message.empty());
  EXPECT_TRUE(out.reason.empty());
  EXPECT_TRUE(out.editsKept);
  EXPECT_FALSE(db.IsAdding());
  EXPECT_EQ(db.RecordCount(), 1);
  EXPECT_EQ(db.Current().Value("定子直径"), "99");
  EXPECT_TRUE(db.Changed());
  db.SetBeforeMove({});
}

// Each case edits the stored baseline, loads it into fresh design windows
// and checks what the windows' own reactions must not overturn.
TEST_F(DesignTransferTest, StoredValuesWinOverTheWindowsPresets) {
  DesignSession source = Designed();
  const MotorDesignRecord baseline = RecordFromDesign(source, "1", "");
  struct Case {
    std::vector<std::pair<const char*, const char*>> edits;
    std::function<void(const DesignSession&, const InputWindowModel&)> check;
  };
  const Case cases[] = {
      {{{"转子形式", "2"}, {"转子电阻率", "3.1"}},
       [](const DesignSession& t, const InputWindowModel&) {
         EXPECT_EQ(t.input.rotorConstruction, RotorConstruction::CopperBar);
         EXPECT_EQ(t.input.Text("TxtAl"), "3.1");
       }},
      {{{"输出功率", "7500"}, {"机械损耗", "51"}, {"杂耗", "110"}},
       [](const DesignSession& t, const InputWindowModel&) {
         EXPECT_EQ(t.input.Text("TxtPfw"), "51");
         EXPECT_EQ(t.input.Text("TxtZahao"), "110");
       }},
      {{{"起动电流", "95"}, {"绕组连接", "2"}},
       [](const DesignSession& t, const InputWindowModel&) {
         EXPECT_EQ(t.settings.connection, WindingConnection::Delta);
         EXPECT_EQ(t.settings.Text("TxtIst"), "95");
       }},
      {{{"漆包线否", "2"}, {"绕组价按", "1"}},
       [](const DesignSession& t, const InputWindowModel&) {
         EXPECT_EQ(t.settings.wireKind, WireKind::WaterResistant);
         EXPECT_EQ(t.settings.conductorPrice, ConductorPriceBasis::ByWeight);
         EXPECT_TRUE(t.settings.Enabled("TxtJATongZ"));
         EXPECT_FALSE(t.settings.Enabled("TxtJATongL"));
       }},
      {{{"绝缘等级", ""}, {"绕组分布", ""}},
       [](const DesignSession& t, const InputWindowModel&) {
         EXPECT_FALSE(t.input.insulation.has_value());
         EXPECT_FALSE(t.settings.windingType.has_value());
       }},
      {{{"有效", "1"}, {"冲片材料", "DW540-50"}},
       [](const DesignSession& t, const InputWindowModel& window) {
         EXPECT_TRUE(t.input.doubleCage);
         EXPECT_FALSE(window.IsEnabled("FrmZhuanzipan"));
         EXPECT_EQ(t.input.grade, "DW540-50");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edits.front().first);
    MotorDesignRecord record = baseline;
    for (const auto& [column, text] : c.edits) record.SetValue(column, text);
    DesignSession t;
    InputWindowModel window(t.input);
    ASSERT_TRUE(LoadRecordIntoDesign(record, window, t).loaded);
    EXPECT_TRUE(t.settings.loaded);
    c.check(t, window);
  }
}

TEST_F(DesignTransferTest, UnknownGradeCopiesNothingAndSaysWhy) {
  DesignSession source = Designed();
  for (const char* grade : {"", "DR999-50", "dr490-50"}) {
    SCOPED_TRACE(grade);
    MotorDesignRecord record = RecordFromDesign(source, "1", "");
    record.SetValue("冲片材料", grade);
    record.SetValue("电机型号", "Y160M-4");
    DesignSession t;
    InputWindowModel window(t.input);
    const MotorDesignRecord before = RecordFromDesign(t, "", "");
    const LoadOutcome out = LoadRecordIntoDesign(record, window, t);
    EXPECT_FALSE(out.loaded);
    EXPECT_NE(out.message.find(std::string("“") + grade + "”"), std::string::npos) << out.message;
    EXPECT_TRUE(RecordFromDesign(t, "", "") == before);
    EXPECT_FALSE(t.settings.loaded);
  }
}

}  // namespace
}  // namespace merivant
