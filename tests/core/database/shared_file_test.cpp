// The design database as a shared file: another program adding and deleting
// records meanwhile, writers killed halfway through a save, read-only files
// and folders, files made before the outer-cage resistivity was stored, and
// tables another program wrote with numbers in them.

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/query_condition.h"
#include "database_fixture.h"
#include "ordinary_user.h"

namespace merivant {
namespace {

using testing::AsOrdinaryUser;
using testing::DatabaseTest;

// Every row of the table, each as its columns' texts in record order
// (a column the file lacks reads as empty).
std::vector<std::vector<std::string>> RawRows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(raw, "SELECT * FROM \"用户数据\" ORDER BY rowid", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const auto* text = sqlite3_column_text(st, i);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  sqlite3_close(raw);
  return rows;
}

// The first column of the first row a statement gives.
std::string Ask(const std::string& path, const char* sql) {
  sqlite3* raw = nullptr;
  sqlite3_open(path.c_str(), &raw);
  sqlite3_busy_timeout(raw, 1000);
  sqlite3_stmt* st = nullptr;
  std::string result = "<no answer>";
  sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
  if (st && sqlite3_step(st) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(raw);
  return result;
}

// A write the file refused, saying why in words that contain `words`.
void ExpectRefused(const StoreResult& result, std::string_view words) {
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.fromFile);
  EXPECT_NE(result.error.find(words), std::string::npos) << result.error;
}

TEST_F(DatabaseTest, RecordsAnotherProgramAddsOrDeletesAreFollowed) {
  Open();
  AddNumbered(4);
  ASSERT_TRUE(db.MoveFirst());
  MotorDatabase other;
  other.SetBusyTimeout(0);
  ASSERT_TRUE(other.Open(path_));
  auto otherDeletes = [&](const char* number) {
    ASSERT_TRUE(other.Find(FindDirection::First, {{"编号", number}}));
    ASSERT_FALSE(other.NoMatch()) << number;
    ASSERT_TRUE(other.Delete());
  };
  auto otherAdds = [&](const char* number) {
    ASSERT_TRUE(other.AddNew());
    other.SetValue("编号", number);
    ASSERT_TRUE(other.StoreCurrent());
  };

  // Record 2 goes and 5, 6 come while record 1 is shown.
  otherDeletes("2");
  otherAdds("5");
  otherAdds("6");
  ASSERT_TRUE(db.MoveNext());
  EXPECT_EQ(Shown(), "3");  // the deleted record is passed over
  EXPECT_EQ(db.RecordCount(), 5);
  EXPECT_EQ(db.AbsolutePosition(), 1);
  ASSERT_TRUE(db.MoveLast());
  EXPECT_EQ(Shown(), "6");  // 最后 reaches what the other program added

  // The shown record deleted elsewhere: the moves go to its neighbours.
  ASSERT_TRUE(db.MovePrevious());
  EXPECT_EQ(Shown(), "5");
  otherDeletes("5");
  ASSERT_TRUE(db.MoveNext());
  EXPECT_EQ(Shown(), "6");
  otherDeletes("6");
  ASSERT_TRUE(db.MovePrevious());
  EXPECT_EQ(Shown(), "4");

  // An edit of a record deleted elsewhere cannot be stored, and says why.
  otherDeletes("4");
  db.SetValue("定子直径", "21");
  ExpectRefused(db.StoreCurrent(), "已被另一个程序删除");
  EXPECT_EQ(Shown("定子直径"), "21");  // the edit stays in the buffer
  db.DiscardChanges();

  // The count a new record is numbered from is the file's at that moment.
  otherAdds("7");
  otherAdds("8");
  ASSERT_TRUE(db.AddNew());
  EXPECT_EQ(db.RecordCount(), 4);  // 1, 3, 7, 8
  db.DiscardChanges();
  // A mark of a record gone meanwhile cannot be returned to.
  ASSERT_TRUE(db.MoveLast());
  const auto mark = db.Mark();
  ASSERT_TRUE(mark);
  otherDeletes("8");
  ASSERT_TRUE(db.MoveFirst());
  const StoreResult back = db.GoToMark(*mark);
  EXPECT_FALSE(back.ok);
  EXPECT_TRUE(back.fromFile);
  EXPECT_EQ(Shown(), "1");
}

// A record another program changed, or deleted and replaced by a new one
// under the same place in the file, is neither overwritten nor deleted by
// this program's stale view of it: the write fails and says why.
TEST_F(DatabaseTest, RecordChangedOrReplacedElsewhereIsNotOverwrittenUnseen) {
  MotorDatabase other;
  other.SetBusyTimeout(0);
  struct Case {
    const char* name;
    std::function<void()> elsewhere;  // with both programs on record 2, the last
    const char* otherNumber;          // what record 2 of the file holds afterwards
    const char* otherD1;
  };
  const Case cases[] = {
      {"changed", [&] { other.SetValue("定子直径", "30"); ASSERT_TRUE(other.StoreCurrent()); }, "2", "30"},
      {"deleted and replaced", [&] {
         ASSERT_TRUE(other.Delete());
         ASSERT_TRUE(other.AddNew());  // the file gives it the place the deleted one had
         other.SetValue("编号", "9");
         other.SetValue("定子直径", "30");
         ASSERT_TRUE(other.StoreCurrent());
       }, "9", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path_);
    ASSERT_TRUE(CreateEmptyDatabase(path_));
    Open();
    AddNumbered(2);
    ASSERT_TRUE(other.Open(path_));
    ASSERT_TRUE(other.MoveLast());
    ASSERT_TRUE(db.MoveLast());
    c.elsewhere();
    ASSERT_EQ(RawRows(path_).size(), 2u);

    db.SetValue("转子内径", "5");
    ExpectRefused(db.StoreCurrent(), "已被另一个程序修改");
    EXPECT_EQ(Shown("转子内径"), "5");  // the edit stays in the buffer
    db.DiscardChanges();
    ExpectRefused(db.Delete(), "已被另一个程序修改");

    const auto rows = RawRows(path_);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][*RecordColumnIndex("编号")], c.otherNumber);
    EXPECT_EQ(rows[1][*RecordColumnIndex("定子直径")], c.otherD1);
    EXPECT_EQ(rows[1][*RecordColumnIndex("转子内径")], "");
    // Shown again, the record is what the other program left, and takes edits.
    ASSERT_TRUE(db.MoveFirst());
    ASSERT_TRUE(db.MoveLast());
    EXPECT_EQ(Shown(), c.otherNumber);
    db.SetValue("转子内径", "5");
    EXPECT_TRUE(db.StoreCurrent());
    EXPECT_EQ(RawRows(path_)[1][*RecordColumnIndex("定子直径")], c.otherD1);
    EXPECT_TRUE(other.Close());
    EXPECT_TRUE(db.Close());
  }
}

