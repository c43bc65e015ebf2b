// The record store: a whole record back from the file, moves and their
// flags, the move events, find by condition taken literally, delete, and the
// files it refuses.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "database/query_condition.h"
#include "database_fixture.h"

namespace merivant {
namespace {

using testing::DatabaseTest;

// The two sets count distinct names, so 93 in each means no column and no control name repeats; a
// duplicate in kRecordColumns would shrink a set and fail here.
TEST(RecordColumns, NinetyThreeDistinctColumnsBoundToDistinctControls) {
  std::set<std::string_view> columns, controls;
  for (const auto& info : kRecordColumns) {
    columns.insert(info.column);
    controls.insert(info.control);
  }
  EXPECT_EQ(columns.size(), 93u);
  EXPECT_EQ(controls.size(), 93u);
  // Names that do not match their content are part of the format.
  EXPECT_EQ(kRecordColumns[*RecordColumnOfControl("Txths0")].column, "bs0");
  EXPECT_EQ(kRecordColumns[*RecordColumnOfControl("TxtKp1")].column, "kd1suan");
  EXPECT_EQ(kRecordColumns[*RecordColumnOfControl("TxtKd1")].column, "kp1suan");
  // The outer-cage resistivity has a column of its own, the last one.
  EXPECT_EQ(kRecordColumns[*RecordColumnOfControl("TxtAl")].column, "转子电阻率");
  EXPECT_EQ(kRecordColumns[*RecordColumnOfControl("TxtALwai")].column, "外层导体电阻率");
  EXPECT_EQ(kRecordColumns.back().column, "外层导体电阻率");
  // Asking a record for a column name that is not in the table throws std::invalid_argument
  // instead of giving an empty text, so a misspelt column cannot pass unnoticed.
  EXPECT_THROW(MotorDesignRecord().Value("bs3"), std::invalid_argument);
}

// DatabasePathIn appends the fixed file name mUser2.mdb to the folder. It adds a separator only
// when the folder does not already end in one, and either a slash or a backslash counts. An empty
// folder gives the bare, relative name.
TEST(RecordColumns, DatabaseFileBesideTheProgram) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/merivant", "/opt/merivant/mUser2.mdb"},
      {"/opt/merivant/", "/opt/merivant/mUser2.mdb"},
      {"/", "/mUser2.mdb"},
      {"C:\\", "C:\\mUser2.mdb"},
      {"", "mUser2.mdb"},
  };
  for (const auto& [folder, path] : cases) EXPECT_EQ(DatabasePathIn(folder), path) << folder;
}

// Each column gets a different value containing quotes, % and _, so a value written to the wrong
// column or altered by quoting fails the whole-record comparison below.
TEST_F(DatabaseTest, WholeRecordComesBackFromTheFile) {
  MotorDesignRecord record;
  for (std::size_t i = 0; i < kRecordColumnCount; ++i) {
    record.SetValueAt(i, "值" + std::to_string(i) + " \"'%_");
  }
  record.SetValue("注释", "第一行\r\n第二行\n\"引号\" 'x' 100%");
  // A 200000-character text ending in CRLF checks that long values and their line endings survive
  // the file unchanged.
  record.SetValue("设计计算单", std::string(200000, 'x') + "\r\n末行");
  record.SetValue("有效", "1");
  record.SetValue("绝缘等级", "");  // a group without a choice
  Open();
  ASSERT_TRUE(db.AddNew());
  ASSERT_TRUE(db.SetRecord(record));
  ASSERT_TRUE(db.StoreCurrent());
  // The store is closed first so that the second MotorDatabase reads only what reached the file,
  // not anything db still holds.
  ASSERT_TRUE(db.Close());

  MotorDatabase again;
  ASSERT_TRUE(again.Open(path_));
  EXPECT_EQ(again.RecordCount(), 1);
  EXPECT_TRUE(again.Current() == record);
  // A freshly loaded record counts as unedited.
  EXPECT_FALSE(again.Changed());
}

