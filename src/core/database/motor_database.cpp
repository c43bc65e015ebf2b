/*
 * Presents one table of an SQLite design file as a record cursor for a data-bound window. It keeps
 * a sorted list of rowids (`rows_`), a place (before, on, after or in the gap left by a deletion),
 * the record as shown and an editable buffer. Each move first calls LeaveCurrent, which raises the
 * before-move event and then writes or discards the buffer. It then reloads the rowid list and the
 * target record in one read transaction, and Show raises the after-move event. Saves and deletions
 * run in `BEGIN IMMEDIATE` transactions and match the record column by column as it was shown, so
 * a change made by another program makes the write fail instead of being overwritten. Open must
 * succeed before any other call, and Guard refuses calls made from inside an event handler.
 */
#include "database/motor_database.h"

#include <sqlite3.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace merivant {
namespace {

// A prepared statement, finalised on every way out.
class Statement {
 public:
  // `rc_` keeps the prepare result. A failed prepare leaves `stmt_` null, which `sqlite3_finalize`
  // accepts in the destructor.
  Statement(sqlite3* db, const std::string& sql) {
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return rc_ == SQLITE_OK; }
  // Text is always bound, never spliced into the SQL.
  bool Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may refer to a temporary that is
    // gone before Step runs.
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
  }
  bool Bind(int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
  }
  int Step() { return sqlite3_step(stmt_); }
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};  // NULL reads as a column never written
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  // Starts as an error, so Prepared is true only after a successful prepare.
  int rc_ = SQLITE_ERROR;
};

// Column names come only from the fixed list, never from typed text.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string TableSql() { return Quoted(kDesignTable); }

// A column as the table declares it: every column holds text ("有效" 0 or 1).
std::string ColumnDefinitionSql(std::string_view column) { return Quoted(column) + " TEXT"; }

// The table as delivered, made from the record's column list.
std::string EmptyTableSql() {
  // With columns A and B this gives `CREATE TABLE "<table>" ("A" TEXT, "B" TEXT)`.
  std::string sql = "CREATE TABLE " + TableSql() + " (";
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    sql += (i ? ", " : "") + ColumnDefinitionSql(kRecordColumns[i].column);
  }
  return sql + ")";
}

// Used when a conditional write matched nothing but the rowid is still there, meaning its contents
// differ from what the window showed.
constexpr std::string_view kChangedElsewhere =
    "这笔记录已被另一个程序修改（移到别的记录再回来可看到它现在的内容）。";

// A column's value as the text the window shows, read and compared alike: a
// value another program stored as a number (1, 5500.0) is the text SQLite
// gives for it ("1", "5500.0"). A column never written is the empty text, and
// so is the outer-cage resistivity in a file that lacks its column.
std::string ShownTextSql(std::string_view column, bool outerColumnPresent) {
  // A literal empty text keeps selects and conditions valid against a table without this column,
  // and it equals the '' a record shows for it.
  if (!outerColumnPresent && column == kOuterResistivityColumn) return "''";
  // A REAL 5500.0 reads as '5500.0', and NULL reads as ''.
  return "IFNULL(CAST(" + Quoted(column) + " AS TEXT),'')";
}

// The condition "this record, every column as it was shown", its parameters
// numbered from `first` (the rowid, then the columns).
std::string AsShownSql(int first, bool outerColumnPresent) {
  // For first = 1 and two columns this gives `rowid=?1 AND IFNULL(CAST("A" AS TEXT),'')=?2 AND
  // IFNULL(CAST("B" AS TEXT),'')=?3`.
  std::string sql = "rowid=?" + std::to_string(first);
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    sql += " AND " + ShownTextSql(kRecordColumns[i].column, outerColumnPresent) + "=?" +
           std::to_string(first + 1 + static_cast<int>(i));
  }
  return sql;
}

bool BindAsShown(Statement& statement, int first, std::int64_t row, const MotorDesignRecord& shown) {
  // Each Bind call comes before `&& bound`, so every parameter is still bound after an earlier one
  // fails, and the result is false if any bind failed.
  bool bound = statement.Bind(first, row);
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i)
    bound = statement.Bind(first + 1 + static_cast<int>(i), shown.ValueAt(i)) && bound;
  return bound;
}

// Tells apart "changed by someone else" from "deleted by someone else" after a conditional write
// touched no row.
bool RowPresent(sqlite3* db, std::int64_t row) {
  Statement present(db, "SELECT 1 FROM " + TableSql() + " WHERE rowid=?");
  return present.Prepared() && present.Bind(1, row) && present.Step() == SQLITE_ROW;
}