// Each column holds the writer's token; the sheet holds it followed by a long
// filler, so that a record takes several pages of the file.
MotorDesignRecord Uniform(const std::string& token) {
  MotorDesignRecord record;
  for (std::size_t i = 0; i < kRecordColumnCount; ++i) record.SetValueAt(i, token);
  record.SetValue("设计计算单", token + std::string(30000, '#'));
  return record;
}

// The writer's file engine, wrapped so that the writer kills itself right
// after the n-th page it writes into the database file: in the middle of a
// commit (or of the recovery of the one killed before), part of its pages in
// the file and its journal behind.
namespace kill_mid_write {

sqlite3_vfs* engine = nullptr;
sqlite3_vfs wrapped;
sqlite3_io_methods fileMethods;
int (*pageWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
int pagesLeft = 0;

int WriteThenMaybeDie(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  const int rc = pageWrite(file, data, amount, offset);
  if (--pagesLeft == 0) raise(SIGKILL);
  return rc;
}

int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = engine->xOpen(engine, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
    fileMethods = *file->pMethods;
    pageWrite = fileMethods.xWrite;
    fileMethods.xWrite = &WriteThenMaybeDie;
    file->pMethods = &fileMethods;
  }
  return rc;
}

// In the child only: every file opened from now on goes through the wrapper.
void DieAfterPages(int pages) {
  engine = sqlite3_vfs_find(nullptr);
  wrapped = *engine;
  wrapped.zName = "kill-mid-write";
  wrapped.xOpen = &OpenFile;
  pagesLeft = pages;
  sqlite3_vfs_register(&wrapped, 1);
}

}  // namespace kill_mid_write