// The step table walks three records. Previous from position 0 succeeds but leaves nothing current
// with Bof set, and a second Previous fails. Next past the last record mirrors this with Eof.
// Previous after passing the end returns to position 2.
TEST_F(DatabaseTest, NavigationFlagsAtTheEnds) {
  Open();
  // An empty table: nothing current, both flags set, no move succeeds.
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_EQ(db.AbsolutePosition(), -1);
  EXPECT_TRUE(db.Bof() && db.Eof());
  EXPECT_FALSE(db.MoveFirst());
  EXPECT_FALSE(db.MoveNext());
  EXPECT_FALSE(db.MovePrevious());
  EXPECT_FALSE(db.MoveLast());
  // SetValue fails when nothing is current, as on an empty table.
  EXPECT_FALSE(db.SetValue("编号", "9"));  // no record to edit

  AddNumbered(3);
  enum Op { First, Prev, Next, Last };
  struct Step {
    Op op;
    bool ok;
    int position;  // -1 for none current
    bool bof, eof;
  };
  const Step steps[] = {
      {First, true, 0, false, false}, {Prev, true, -1, true, false},  // passes the beginning
      {Prev, false, -1, true, false}, {Next, true, 0, false, false},
      {Last, true, 2, false, false},  {Next, true, -1, false, true},  // passes the end
      {Next, false, -1, false, true}, {Prev, true, 2, false, false},
  };
  for (const auto& s : steps) {
    // The step's index in the table tells which step failed.
    SCOPED_TRACE(static_cast<int>(&s - steps));
    StoreResult r = s.op == First  ? db.MoveFirst()
                    : s.op == Prev ? db.MovePrevious()
                    : s.op == Next ? db.MoveNext()
                                   : db.MoveLast();
    EXPECT_EQ(r.ok, s.ok) << r.error;
    EXPECT_EQ(db.AbsolutePosition(), s.position);
    EXPECT_EQ(db.Bof(), s.bof);
    EXPECT_EQ(db.Eof(), s.eof);
    if (s.position >= 0) {
      // Records made by AddNumbered show a number one above their position: position 0 shows "1".
      EXPECT_EQ(Shown(), std::to_string(s.position + 1));
    }
  }
}

TEST_F(DatabaseTest, OpeningShowsTheFirstRecordInTableOrder) {
  Open();
  for (const char* type : {"Z", "A", "M"}) Add({{"电机型号", type}});
  ASSERT_TRUE(db.Close());
  int afterMoves = 0;
  // The after-move handler is set before reopening, so the count shows that opening moves to the
  // first record exactly once.
  db.SetAfterMove([&] { ++afterMoves; });
  Open();
  EXPECT_EQ(afterMoves, 1);
  EXPECT_EQ(db.AbsolutePosition(), 0);
  std::string order = Shown("电机型号");
  while (db.MoveNext() && !db.Eof()) order += Shown("电机型号");
  EXPECT_EQ(order, "ZAM");  // the order records were added, not sorted
}

// The before-move event decides what happens to edits and to a new record.
TEST_F(DatabaseTest, BeforeMoveKeepsOrDropsTheEdits) {
  // Case by case: an edit dropped leaves record 1 empty; an edit kept writes 21 to it; a dropped
  // new record keeps the count at 2; a kept new record is stored as a third record while record 1
  // stays empty.
  Open();
  AddNumbered(2);
  ASSERT_TRUE(db.MoveFirst());
  struct Case {
    bool adding;  // a new record instead of an edit of record 1
    bool keep;
    int count;           // records afterwards
    const char* stored;  // 定子直径 of record 1 afterwards
  };
  const Case cases[] = {
      {false, false, 2, ""}, {false, true, 2, "21"}, {true, false, 2, ""}, {true, true, 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.adding) + std::to_string(c.keep));
    std::vector<std::pair<MoveReason, bool>> seen;
    // The handler gets the move reason and a changed flag it may clear to drop the edits; the
    // third argument is the cancel flag.
    db.SetBeforeMove([&](MoveReason reason, bool& changed, bool&) {
      seen.emplace_back(reason, changed);
      if (!c.keep) changed = false;
    });
    if (c.adding) {
      ASSERT_TRUE(db.AddNew());
    }
    db.SetValue("定子直径", "21");
    EXPECT_TRUE(db.Changed());
    ASSERT_TRUE(db.MoveLast());
    ASSERT_FALSE(seen.empty());
    // The event reports the edits as changed before the handler decides, whether they belong to a
    // new record or to record 1.
    EXPECT_EQ(seen.back(), std::make_pair(MoveReason::MoveLast, true));
    EXPECT_EQ(db.RecordCount(), c.count);
    // The handler is removed and record 1 is reset and stored, so each case starts from an empty
    // 定子直径.
    db.SetBeforeMove({});
    ASSERT_TRUE(db.MoveFirst());
    EXPECT_EQ(Shown("定子直径"), c.stored);
    db.SetValue("定子直径", "");
    ASSERT_TRUE(db.StoreCurrent());
  }
}