StoreResult Failure(std::string message, bool fromFile = false) {
  return {false, std::move(message), fromFile};
}

// A failure with `cancelled` set, so it can be told apart from a real error that has the same
// message shape.
StoreResult Cancelled() {
  StoreResult result = Failure("记录没有离开：操作已取消。");
  result.cancelled = true;
  return result;
}

// SQLite's reason in the user's words.
std::string SqliteReason(sqlite3* db, bool writing) {
  // A null handle means the open failed before SQLite made one, and that case reads as
  // cannot-open.
  const int extended = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
  // This extended code is checked before masking, because masking would turn it into plain
  // SQLITE_READONLY and lose the journal-folder wording.
  if (extended == SQLITE_READONLY_DIRECTORY) return "没有写入权限（不能在数据库所在的文件夹中建立日志文件）。";
  // The low byte is the primary code, so for example any extended busy code falls into the
  // SQLITE_BUSY case.
  const int code = extended & 0xff;
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库文件被另一个程序锁住，请稍后再试。";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "没有写入权限。";
    case SQLITE_CANTOPEN:
      // Writing makes a journal beside the file; reading only opens the file.
      return writing ? "没有写入权限（不能在数据库所在的文件夹中建立日志文件）。"
                     : "没有读取权限，或文件无法打开。";
    case SQLITE_FULL:
      return "磁盘已满。";
    case SQLITE_NOTADB:
      return "这个文件不是设计数据库。";
    case SQLITE_CORRUPT:
      return "数据库文件已损坏。";
    case SQLITE_IOERR:
      return "读写数据库文件时出错（磁盘或网络故障）。";
    case SQLITE_NOMEM:
      return "内存不足。";
    default:
      return "数据库出错（错误代码 " + std::to_string(code) + "）。";
  }
}

// One transaction; rolled back on every way out that did not commit.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {}
  // Rolls back only while a transaction is open (autocommit off). A committed transaction, or a
  // BEGIN that failed, leaves nothing to undo, and early returns from callers rely on this.
  ~Transaction() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // A read takes the file as it stands for its whole length; a write waits
  // for another program's lock first (the busy timeout).
  bool BeginRead() { return Exec("BEGIN"); }
  bool BeginWrite() { return Exec("BEGIN IMMEDIATE"); }
  bool Commit() { return Exec("COMMIT"); }

 private:
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  sqlite3* db_;
};

// On Windows this always answers true, so there only a read-only file itself is detected at open.
bool FolderWritable(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return true;
#else
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, and that means the current directory.
  if (folder.empty()) folder = ".";
  // With the effective user's rights, which are the ones SQLite writes with.
  return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
#endif
}

}  // namespace

// Closes without LeaveCurrent, so unsaved buffer edits are dropped and no event is raised.
MotorDatabase::~MotorDatabase() { CloseHandle(); }

void MotorDatabase::SetBusyTimeout(int milliseconds) {
  // A negative value clamps to 0, which makes OnBusy give up on its first call.
  busyTimeoutMs_ = std::max(0, milliseconds);
}

// SQLite calls this each time a lock is busy, with attempt counting from 0. The first call records
// the start time and calls `onWait_` once. Each call sleeps at most 20 ms. With a 50 ms timeout
// and 40 ms already waited, it sleeps 10 ms; at 50 ms it returns 0 and the statement fails with
// SQLITE_BUSY.
int MotorDatabase::OnBusy(void* self, int attempt) {
  auto* store = static_cast<MotorDatabase*>(self);
  using Clock = std::chrono::steady_clock;
  if (attempt == 0) {
    store->waitStarted_ = Clock::now();
    if (store->onWait_) store->onWait_();
  }
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - store->waitStarted_).count();
  if (waited >= store->busyTimeoutMs_) return 0;  // give up: the access fails as busy
  sqlite3_sleep(static_cast<int>(std::min<long long>(20, store->busyTimeoutMs_ - waited)));
  return 1;
}

StoreResult MotorDatabase::Fail(std::string message) const { return Failure(std::move(message)); }

// `writing` picks the journal wording for cannot-open. The message is `what`, a full-width colon,
// then the reason.
StoreResult MotorDatabase::SqlFailure(std::string_view what, bool writing) const {
  return Failure(std::string(what) + "：" + SqliteReason(db_, writing), true);
}

StoreResult MotorDatabase::WriteAllowed() const {
  if (ReadOnly()) return Failure(readOnlyNotice_, true);
  return {};
}