[[noreturn]] void WriteUntilKilled(const std::string& path, int writer, int pages) {
  kill_mid_write::DieAfterPages(pages);
  MotorDatabase store;
  if (!store.Open(path)) _exit(2);
  for (int n = 0; n < 100; ++n) {
    const MotorDesignRecord record = Uniform(std::to_string(writer) + "-" + std::to_string(n));
    // Adds and changes by turns: neither may be seen half done.
    if (n % 2 == 0 || !store.HasCurrent()) {
      if (!store.AddNew()) _exit(3);
    }
    if (!store.SetRecord(record) || !store.StoreCurrent()) _exit(4);
  }
  _exit(5);  // never killed
}

TEST_F(DatabaseTest, WritersKilledHalfwayLeaveTheFileWholeAndNoRecordInPart) {
  // A record takes about ten pages; the kills fall on different pages of
  // the first, second, ... write of each writer.
  constexpr int kWriters = 12;
  for (int writer = 0; writer < kWriters; ++writer) {
    SCOPED_TRACE(writer);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteUntilKilled(path_, writer, 1 + 4 * writer);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended by itself: " << WEXITSTATUS(status);
    EXPECT_TRUE(std::filesystem::exists(path_ + "-journal")) << "killed after the write";
  }
  EXPECT_EQ(Ask(path_, "PRAGMA integrity_check"), "ok");
  const auto rows = RawRows(path_);
  ASSERT_FALSE(rows.empty());
  const std::size_t sheet = *RecordColumnIndex("设计计算单");
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), kRecordColumnCount);
    const std::string& token = row[0];
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i], i == sheet ? token + std::string(30000, '#') : token)
          << "column " << kRecordColumns[i].column << " of record " << token;
    }
  }
  Open();
  EXPECT_EQ(db.RecordCount(), static_cast<std::int32_t>(rows.size()));
}

TEST_F(DatabaseTest, ReadOnlyFileOrFolderIsBrowsedAndEveryWriteRefused) {
  struct Case {
    const char* folder;
    mode_t fileMode, folderMode;
    std::string_view notice;
  };
  const Case cases[] = {
      {"file", 0444, 0755, kReadOnlyFileNotice},
      {"folder", 0666, 0555, kReadOnlyFolderNotice},
  };
  chmod(dir_.c_str(), 0755);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = dir_ / c.folder;
    std::filesystem::create_directories(folder);
    const std::string path = DatabasePathIn(folder.string());
    ASSERT_TRUE(CreateEmptyDatabase(path));
    {
      MotorDatabase seed;
      ASSERT_TRUE(seed.Open(path));
      for (const char* number : {"1", "2"}) {
        ASSERT_TRUE(seed.AddNew());
        seed.SetValue("编号", number);
        ASSERT_TRUE(seed.StoreCurrent());
      }
    }
    chmod(path.c_str(), c.fileMode);
    chmod(folder.c_str(), c.folderMode);
    {
      AsOrdinaryUser ordinary;
      MotorDatabase store;
      store.SetBusyTimeout(0);
      ASSERT_TRUE(store.Open(path));
      EXPECT_TRUE(store.ReadOnly());
      EXPECT_EQ(store.ReadOnlyNotice(), c.notice);
      // Browsing and finding work.
      EXPECT_EQ(store.RecordCount(), 2);
      ASSERT_TRUE(store.MoveNext());
      EXPECT_EQ(store.Current().Value("编号"), "2");
      ASSERT_TRUE(store.Find(FindDirection::First, {{"编号", "1"}}));
      EXPECT_EQ(store.Current().Value("编号"), "1");
      // Every write is refused with the notice, the edits kept.
      auto refused = [&](const StoreResult& r, const char* what) {
        EXPECT_FALSE(r.ok) << what;
        EXPECT_TRUE(r.fromFile) << what;
        EXPECT_EQ(r.error, c.notice) << what;
      };
      refused(store.AddNew(), "add");
      refused(store.Delete(), "delete");
      store.SetValue("定子直径", "21");
      refused(store.StoreCurrent(), "store");
      refused(store.MoveLast(), "a move that keeps the edit");
      EXPECT_EQ(store.Current().Value("定子直径"), "21");
      EXPECT_EQ(store.Current().Value("编号"), "1");
      store.DiscardChanges();
      EXPECT_TRUE(store.MoveLast());
      EXPECT_TRUE(store.Close());
    }
    chmod(folder.c_str(), 0755);
    chmod(path.c_str(), 0644);
    const auto rows = RawRows(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][*RecordColumnIndex("定子直径")], "");
    EXPECT_EQ(Ask(path, "PRAGMA integrity_check"), "ok");
  }
}