// A handler that cancels keeps the record current, edits and all: nothing
// moves, nothing is written or dropped, and there is nothing to tell.
TEST_F(DatabaseTest, BeforeMoveCanKeepTheRecordCurrent) {
  // Every operation that leaves the current record goes through the before-move event, including
  // AddNew, Delete and Close, so each must honour a cancel.
  Open();
  AddNumbered(3);
  struct Case {
    const char* name;
    StoreResult (*leave)(MotorDatabase&);
  };
  const Case cases[] = {
      {"first", [](MotorDatabase& d) { return d.MoveFirst(); }},
      {"previous", [](MotorDatabase& d) { return d.MovePrevious(); }},
      {"next", [](MotorDatabase& d) { return d.MoveNext(); }},
      {"last", [](MotorDatabase& d) { return d.MoveLast(); }},
      {"add", [](MotorDatabase& d) { return d.AddNew(); }},
      {"delete", [](MotorDatabase& d) { return d.Delete(); }},
      {"close", [](MotorDatabase& d) { return d.Close(); }},
  };
  for (const bool adding : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (adding ? " while adding" : ""));
      // While adding, no stored record is current, so there is nothing for Delete to remove.
      if (adding && std::string(c.name) == "delete") continue;  // nothing stored to delete
      db.SetBeforeMove({});
      ASSERT_TRUE(db.MoveFirst());
      ASSERT_TRUE(db.MoveNext());
      if (adding) {
        ASSERT_TRUE(db.AddNew());
      }
      db.SetValue("定子直径", "21");
      db.SetBeforeMove([](MoveReason, bool&, bool& cancel) { cancel = true; });
      const StoreResult left = c.leave(db);
      EXPECT_FALSE(left.ok);
      EXPECT_TRUE(left.cancelled);
      // fromFile false marks the failure as coming from the handler, not from the file.
      EXPECT_FALSE(left.fromFile);
      EXPECT_TRUE(db.IsOpen());
      EXPECT_EQ(db.IsAdding(), adding);
      // A new record has no position until it is stored, hence -1; otherwise the second record, at
      // position 1, stays current.
      EXPECT_EQ(db.AbsolutePosition(), adding ? -1 : 1);
      EXPECT_EQ(Shown("定子直径"), "21");
      EXPECT_TRUE(db.Changed());
      EXPECT_EQ(db.RecordCount(), 3);
      // Dropped on purpose, the edits never reached the file.
      db.SetBeforeMove([](MoveReason, bool& changed, bool&) { changed = false; });
      ASSERT_TRUE(db.MoveFirst());
      ASSERT_TRUE(db.MoveNext());
      EXPECT_EQ(Shown(), "2");
      EXPECT_EQ(Shown("定子直径"), "");
    }
  }
  db.SetBeforeMove({});
  EXPECT_EQ(db.RecordCount(), 3);
}

// StoreCurrent writes in place, so no before-move event fires and the position stays 0. A new
// record gets no position and is not counted until it is stored, and then it lands at the end,
// position 3.
TEST_F(DatabaseTest, StoringEditsRaisesNoEventAndAddedRecordBecomesLast) {
  Open();
  AddNumbered(3);
  ASSERT_TRUE(db.MoveFirst());
  int events = 0;
  db.SetBeforeMove([&](MoveReason, bool&, bool&) { ++events; });
  db.SetValue("定子直径", "21");
  ASSERT_TRUE(db.StoreCurrent());
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(db.Changed());
  EXPECT_EQ(db.AbsolutePosition(), 0);

  ASSERT_TRUE(db.AddNew());
  EXPECT_TRUE(db.IsAdding());
  EXPECT_EQ(db.AbsolutePosition(), -1);
  EXPECT_EQ(db.RecordCount(), 3);  // not stored yet
  db.SetValue("编号", "4");
  ASSERT_TRUE(db.StoreCurrent());
  EXPECT_EQ(db.RecordCount(), 4);
  EXPECT_EQ(db.AbsolutePosition(), 3);

  // A dropped new record brings back the record shown before it.
  ASSERT_TRUE(db.MoveFirst());
  ASSERT_TRUE(db.AddNew());
  db.SetValue("编号", "x");
  // Discarding a new record returns to record 1, which still shows the 21 stored at the start of
  // this test.
  db.DiscardChanges();
  EXPECT_EQ(db.AbsolutePosition(), 0);
  EXPECT_EQ(Shown("定子直径"), "21");
  EXPECT_EQ(db.RecordCount(), 4);
}