// `inEvent_` is set while a move handler runs, so a handler that tries to move, store or delete
// gets this failure instead of re-entering the cursor.
StoreResult MotorDatabase::Guard() const {
  if (!db_) return Fail("数据库没有打开。");
  if (inEvent_) return Fail("记录事件处理中，不能移动记录。");
  return {};
}

// Resets every piece of cursor state so a later Open starts fresh. `hasOuterColumn_` goes back to
// true, the assumption Open corrects when it finds the column missing.
void MotorDatabase::CloseHandle() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  rows_.clear();
  place_ = placeBeforeAdd_ = Place();
  adding_ = noMatch_ = false;
  readOnlyNotice_.clear();
  hasOuterColumn_ = true;
  shown_ = buffer_ = shownBeforeAdd_ = MotorDesignRecord();
}

// Any failure in preparing, binding or stepping reads as "column absent".
bool MotorDatabase::ColumnPresent(std::string_view column) const {
  Statement columns(db_, "SELECT 1 FROM pragma_table_info(?1) WHERE name=?2");
  if (!columns.Prepared() || !columns.Bind(1, kDesignTable) || !columns.Bind(2, column)) return false;
  return columns.Step() == SQLITE_ROW;
}

// Keeps the order of kRecordColumns, which LoadRow relies on when it stores values by position.
std::string MotorDatabase::SelectListSql() const {
  std::string sql;
  for (const auto& info : kRecordColumns) {
    if (!sql.empty()) sql += ',';
    sql += ShownTextSql(info.column, hasOuterColumn_);
  }
  return sql;
}

StoreResult MotorDatabase::Open(const std::string& path) {
  if (db_) return Fail("数据库已经打开。");
  std::error_code ec;
  // A missing path gets its own message before SQLite is asked.
  if (!std::filesystem::is_regular_file(path, ec)) return Fail("没有找到数据库文件 " + path);

  // Without SQLITE_OPEN_CREATE: a file that vanished meanwhile is not made anew.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can return a handle even when the open fails, so its error is read before that handle
    // is closed.
    std::string reason = "无法打开数据库文件 " + path + "：" + SqliteReason(db, false);
    sqlite3_close_v2(db);
    return Fail(reason);
  }
  db_ = db;
  path_ = path;
  // Registers OnBusy with this object as its context. The handle is closed in the destructor, so
  // the handler never outlives the object.
  sqlite3_busy_handler(db_, &MotorDatabase::OnBusy, this);
  // Every refusal after this point closes the handle and clears state, so a failed Open leaves no
  // database open and can be retried.
  auto refuse = [this](std::string reason) {
    CloseHandle();
    return Fail(std::move(reason));
  };
  // SQLite falls back to reading a file it may not write; a folder where it
  // cannot make its journal would only fail at the first write.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    readOnlyNotice_ = kReadOnlyFileNotice;
  } else if (!FolderWritable(path)) {
    readOnlyNotice_ = kReadOnlyFolderNotice;
  }

  std::vector<std::string> present;
  {
    Statement columns(db_, "SELECT name FROM pragma_table_info(?1)");
    if (!columns.Prepared() || !columns.Bind(1, kDesignTable)) {
      return refuse("无法读取数据库文件 " + path + "：" + SqliteReason(db_, false));
    }
    int rc;
    while ((rc = columns.Step()) == SQLITE_ROW) present.push_back(columns.Text(0));
    if (rc != SQLITE_DONE) {
      return refuse("无法读取数据库文件 " + path + "：" + SqliteReason(db_, false));
    }
  }
  if (present.empty()) {
    return refuse("数据库文件中没有“" + std::string(kDesignTable) + "”表：" + path);
  }
  // Each listed column must exist, except the outer-cage resistivity. Its absence is only
  // remembered here, and WriteBuffer adds the column at the first save.
  for (const auto& info : kRecordColumns) {
    if (std::find(present.begin(), present.end(), info.column) != present.end()) continue;
    if (info.column == kOuterResistivityColumn) {
      hasOuterColumn_ = false;
      continue;
    }
    return refuse("“" + std::string(kDesignTable) + "”表中缺少“" + std::string(info.column) +
                  "”列：" + path);
  }

  MotorDesignRecord first;
  // The rowid list and the first record come from one snapshot, so the first record cannot have
  // vanished between the two reads.
  StoreResult read = [&]() -> StoreResult {
    Transaction snapshot(db_);
    if (!snapshot.BeginRead()) return SqlFailure("无法读取设计记录");
    if (auto listed = ReadRowList(rows_); !listed) return listed;
    if (!rows_.empty()) {
      if (auto loaded = LoadRow(rows_.front(), first); !loaded) return loaded;
    }
    // The commit result is not checked; a read-only transaction that fails to commit is rolled
    // back by the destructor.
    snapshot.Commit();
    return {};
  }();
  if (!read) return refuse(read.error);
  // With no rows, Bof and Eof both report true, and the after-move event still fires so the window
  // can show the empty state.
  if (rows_.empty()) {
    place_ = Place();
    RaiseAfterMove();  // the window shows the empty table's status
    return {};
  }
  Show(0, std::move(first));
  return {};
}