TEST_F(DatabaseTest, FolderMadeReadOnlyAfterOpeningRefusesWritesInChinese) {
  chmod(dir_.c_str(), 0755);
  const std::filesystem::path folder = dir_ / "shared";
  std::filesystem::create_directories(folder);
  const std::string path = DatabasePathIn(folder.string());
  ASSERT_TRUE(CreateEmptyDatabase(path));
  chmod(folder.c_str(), 0777);
  chmod(path.c_str(), 0666);
  {
    MotorDatabase store;
    auto ordinary = std::make_optional<AsOrdinaryUser>();
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.ReadOnly());
    ASSERT_TRUE(store.AddNew());
    store.SetValue("编号", "1");
    ASSERT_TRUE(store.StoreCurrent());
    // The folder's owner takes its write right away: no journal can be made.
    ordinary.reset();
    chmod(folder.c_str(), 0555);
    ordinary.emplace();
    const StoreResult deleted = store.Delete();
    ordinary.reset();
    chmod(folder.c_str(), 0777);
    EXPECT_FALSE(deleted.ok);
    EXPECT_TRUE(deleted.fromFile);
    EXPECT_EQ(deleted.error, "无法删除记录：没有写入权限（不能在数据库所在的文件夹中建立日志文件）。");
    EXPECT_EQ(store.Current().Value("编号"), "1");
    EXPECT_EQ(store.AbsolutePosition(), 0);
  }
  EXPECT_EQ(RawRows(path).size(), 1u);
}

// A file another program made, in a folder of its own: the record's columns
// each declared as `declare` gives (nullopt leaves it out), then `rows`.
std::string ForeignFile(const std::filesystem::path& folder,
                        const std::function<std::optional<std::string>(std::string_view)>& declare,
                        const std::string& rows) {
  std::filesystem::create_directories(folder);
  const std::string path = DatabasePathIn(folder.string());
  std::string columns;
  for (const auto& info : kRecordColumns) {
    const auto type = declare(info.column);
    if (!type) continue;
    columns += (columns.empty() ? "\"" : ", \"") + std::string(info.column) + "\" " + *type;
  }
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const std::string sql = "CREATE TABLE \"用户数据\" (" + columns + "); INSERT INTO \"用户数据\" " + rows;
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(raw);
  return path;
}

TEST_F(DatabaseTest, FileWithoutTheOuterResistivityColumnReadsItEmptyUntilStored) {
  // A file as it was before the outer-cage resistivity had a column.
  const std::string path = ForeignFile(
      dir_ / "old",
      [](std::string_view column) -> std::optional<std::string> {
        if (column == kOuterResistivityColumn) return std::nullopt;
        return "TEXT";
      },
      "(\"编号\", \"转子电阻率\") VALUES ('1', '4.34'), ('2', '2.17')");

  MotorDatabase store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.Current().Value("转子电阻率"), "4.34");
  EXPECT_EQ(store.Current().Value("外层导体电阻率"), "");
  ASSERT_TRUE(store.Find(FindDirection::First, {{"外层导体电阻率", ""}}));
  EXPECT_FALSE(store.NoMatch());
  EXPECT_EQ(RawRows(path)[0].size(), kRecordColumnCount - 1);  // reading changes nothing
  // A delete works on such a file as well.
  ASSERT_TRUE(store.MoveLast());
  ASSERT_TRUE(store.Delete());
  EXPECT_EQ(RawRows(path).size(), 1u);
  ASSERT_TRUE(store.MoveFirst());

  // The first store gives the file the column.
  store.SetValue("外层导体电阻率", "5.4");
  ASSERT_TRUE(store.StoreCurrent());
  ASSERT_TRUE(store.Close());
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.Current().Value("外层导体电阻率"), "5.4");
  EXPECT_EQ(store.Current().Value("转子电阻率"), "4.34");
}