// Starting from records 1 to 5: deleting position 1 and moving next shows 3, leaving 1, 3, 4, 5.
// Deleting position 0 and moving previous passes the beginning, leaving 3, 4, 5. Deleting position
// 2 and moving next passes the end, leaving 3 and 4.
TEST_F(DatabaseTest, DeleteLeavesAGapBetweenTheNeighbours) {
  Open();
  AddNumbered(5);
  struct Case {
    int deleteAt;  // position of the record deleted
    bool next;     // then move next (else previous)
    const char* shown;
  };
  // Each case deletes from the records left by the one before.
  const Case cases[] = {{1, true, "3"}, {0, false, ""}, {2, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleteAt);
    ASSERT_TRUE(db.MoveFirst());
    for (int i = 0; i < c.deleteAt; ++i) ASSERT_TRUE(db.MoveNext());
    const int before = db.RecordCount();
    ASSERT_TRUE(db.Delete());
    EXPECT_EQ(db.RecordCount(), before - 1);
    // After a delete nothing is current, so a second Delete fails until a move makes a record
    // current.
    EXPECT_EQ(db.AbsolutePosition(), -1);
    EXPECT_FALSE(db.Delete());  // nothing current
    ASSERT_TRUE(c.next ? db.MoveNext() : db.MovePrevious());
    // A move that passes either end leaves no record to show, so the case expects an empty text.
    EXPECT_EQ(db.AbsolutePosition() >= 0 ? Shown() : "", c.shown);
  }
  // Records 3 and 4 remain; deleting both leaves an empty table.
  ASSERT_TRUE(db.MoveFirst());
  EXPECT_EQ(Shown(), "3");
  ASSERT_TRUE(db.Delete());
  ASSERT_TRUE(db.MoveLast());
  EXPECT_EQ(Shown(), "4");
  ASSERT_TRUE(db.Delete());
  EXPECT_EQ(db.RecordCount(), 0);
  EXPECT_FALSE(db.MoveLast());
  EXPECT_TRUE(db.Bof() && db.Eof());
}

// The typed text is data, never part of the query.
TEST_F(DatabaseTest, FindTakesTheTextLiterally) {
  Open();
  const char* types[] = {"Y132S-4", "Y'132\"S", "50%", "5_0", "'; DROP TABLE \"用户数据\"; --",
                         "y132s-4", "Y132S-42", ""};
  for (const char* type : types) Add({{"电机型号", type}, {"电机极数", "4"}});
  struct Case {
    std::vector<FindCondition> condition;
    FindDirection direction;
    const char* found;  // number of the record found, nullptr for no match
  };
  const Case cases[] = {
      {{{"电机型号", "Y132S-4"}}, FindDirection::First, "1"},
      {{{"电机型号", "Y132S-4"}}, FindDirection::Last, "6"},  // Latin letters ignore case
      {{{"电机型号", "Y'132\"S"}}, FindDirection::First, "2"},
      {{{"电机型号", "50%"}}, FindDirection::First, "3"},
      {{{"电机型号", "5%"}}, FindDirection::First, nullptr},   // % is no wildcard
      {{{"电机型号", "5_0"}}, FindDirection::Last, "4"},
      {{{"电机型号", "500"}}, FindDirection::First, nullptr},  // nor is _
      {{{"电机型号", types[4]}}, FindDirection::First, "5"},
      {{{"电机型号", "' OR '1'='1"}}, FindDirection::First, nullptr},
      {{{"电机型号", "Y132S"}}, FindDirection::First, nullptr},  // whole text only
      {{{"电机型号", ""}}, FindDirection::First, "8"},
      {{{"电机型号", "Y132S-4"}, {"电机极数", "4"}}, FindDirection::Last, "6"},
      {{{"电机型号", "Y132S-4"}, {"电机极数", "4.0"}}, FindDirection::First, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition[0].text);
    // Each case starts from record 8, whose type is empty. A no-match therefore still shows "8",
    // and the search for an empty type finds that same record.
    ASSERT_TRUE(db.MoveLast());
    ASSERT_TRUE(db.Find(c.direction, c.condition));
    EXPECT_EQ(db.NoMatch(), c.found == nullptr);
    EXPECT_EQ(Shown(), c.found ? c.found : "8");  // no match: the record stays
  }
  EXPECT_EQ(db.RecordCount(), 8);
  // An unknown column name makes Find itself fail, unlike a search that simply has no match.
  EXPECT_FALSE(db.Find(FindDirection::First, {{"电机型号 OR 1", "x"}}));  // no such column
}