// Returns rowids in ascending order, which CurrentIndex, Neighbour, GoToMark and Find need for
// their binary searches.
StoreResult MotorDatabase::ReadRowList(std::vector<std::int64_t>& rows) const {
  rows.clear();
  Statement list(db_, "SELECT rowid FROM " + TableSql() + " ORDER BY rowid");
  if (!list.Prepared()) return SqlFailure("无法读取设计记录");
  int rc;
  while ((rc = list.Step()) == SQLITE_ROW) rows.push_back(list.Int(0));
  if (rc != SQLITE_DONE) return SqlFailure("无法读取设计记录");
  return {};
}

// `rows_` is replaced only after the whole list was read, so a failed read keeps the old list.
StoreResult MotorDatabase::Refresh() {
  if (auto ok = Guard(); !ok) return ok;
  std::vector<std::int64_t> rows;
  if (auto listed = ReadRowList(rows); !listed) return listed;
  rows_ = std::move(rows);
  // Another program may have added the column meanwhile.
  if (!hasOuterColumn_) hasOuterColumn_ = ColumnPresent(kOuterResistivityColumn);
  return {};
}

// Closing with nothing open succeeds. If LeaveCurrent is cancelled or its write fails, the
// database stays open with the edits in the buffer.
StoreResult MotorDatabase::Close() {
  if (!db_) return {};
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(MoveReason::Unload); !left) return left;
  CloseHandle();
  return {};
}

std::int32_t MotorDatabase::RecordCount() const { return static_cast<std::int32_t>(rows_.size()); }

// Example: with `rows_` {3,7,9} and the place on row 7, the index is 1. If another program deleted
// row 7 and the refreshed list is {3,9}, there is no current record.
std::optional<std::int64_t> MotorDatabase::CurrentIndex() const {
  if (!db_ || adding_ || place_.kind != Place::On) return std::nullopt;
  auto it = std::lower_bound(rows_.begin(), rows_.end(), place_.row);
  // A record another program deleted is current no longer.
  if (it == rows_.end() || *it != place_.row) return std::nullopt;
  return it - rows_.begin();
}

bool MotorDatabase::HasCurrent() const { return CurrentIndex().has_value(); }

std::int32_t MotorDatabase::AbsolutePosition() const {
  const auto index = CurrentIndex();
  return index ? static_cast<std::int32_t>(*index) : -1;
}

// An empty table is both Bof and Eof. While adding, neither is true unless the table is empty.
bool MotorDatabase::Bof() const {
  return rows_.empty() || (!adding_ && place_.kind == Place::Before);
}

bool MotorDatabase::Eof() const {
  return rows_.empty() || (!adding_ && place_.kind == Place::After);
}

// Returns the index one record forward or back (only the sign of `step` counts). A result of -1 or
// Count() means past an end. Example: in the gap left by deleting row 7 from {3,7,9}, the list is
// {3,9}, the slot is 1, forward gives 1 (row 9) and back gives 0 (row 3). Standing on row 7 in
// {3,7,9}, forward gives 2 and back gives 0.
std::int64_t MotorDatabase::Neighbour(int step) const {
  switch (place_.kind) {
    case Place::Before: return step > 0 ? 0 : -1;
    case Place::After: return step > 0 ? Count() : Count() - 1;
    case Place::On:
    case Place::Gap: break;
  }
  const std::int64_t slot = std::lower_bound(rows_.begin(), rows_.end(), place_.row) - rows_.begin();
  const bool standing = place_.kind == Place::On && slot < Count() && rows_[slot] == place_.row;
  // In a gap the next record already stands in the slot.
  if (step > 0) return standing ? slot + 1 : slot;
  return slot - 1;
}

// Only a new record or a record that still exists can count as changed, and then only when the
// buffer differs from the shown values.
bool MotorDatabase::Changed() const {
  return (adding_ || HasCurrent()) && !(buffer_ == shown_);
}