// A table another program wrote with numbers where this program writes text:
// "编号" declared INTEGER, "输出功率" REAL, "电机极数" without a type and
// holding an integer. Each value is shown, compared and found as the text
// SQLite gives for it: 1 as "1", 5500.0 as "5500.0".
TEST_F(DatabaseTest, ValuesStoredAsNumbersAreShownStoredDeletedAndFoundAsTheirText) {
  const std::string path = ForeignFile(
      dir_ / "typed",
      [](std::string_view column) -> std::optional<std::string> {
        if (column == "编号") return "INTEGER";
        if (column == "输出功率") return "REAL";
        if (column == "电机极数") return "";
        return "TEXT";
      },
      "(\"编号\", \"输出功率\", \"电机极数\", \"电机型号\") VALUES "
      "(1, 5500.0, 4, 'Y2-132S'), (2, 7500.0, 2, 'Y2-132M'), (3, 5500.0, 4, 'Y2-160M')");
  auto typeOf = [&](const char* column, int row) {
    const std::string sql = "SELECT typeof(\"" + std::string(column) +
                            "\") FROM \"用户数据\" ORDER BY rowid LIMIT 1 OFFSET " + std::to_string(row);
    return Ask(path, sql.c_str());
  };
  MotorDatabase store;
  store.SetBusyTimeout(0);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.Current().Value("编号"), "1");
  EXPECT_EQ(store.Current().Value("输出功率"), "5500.0");
  EXPECT_EQ(store.Current().Value("电机极数"), "4");

  // Found by the shown text through the query window's rows; "5500" is not
  // the text of 5500.0.
  auto rows = InitialQueryRows();  // 输出功率 and 电机极数 ticked
  rows[2].text = "5500.0";
  rows[6].text = "4";
  ASSERT_EQ(FindByConditions(store, FindDirection::Next, rows).status, QueryStatus::Found);
  EXPECT_EQ(store.Current().Value("电机型号"), "Y2-160M");
  ASSERT_TRUE(store.Find(FindDirection::First, {{"编号", "2"}}));
  EXPECT_EQ(store.Current().Value("电机型号"), "Y2-132M");
  rows[2].text = "5500";
  EXPECT_EQ(FindByConditions(store, FindDirection::First, rows).status, QueryStatus::NoMatch);
  EXPECT_EQ(store.Current().Value("电机型号"), "Y2-132M");

  // Stored: the numbers stay numbers, and the record shows as the file holds
  // it, so that it can be stored again.
  store.SetValue("定子直径", "21");
  ASSERT_TRUE(store.StoreCurrent()) << store.Current().Value("编号");
  EXPECT_EQ(typeOf("输出功率", 1), "real");
  store.SetValue("输出功率", "11000");
  ASSERT_TRUE(store.StoreCurrent());
  EXPECT_EQ(store.Current().Value("输出功率"), "11000.0");
  EXPECT_FALSE(store.Changed());
  store.SetValue("转子内径", "5");
  ASSERT_TRUE(store.StoreCurrent());
  EXPECT_EQ(typeOf("编号", 1), "integer");
  EXPECT_EQ(RawRows(path)[1][*RecordColumnIndex("输出功率")], "11000.0");

  // Deleted.
  ASSERT_TRUE(store.Find(FindDirection::First, {{"编号", "1"}}));
  ASSERT_TRUE(store.Delete());
  EXPECT_EQ(RawRows(path).size(), 2u);
  EXPECT_TRUE(store.Close());
}

}  // namespace
}  // namespace merivant