// From record 1, Next finds 3, then 4, then nothing, because record 5 is 7500. Previous from 4
// finds 3, then 1, then nothing.
TEST_F(DatabaseTest, FindNextAndPreviousSearchFromTheCurrentRecord) {
  Open();
  for (const char* power : {"5500", "7500", "5500", "5500", "7500"}) Add({{"输出功率", power}});
  const std::vector<FindCondition> power5500{{"输出功率", "5500"}};
  struct Step {
    FindDirection direction;
    const char* found;  // nullptr: no match, the record stays
    const char* shown;
  };
  const Step steps[] = {
      {FindDirection::Next, "3", "3"},     {FindDirection::Next, "4", "4"},
      {FindDirection::Next, nullptr, "4"}, {FindDirection::Previous, "3", "3"},
      {FindDirection::Previous, "1", "1"}, {FindDirection::Previous, nullptr, "1"},
  };
  ASSERT_TRUE(db.MoveFirst());
  for (const auto& s : steps) {
    SCOPED_TRACE(static_cast<int>(&s - steps));
    ASSERT_TRUE(db.Find(s.direction, power5500));
    EXPECT_EQ(db.NoMatch(), s.found == nullptr);
    EXPECT_EQ(Shown(), s.shown);
  }
}

// Only ticked rows enter the condition, in row order, each with its own column: row 2 gives 输出功率
// and row 6 gives 电机极数.
TEST_F(DatabaseTest, QueryRowsFormTheConditionAndANoMatchReturnsToTheMark) {
  auto rows = InitialQueryRows();
  EXPECT_TRUE(rows[2].ticked && rows[6].ticked);
  EXPECT_EQ(rows[0].ticked + rows[1].ticked + rows[3].ticked + rows[4].ticked + rows[5].ticked, 0);
  rows[2].text = "5500";
  rows[6].text = "4";
  rows[1].text = "unticked rows do not count";
  const auto condition = QueryCondition(rows);
  ASSERT_EQ(condition.size(), 2u);
  EXPECT_EQ(condition[0].column, "输出功率");
  EXPECT_EQ(condition[0].text, "5500");
  EXPECT_EQ(condition[1].column, "电机极数");

  MotorDatabase closed;
  // A database that was never opened gives Failed rather than NoMatch.
  EXPECT_EQ(FindByConditions(closed, FindDirection::First, rows).status, QueryStatus::Failed);

  Open();
  Add({{"输出功率", "5500"}, {"电机极数", "4"}});
  Add({{"输出功率", "5500"}, {"电机极数", "2"}});
  Add({{"输出功率", "5500"}, {"电机极数", "4"}});
  std::vector<MoveReason> reasons;
  db.SetBeforeMove([&](MoveReason reason, bool&, bool&) { reasons.push_back(reason); });
  ASSERT_TRUE(db.MoveFirst());
  EXPECT_EQ(FindByConditions(db, FindDirection::Next, rows).status, QueryStatus::Found);
  EXPECT_EQ(Shown(), "3");
  reasons.clear();
  const QueryOutcome none = FindByConditions(db, FindDirection::Next, rows);
  EXPECT_EQ(none.status, QueryStatus::NoMatch);
  EXPECT_EQ(none.message, "没有符合的数据!");
  EXPECT_EQ(Shown(), "3");
  // A no-match still raises two events: the find moves away, and the move back to the bookmarked
  // record 3 follows.
  EXPECT_EQ(reasons, (std::vector{MoveReason::Find, MoveReason::Bookmark}));

  for (auto& row : rows) row.ticked = false;
  // With no row ticked, FindByConditions returns NothingTicked.
  EXPECT_EQ(FindByConditions(db, FindDirection::First, rows).status, QueryStatus::NothingTicked);
}