// Edits are accepted only while adding or on a current record; otherwise nothing is stored and
// false is returned.
bool MotorDatabase::SetValue(std::string_view column, std::string text) {
  if (!adding_ && !HasCurrent()) return false;
  buffer_.SetValue(column, std::move(text));
  return true;
}

bool MotorDatabase::SetRecord(const MotorDesignRecord& record) {
  if (!adding_ && !HasCurrent()) return false;
  buffer_ = record;
  return true;
}

// Exceptions from the handler are swallowed so that `inEvent_` is always cleared.
void MotorDatabase::RaiseAfterMove() {
  if (!afterMove_) return;
  inEvent_ = true;
  try {
    afterMove_();
  } catch (...) {
    // The record is current whatever the handler made of it.
  }
  inEvent_ = false;
}

// The handler receives the changed flag and may set cancel. The value returned is the local flag
// after the handler ran, and LeaveCurrent writes the buffer only when it is true.
bool MotorDatabase::RaiseBeforeMove(MoveReason reason, bool& cancel) {
  bool changed = Changed();
  cancel = false;
  if (beforeMove_) {
    inEvent_ = true;
    try {
      beforeMove_(reason, changed, cancel);
    } catch (...) {
      // A failing handler must not stop the move; the flag stands as it was left.
    }
    inEvent_ = false;
  }
  return changed;
}

// The event is raised before anything else, even with no current record, so any move can be
// cancelled. A failed write returns before the move happens, leaving the place and the buffer as
// they were. While adding, a kept buffer is inserted without a further change check.
StoreResult MotorDatabase::LeaveCurrent(MoveReason reason) {
  bool cancel = false;
  const bool keep = RaiseBeforeMove(reason, cancel);
  if (cancel) return Cancelled();
  if (!adding_ && !HasCurrent()) return {};
  if (!keep) {
    DiscardChanges();
    return {};
  }
  if (!adding_ && !Changed()) return {};
  return WriteBuffer();
}

// Abandoning an add restores the place and the shown record saved by AddNew. In every case the
// buffer goes back to the shown values.
void MotorDatabase::DiscardChanges() {
  if (adding_) {
    adding_ = false;
    place_ = placeBeforeAdd_;
    shown_ = shownBeforeAdd_;
  }
  buffer_ = shown_;
}

// Runs inside WriteBuffer's write transaction, so a save that fails later also rolls back the
// added column.
StoreResult MotorDatabase::EnsureOuterColumn() {
  if (hasOuterColumn_ || ColumnPresent(kOuterResistivityColumn)) return {};
  const std::string sql =
      "ALTER TABLE " + TableSql() + " ADD COLUMN " + ColumnDefinitionSql(kOuterResistivityColumn);
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return SqlFailure("无法保存记录", true);
  }
  return {};
}

StoreResult MotorDatabase::WriteBuffer() {
  if (auto allowed = WriteAllowed(); !allowed) return allowed;
  if (!adding_ && !HasCurrent()) return Fail("没有当前记录。");
  const std::size_t n = kRecordColumns.size();
  // One transaction: a record is in the file whole or not at all, also when
  // the program is killed halfway.
  Transaction write(db_);
  if (!write.BeginWrite()) return SqlFailure("无法保存记录", true);
  if (auto added = EnsureOuterColumn(); !added) return added;
  std::string columns;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) columns += ',';
    columns += Quoted(kRecordColumns[i].column);
  }
  if (adding_) {
    std::string placeholders;
    for (std::size_t i = 0; i < n; ++i) placeholders += i ? ",?" : "?";
    Statement insert(db_, "INSERT INTO " + TableSql() + " (" + columns + ") VALUES (" +
                              placeholders + ")");
    if (!insert.Prepared()) return SqlFailure("无法保存记录", true);
    for (std::size_t i = 0; i < n; ++i) insert.Bind(static_cast<int>(i + 1), buffer_.ValueAt(i));
    if (insert.Step() != SQLITE_DONE) return SqlFailure("无法保存记录", true);
  } else {
    std::string sets;
    for (std::size_t i = 0; i < n; ++i) {
      if (i) sets += ',';
      sets += Quoted(kRecordColumns[i].column) + "=?";
    }
    // Only over the record as it was shown: another program may have
    // changed it, or deleted it and stored a new one in its place.
    Statement update(db_, "UPDATE " + TableSql() + " SET " + sets + " WHERE " +
                              AsShownSql(static_cast<int>(n + 1), true));
    if (!update.Prepared()) return SqlFailure("无法保存记录", true);
    for (std::size_t i = 0; i < n; ++i) update.Bind(static_cast<int>(i + 1), buffer_.ValueAt(i));
    if (!BindAsShown(update, static_cast<int>(n + 1), place_.row, shown_)) {
      return SqlFailure("无法保存记录", true);
    }
    if (update.Step() != SQLITE_DONE) return SqlFailure("无法保存记录", true);
    // Zero rows changed means the condition matched nothing: the row was altered or is gone.
    if (sqlite3_changes(db_) != 1) {
      if (RowPresent(db_, place_.row)) {
        return Failure("无法保存记录：" + std::string(kChangedElsewhere), true);
      }
      return Failure("无法保存记录：这笔记录已被另一个程序删除，修改无法保存。", true);
    }
  }
  // The rowid SQLite gave the insert, or the row just updated.
  const std::int64_t row = adding_ ? sqlite3_last_insert_rowid(db_) : place_.row;
  std::vector<std::int64_t> rows;
  if (auto listed = ReadRowList(rows); !listed) return listed;
  // The record as the file now holds it: a column another program declared
  // as a number keeps "5500" as 5500.0, which shows as "5500.0" from now on.
  const bool hadOuterColumn = hasOuterColumn_;
  hasOuterColumn_ = true;
  MotorDesignRecord stored;
  StoreResult reread = LoadRow(row, stored);
  // Commits only after the reread, so the new list and the stored record match what the file
  // holds.
  if (reread && !write.Commit()) reread = SqlFailure("无法保存记录", true);
  if (!reread) {
    hasOuterColumn_ = hadOuterColumn;
    return reread;
  }
  // Cursor state changes only after the commit. A failure leaves `adding_`, the place and the
  // buffer untouched so the save can be retried.
  rows_ = std::move(rows);
  adding_ = false;
  place_ = {Place::On, row};
  shown_ = buffer_ = std::move(stored);
  return {};
}

// SQLITE_DONE means the row no longer exists. Values are stored by position in the order
// SelectListSql gives.
StoreResult MotorDatabase::LoadRow(std::int64_t row, MotorDesignRecord& into) const {
  Statement select(db_, "SELECT " + SelectListSql() + " FROM " + TableSql() + " WHERE rowid=?");
  if (!select.Prepared() || !select.Bind(1, row)) return SqlFailure("无法读取记录");
  const int rc = select.Step();
  if (rc == SQLITE_DONE) return Failure("这笔记录已不在数据库中（可能已被另一个程序删除）。", true);
  if (rc != SQLITE_ROW) return SqlFailure("无法读取记录");
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    into.SetValueAt(i, select.Text(static_cast<int>(i)));
  }
  return {};
}

// `index` must be a valid position in `rows_`. The buffer starts as a copy of the shown record.
void MotorDatabase::Show(std::int64_t index, MotorDesignRecord record) {
  place_ = {Place::On, rows_[index]};
  shown_ = buffer_ = std::move(record);
  RaiseAfterMove();
}

StoreResult MotorDatabase::MoveFirst() { return MoveToEnd(MoveReason::MoveFirst); }
StoreResult MotorDatabase::MoveLast() { return MoveToEnd(MoveReason::MoveLast); }
StoreResult MotorDatabase::MoveNext() { return MoveBy(1, MoveReason::MoveNext); }
StoreResult MotorDatabase::MovePrevious() { return MoveBy(-1, MoveReason::MovePrevious); }

// LeaveCurrent may write, so it runs before the read transaction starts.
StoreResult MotorDatabase::MoveToEnd(MoveReason reason) {
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(reason); !left) return left;
  // The list and the record come from one read of the file.
  Transaction read(db_);
  if (!read.BeginRead()) return SqlFailure("无法读取设计记录");
  // Refresh runs inside the read transaction, so the list and the target record come from the same
  // state of the file.
  if (auto refreshed = Refresh(); !refreshed) return refreshed;
  // With no records left, this fails after the current record was already left, and the place
  // stays as LeaveCurrent left it.
  if (rows_.empty()) return Fail("数据库中没有记录。");
  MotorDesignRecord record;
  const std::int64_t target = reason == MoveReason::MoveFirst ? 0 : Count() - 1;
  if (auto loaded = LoadRow(rows_[target], record); !loaded) return loaded;
  read.Commit();
  Show(target, std::move(record));
  return {};
}