TEST_F(DatabaseTest, DeliveredEmptyDatabaseTakesDesigns) {
  // The file the build made: exactly the record's columns, each declared as text.
  const std::string copy = (dir_ / "delivered.mdb").string();
  // MERIVANT_EMPTY_DATABASE is the path of the empty file the build produced. It is copied so the
  // test never changes it.
  ASSERT_TRUE(std::filesystem::copy_file(MERIVANT_EMPTY_DATABASE, copy));
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT name, type FROM pragma_table_info('用户数据')", -1, &st, nullptr);
    std::vector<std::string> names;
    while (sqlite3_step(st) == SQLITE_ROW) {
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "TEXT");
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    std::vector<std::string> expected;
    for (const auto& info : kRecordColumns) expected.emplace_back(info.column);
    EXPECT_EQ(names, expected);
  }
  MotorDatabase store;
  ASSERT_TRUE(store.Open(copy));
  EXPECT_EQ(store.RecordCount(), 0);
  ASSERT_TRUE(store.AddNew());
  store.SetValue("编号", "1");
  EXPECT_TRUE(store.StoreCurrent());
  EXPECT_EQ(store.RecordCount(), 1);
}

TEST_F(DatabaseTest, FilesThatCannotServeAreRefusedAndNeverCreated) {
  auto writeFile = [&](const char* name, const char* bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  };
  auto sqlFile = [&](const char* name, const char* sql) {
    const std::string path = (dir_ / name).string();
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
  };
  // The folder "none" does not exist; the check after the loop proves Open did not create the
  // file.
  const std::string missing = (dir_ / "none" / "mUser2.mdb").string();
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {missing, "没有找到数据库文件"},
      {writeFile("text.mdb", "not a database at all, just text\r\n"), "不是设计数据库"},
      {sqlFile("other.mdb", "CREATE TABLE other (a TEXT)"), "没有“用户数据”表"},
      {sqlFile("short.mdb", "CREATE TABLE \"用户数据\" (\"编号\" TEXT)"), "缺少“电机型号”列"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    MotorDatabase store;
    const StoreResult r = store.Open(c.path);
    EXPECT_FALSE(r.ok);
    // Each refusal is told apart by its message: a missing file, a file that is not SQLite, a
    // missing 用户数据 table, and a table lacking the 电机型号 column.
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.AddNew());
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(CreateEmptyDatabase(path_));  // an existing file is never replaced
}

TEST_F(DatabaseTest, LockedFileFailsAndKeepsTheEdits) {
  Open();
  AddNumbered(1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // An exclusive transaction on a second connection locks the file against db's writes until the
  // rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  int waits = 0;
  db.SetWaitHandler([&] { ++waits; });
  // With a 100 ms busy timeout the store waits, calls the wait handler, then gives up.
  db.SetBusyTimeout(100);
  db.SetValue("定子直径", "21");
  StoreResult stored = db.StoreCurrent();
  EXPECT_EQ(waits, 1);  // the window is told once that the store waits
  EXPECT_FALSE(stored.ok);
  EXPECT_NE(stored.error.find("数据库文件被另一个程序锁住"), std::string::npos) << stored.error;
  // fromFile marks a failure coming from the file, and the edit stays in the record, unsaved.
  EXPECT_TRUE(stored.fromFile);
  EXPECT_TRUE(db.Changed());
  EXPECT_EQ(Shown("定子直径"), "21");
  // A move keeps the edit, which cannot be written: the move fails in place.
  EXPECT_FALSE(db.MoveLast());
  EXPECT_EQ(db.AbsolutePosition(), 0);
  EXPECT_TRUE(db.Changed());
  MotorDatabase second;
  second.SetBusyTimeout(0);
  // With no timeout, even opening the locked file fails.
  EXPECT_FALSE(second.Open(path_));

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  waits = 0;
  ASSERT_TRUE(db.StoreCurrent());
  EXPECT_EQ(waits, 0);  // a free file is written without waiting
  ASSERT_TRUE(db.Close());
  Open();
  // Reopening shows that the retried store reached the file.
  EXPECT_EQ(Shown("定子直径"), "21");
}

}  // namespace
}  // namespace merivant