StoreResult MotorDatabase::MoveBy(int step, MoveReason reason) {
  if (auto ok = Guard(); !ok) return ok;
  const bool forward = step > 0;
  // Moving forward from after the end, or back from before the start, is refused, but not while a
  // new record is being added.
  if (!adding_ && place_.kind == (forward ? Place::After : Place::Before)) {
    return Fail(forward ? "已经在最后一笔记录之后。" : "已经在第一笔记录之前。");
  }
  if (auto left = LeaveCurrent(reason); !left) return left;
  Transaction read(db_);
  if (!read.BeginRead()) return SqlFailure("无法读取设计记录");
  if (auto refreshed = Refresh(); !refreshed) return refreshed;
  if (rows_.empty()) return Fail("数据库中没有记录。");
  const std::int64_t target = Neighbour(step);
  // Stepping past an end shows an empty record at Before or After and raises no after-move event.
  // Example: forward from the last of 3 records gives target 3, which is After.
  if (target < 0 || target >= Count()) {
    place_ = {target < 0 ? Place::Before : Place::After, 0};
    shown_ = buffer_ = MotorDesignRecord();
    return {};
  }
  MotorDesignRecord record;
  if (auto loaded = LoadRow(rows_[target], record); !loaded) return loaded;
  read.Commit();
  Show(target, std::move(record));
  return {};
}

StoreResult MotorDatabase::AddNew() {
  if (auto ok = Guard(); !ok) return ok;
  // A read-only file is refused before the user is asked about the current edits.
  if (auto allowed = WriteAllowed(); !allowed) return allowed;
  if (auto left = LeaveCurrent(MoveReason::AddNew); !left) return left;
  // The count of the file as it is now: a save numbers its record from it.
  if (auto refreshed = Refresh(); !refreshed) return refreshed;
  // Kept so that DiscardChanges can return to where the user stood before the add.
  placeBeforeAdd_ = place_;
  shownBeforeAdd_ = shown_;
  adding_ = true;
  shown_ = buffer_ = MotorDesignRecord();
  RaiseAfterMove();
  return {};
}

// Writes the buffer without raising any event. It fails when there is neither a current record nor
// an add in progress.
StoreResult MotorDatabase::StoreCurrent() {
  if (auto ok = Guard(); !ok) return ok;
  return WriteBuffer();
}

StoreResult MotorDatabase::Delete() {
  if (auto ok = Guard(); !ok) return ok;
  if (!HasCurrent()) return Fail("没有可删除的当前记录。");
  if (auto allowed = WriteAllowed(); !allowed) return allowed;
  bool cancel = false;
  RaiseBeforeMove(MoveReason::Delete, cancel);  // edits of a record being deleted do not matter
  if (cancel) return Cancelled();
  Transaction write(db_);
  if (!write.BeginWrite()) return SqlFailure("无法删除记录", true);
  // Only the record as it was shown (see WriteBuffer).
  Statement remove(db_, "DELETE FROM " + TableSql() + " WHERE " + AsShownSql(1, hasOuterColumn_));
  if (!remove.Prepared() || !BindAsShown(remove, 1, place_.row, shown_)) {
    return SqlFailure("无法删除记录", true);
  }
  if (remove.Step() != SQLITE_DONE) return SqlFailure("无法删除记录", true);
  // When nothing was deleted and the row is also absent, another program deleted it first, and
  // this counts as a success.
  if (sqlite3_changes(db_) != 1 && RowPresent(db_, place_.row)) {
    return Failure("无法删除记录：" + std::string(kChangedElsewhere), true);
  }
  // A record another program removed first is gone all the same.
  std::vector<std::int64_t> rows;
  if (auto listed = ReadRowList(rows); !listed) return listed;
  if (!write.Commit()) return SqlFailure("无法删除记录", true);
  rows_ = std::move(rows);
  // The gap keeps the deleted rowid in `place_.row`, so Neighbour can still find the records on
  // either side.
  place_.kind = Place::Gap;
  shown_ = buffer_ = MotorDesignRecord();
  return {};
}

// A mark is the rowid, so it stays valid when other records are added or deleted.
std::optional<RecordMark> MotorDatabase::Mark() const {
  if (!HasCurrent()) return std::nullopt;
  return RecordMark{place_.row};
}

StoreResult MotorDatabase::GoToMark(const RecordMark& mark) {
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(MoveReason::Bookmark); !left) return left;
  Transaction read(db_);
  if (!read.BeginRead()) return SqlFailure("无法读取设计记录");
  if (auto refreshed = Refresh(); !refreshed) return refreshed;
  auto it = std::lower_bound(rows_.begin(), rows_.end(), mark.row);
  // The mark's rowid is looked up in the refreshed list, so a record deleted elsewhere fails here,
  // after the current record was already left.
  if (it == rows_.end() || *it != mark.row) return Failure("这笔记录已不在数据库中（可能已被另一个程序删除）。", true);
  MotorDesignRecord record;
  if (auto loaded = LoadRow(mark.row, record); !loaded) return loaded;
  read.Commit();
  Show(it - rows_.begin(), std::move(record));
  return {};
}

StoreResult MotorDatabase::Find(FindDirection direction,
                                const std::vector<FindCondition>& condition) {
  if (auto ok = Guard(); !ok) return ok;
  noMatch_ = false;
  // The condition is checked before LeaveCurrent, so a bad condition leaves the buffer and the
  // place untouched.
  if (condition.empty()) return Fail("查询条件为空。");
  for (const auto& pair : condition) {
    if (!RecordColumnIndex(pair.column)) return Fail("没有“" + pair.column + "”这一列。");
  }
  if (auto left = LeaveCurrent(MoveReason::Find); !left) return left;

  Transaction read(db_);
  if (!read.BeginRead()) return SqlFailure("无法查询记录");
  if (auto refreshed = Refresh(); !refreshed) return refreshed;
  std::string where;
  for (const auto& pair : condition) {
    if (!where.empty()) where += " AND ";
    where += ShownTextSql(pair.column, hasOuterColumn_) + "=? COLLATE NOCASE";
  }
  Statement find(db_, "SELECT rowid FROM " + TableSql() + " WHERE " + where + " ORDER BY rowid");
  if (!find.Prepared()) return SqlFailure("无法查询记录");
  for (std::size_t i = 0; i < condition.size(); ++i) {
    if (!find.Bind(static_cast<int>(i + 1), condition[i].text)) return SqlFailure("无法查询记录");
  }
  std::vector<std::int64_t> matches;
  int rc;
  while ((rc = find.Step()) == SQLITE_ROW) matches.push_back(find.Int(0));
  if (rc != SQLITE_DONE) return SqlFailure("无法查询记录");

  // `matches` comes back sorted by rowid, which lets binary_search test each list position.
  auto matching = [&](std::int64_t index) {
    return std::binary_search(matches.begin(), matches.end(), rows_[index]);
  };
  std::int64_t found = -1;
  switch (direction) {
    case FindDirection::First:
    case FindDirection::Next: {
      // Next starts after the current record, or at the record that took a gap's slot. From After,
      // Neighbour(1) is Count(), so nothing is searched. From Before, it is 0.
      const std::int64_t from = direction == FindDirection::Next ? Neighbour(1) : 0;
      for (std::int64_t i = std::max<std::int64_t>(from, 0); i < Count() && found < 0; ++i) {
        if (matching(i)) found = i;
      }
      break;
    }
    case FindDirection::Previous:
    case FindDirection::Last: {
      const std::int64_t from =
          direction == FindDirection::Previous ? std::min(Neighbour(-1), Count() - 1) : Count() - 1;
      // Previous from Before starts at -1, so the loop does not run and the search reports no
      // match.
      for (std::int64_t i = from; i >= 0 && found < 0; --i) {
        if (matching(i)) found = i;
      }
      break;
    }
  }
  // No match keeps the place, sets `noMatch_` and returns success. The earlier record was still
  // left through LeaveCurrent, so its edits were already written or discarded.
  if (found < 0) {
    noMatch_ = true;
    return {};
  }
  MotorDesignRecord record;
  if (auto loaded = LoadRow(rows_[found], record); !loaded) return loaded;
  read.Commit();
  Show(found, std::move(record));
  return {};
}

// Refuses any existing path, then creates the file and its table. On failure it removes the file,
// so no half-made database remains.
StoreResult CreateEmptyDatabase(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return Failure("文件已经存在，不会覆盖：" + path);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string reason = "无法建立数据库文件 " + path + "：" + SqliteReason(db, true);
    sqlite3_close_v2(db);
    return Failure(reason);
  }
  char* error = nullptr;
  if (sqlite3_exec(db, EmptyTableSql().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = "无法建立“" + std::string(kDesignTable) + "”表：" + SqliteReason(db, true);
    sqlite3_free(error);
    sqlite3_close_v2(db);
    std::filesystem::remove(path, ec);
    return Failure(reason);
  }
  // If the plain close fails, close_v2 still releases the handle before the file is removed.
  if (sqlite3_close(db) != SQLITE_OK) {
    sqlite3_close_v2(db);
    std::filesystem::remove(path, ec);
    return Failure("无法写完数据库文件 " + path);
  }
  return {};
}

}  // namespace merivant
