#include "database/motor_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace merivant {
namespace {

// A prepared statement, finalised on every way out.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return rc_ == SQLITE_OK; }
  // Text is always bound, never spliced into the SQL.
  bool Bind(int index, std::string_view text) {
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
  int rc_ = SQLITE_ERROR;
};

// Column names come only from the fixed list, never from typed text.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string TableSql() { return Quoted(kDesignTable); }

std::string ColumnListSql() {
  std::string sql;
  for (const auto& info : kRecordColumns) {
    if (!sql.empty()) sql += ',';
    sql += Quoted(info.column);
  }
  return sql;
}

StoreResult Failure(std::string message) { return {false, std::move(message)}; }

std::string SqliteReason(sqlite3* db, std::string_view what) {
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库正被其他程序使用，请稍后再试。";
    case SQLITE_READONLY:
      return "数据库文件是只读的，不能写入。";
    case SQLITE_FULL:
      return "磁盘已满，不能写入数据库。";
    case SQLITE_NOTADB:
      return "这个文件不是设计数据库。";
    default:
      return std::string(what) + "：" + (db ? sqlite3_errmsg(db) : "无法打开");
  }
}

}  // namespace

MotorDatabase::~MotorDatabase() { CloseHandle(); }

void MotorDatabase::SetBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = std::max(0, milliseconds);
  if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

StoreResult MotorDatabase::Fail(std::string message) const { return Failure(std::move(message)); }

StoreResult MotorDatabase::SqlFailure(std::string_view what) const {
  return Failure(SqliteReason(db_, what));
}

StoreResult MotorDatabase::Guard() const {
  if (!db_) return Fail("数据库没有打开。");
  if (inEvent_) return Fail("记录事件处理中，不能移动记录。");
  return {};
}

void MotorDatabase::CloseHandle() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  rows_.clear();
  index_ = -1;
  gap_ = adding_ = noMatch_ = false;
  shown_ = buffer_ = shownBeforeAdd_ = MotorDesignRecord();
}

StoreResult MotorDatabase::Open(const std::string& path) {
  if (db_) return Fail("数据库已经打开。");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Fail("没有找到数据库文件 " + path);

  // Without SQLITE_OPEN_CREATE: a file that vanished meanwhile is not made anew.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string reason = SqliteReason(db, "无法打开数据库文件 " + path);
    sqlite3_close_v2(db);
    return Fail(reason);
  }
  db_ = db;
  path_ = path;
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // SQLite falls back to reading when it may not write; designs could then
  // be browsed but every save would fail, so refuse it now.
  auto refuse = [this](std::string reason) {
    CloseHandle();
    return Fail(std::move(reason));
  };
  if (sqlite3_db_readonly(db_, "main") == 1) {
    return refuse("数据库文件是只读的，不能保存设计：" + path);
  }

  std::vector<std::string> present;
  {
    Statement columns(db_, "SELECT name FROM pragma_table_info(?1)");
    if (!columns.Prepared() || !columns.Bind(1, kDesignTable)) {
      return refuse(SqliteReason(db_, "无法读取数据库文件 " + path));
    }
    int rc;
    while ((rc = columns.Step()) == SQLITE_ROW) present.push_back(columns.Text(0));
    if (rc != SQLITE_DONE) return refuse(SqliteReason(db_, "无法读取数据库文件 " + path));
  }
  if (present.empty()) {
    return refuse("数据库文件中没有“" + std::string(kDesignTable) + "”表：" + path);
  }
  for (const auto& info : kRecordColumns) {
    if (std::find(present.begin(), present.end(), info.column) == present.end()) {
      return refuse("“" + std::string(kDesignTable) + "”表中缺少“" + std::string(info.column) +
                    "”列：" + path);
    }
  }
  if (auto listed = ReadRowList(rows_); !listed) return refuse(listed.error);

  if (rows_.empty()) {
    index_ = -1;
    RaiseAfterMove();  // the window shows the empty table's status
    return {};
  }
  if (auto shown = ShowAt(0); !shown) return refuse(shown.error);
  return {};
}

StoreResult MotorDatabase::ReadRowList(std::vector<std::int64_t>& rows) const {
  rows.clear();
  Statement list(db_, "SELECT rowid FROM " + TableSql() + " ORDER BY rowid");
  if (!list.Prepared()) return SqlFailure("无法读取设计记录");
  int rc;
  while ((rc = list.Step()) == SQLITE_ROW) rows.push_back(list.Int(0));
  if (rc != SQLITE_DONE) return SqlFailure("无法读取设计记录");
  return {};
}

StoreResult MotorDatabase::Close() {
  if (!db_) return {};
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(MoveReason::Unload); !left) return left;
  CloseHandle();
  return {};
}

std::int32_t MotorDatabase::RecordCount() const { return static_cast<std::int32_t>(rows_.size()); }

bool MotorDatabase::HasCurrent() const {
  return db_ && !adding_ && !gap_ && index_ >= 0 && index_ < Count();
}

std::int32_t MotorDatabase::AbsolutePosition() const {
  return HasCurrent() ? static_cast<std::int32_t>(index_) : -1;
}

bool MotorDatabase::Bof() const {
  return rows_.empty() || (!adding_ && !gap_ && index_ < 0);
}

bool MotorDatabase::Eof() const {
  return rows_.empty() || (!adding_ && !gap_ && index_ >= Count());
}

bool MotorDatabase::Changed() const {
  return (adding_ || HasCurrent()) && !(buffer_ == shown_);
}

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

bool MotorDatabase::RaiseBeforeMove(MoveReason reason) {
  bool changed = Changed();
  if (beforeMove_) {
    inEvent_ = true;
    try {
      beforeMove_(reason, changed);
    } catch (...) {
      // A failing handler must not stop the move; the flag stands as it was left.
    }
    inEvent_ = false;
  }
  return changed;
}

StoreResult MotorDatabase::LeaveCurrent(MoveReason reason) {
  const bool keep = RaiseBeforeMove(reason);
  if (!adding_ && !HasCurrent()) return {};
  if (!keep) {
    DiscardChanges();
    return {};
  }
  if (!adding_ && !Changed()) return {};
  return WriteBuffer();
}

void MotorDatabase::DiscardChanges() {
  if (adding_) {
    adding_ = false;
    index_ = indexBeforeAdd_;
    gap_ = gapBeforeAdd_;
    shown_ = shownBeforeAdd_;
  }
  buffer_ = shown_;
}

StoreResult MotorDatabase::WriteBuffer() {
  const std::size_t n = kRecordColumns.size();
  if (adding_) {
    std::string placeholders;
    for (std::size_t i = 0; i < n; ++i) placeholders += i ? ",?" : "?";
    Statement insert(db_, "INSERT INTO " + TableSql() + " (" + ColumnListSql() + ") VALUES (" +
                              placeholders + ")");
    if (!insert.Prepared()) return SqlFailure("无法保存记录");
    for (std::size_t i = 0; i < n; ++i) insert.Bind(static_cast<int>(i + 1), buffer_.ValueAt(i));
    if (insert.Step() != SQLITE_DONE) return SqlFailure("无法保存记录");
    rows_.push_back(sqlite3_last_insert_rowid(db_));
    adding_ = false;
    gap_ = false;
    index_ = Count() - 1;
    shown_ = buffer_;
    return {};
  }
  if (!HasCurrent()) return Fail("没有当前记录。");
  std::string sets;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) sets += ',';
    sets += Quoted(kRecordColumns[i].column) + "=?";
  }
  Statement update(db_, "UPDATE " + TableSql() + " SET " + sets + " WHERE rowid=?");
  if (!update.Prepared()) return SqlFailure("无法保存记录");
  for (std::size_t i = 0; i < n; ++i) update.Bind(static_cast<int>(i + 1), buffer_.ValueAt(i));
  update.Bind(static_cast<int>(n + 1), rows_[index_]);
  if (update.Step() != SQLITE_DONE) return SqlFailure("无法保存记录");
  if (sqlite3_changes(db_) != 1) return Fail("这笔记录已不在数据库中，无法保存。");
  shown_ = buffer_;
  return {};
}

StoreResult MotorDatabase::LoadRow(std::int64_t row, MotorDesignRecord& into) const {
  Statement select(db_, "SELECT " + ColumnListSql() + " FROM " + TableSql() + " WHERE rowid=?");
  if (!select.Prepared() || !select.Bind(1, row)) return SqlFailure("无法读取记录");
  const int rc = select.Step();
  if (rc == SQLITE_DONE) return Fail("这笔记录已不在数据库中。");
  if (rc != SQLITE_ROW) return SqlFailure("无法读取记录");
  for (std::size_t i = 0; i < kRecordColumns.size(); ++i) {
    into.SetValueAt(i, select.Text(static_cast<int>(i)));
  }
  return {};
}

StoreResult MotorDatabase::ShowAt(std::int64_t index) {
  MotorDesignRecord record;
  if (auto loaded = LoadRow(rows_[index], record); !loaded) return loaded;
  index_ = index;
  gap_ = false;
  shown_ = buffer_ = record;
  RaiseAfterMove();
  return {};
}

StoreResult MotorDatabase::MoveFirst() { return MoveToEnd(MoveReason::MoveFirst); }
StoreResult MotorDatabase::MoveLast() { return MoveToEnd(MoveReason::MoveLast); }
StoreResult MotorDatabase::MoveNext() { return MoveBy(1, MoveReason::MoveNext); }
StoreResult MotorDatabase::MovePrevious() { return MoveBy(-1, MoveReason::MovePrevious); }

StoreResult MotorDatabase::MoveToEnd(MoveReason reason) {
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(reason); !left) return left;
  if (rows_.empty()) return Fail("数据库中没有记录。");
  return ShowAt(reason == MoveReason::MoveFirst ? 0 : Count() - 1);
}

StoreResult MotorDatabase::MoveBy(int step, MoveReason reason) {
  if (auto ok = Guard(); !ok) return ok;
  const bool forward = step > 0;
  if (!gap_ && (forward ? Eof() : Bof())) {
    return Fail(forward ? "已经在最后一笔记录之后。" : "已经在第一笔记录之前。");
  }
  if (auto left = LeaveCurrent(reason); !left) return left;
  if (rows_.empty()) return Fail("数据库中没有记录。");
  // After a delete the next record already stands in the deleted one's slot.
  const std::int64_t target = forward && gap_ ? index_ : index_ + step;
  if (target < 0 || target >= Count()) {
    index_ = target < 0 ? -1 : Count();
    gap_ = false;
    shown_ = buffer_ = MotorDesignRecord();
    return {};
  }
  return ShowAt(target);
}

StoreResult MotorDatabase::AddNew() {
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(MoveReason::AddNew); !left) return left;
  indexBeforeAdd_ = index_;
  gapBeforeAdd_ = gap_;
  shownBeforeAdd_ = shown_;
  adding_ = true;
  shown_ = buffer_ = MotorDesignRecord();
  RaiseAfterMove();
  return {};
}

StoreResult MotorDatabase::StoreCurrent() {
  if (auto ok = Guard(); !ok) return ok;
  return WriteBuffer();
}

StoreResult MotorDatabase::Delete() {
  if (auto ok = Guard(); !ok) return ok;
  if (!HasCurrent()) return Fail("没有可删除的当前记录。");
  RaiseBeforeMove(MoveReason::Delete);  // edits of a record being deleted do not matter
  Statement remove(db_, "DELETE FROM " + TableSql() + " WHERE rowid=?");
  if (!remove.Prepared() || !remove.Bind(1, rows_[index_])) return SqlFailure("无法删除记录");
  if (remove.Step() != SQLITE_DONE) return SqlFailure("无法删除记录");
  // A record another program removed first is gone all the same.
  rows_.erase(rows_.begin() + index_);
  gap_ = true;
  shown_ = buffer_ = MotorDesignRecord();
  return {};
}

std::optional<RecordMark> MotorDatabase::Mark() const {
  if (!HasCurrent()) return std::nullopt;
  return RecordMark{rows_[index_]};
}

StoreResult MotorDatabase::GoToMark(const RecordMark& mark) {
  if (auto ok = Guard(); !ok) return ok;
  if (auto left = LeaveCurrent(MoveReason::Bookmark); !left) return left;
  auto it = std::find(rows_.begin(), rows_.end(), mark.row);
  if (it == rows_.end()) return Fail("这笔记录已不在数据库中。");
  return ShowAt(it - rows_.begin());
}

StoreResult MotorDatabase::Find(FindDirection direction,
                                const std::vector<FindCondition>& condition) {
  if (auto ok = Guard(); !ok) return ok;
  noMatch_ = false;
  if (condition.empty()) return Fail("查询条件为空。");
  std::string where;
  for (const auto& pair : condition) {
    if (!RecordColumnIndex(pair.column)) return Fail("没有“" + pair.column + "”这一列。");
    if (!where.empty()) where += " AND ";
    // A column never written may be NULL; it matches the empty text.
    where += "IFNULL(" + Quoted(pair.column) + ",'')=? COLLATE NOCASE";
  }
  if (auto left = LeaveCurrent(MoveReason::Find); !left) return left;

  Statement find(db_, "SELECT rowid FROM " + TableSql() + " WHERE " + where + " ORDER BY rowid");
  if (!find.Prepared()) return SqlFailure("无法查询记录");
  for (std::size_t i = 0; i < condition.size(); ++i) {
    if (!find.Bind(static_cast<int>(i + 1), condition[i].text)) return SqlFailure("无法查询记录");
  }
  std::vector<std::int64_t> matches;
  int rc;
  while ((rc = find.Step()) == SQLITE_ROW) matches.push_back(find.Int(0));
  if (rc != SQLITE_DONE) return SqlFailure("无法查询记录");

  auto matching = [&](std::int64_t index) {
    return std::binary_search(matches.begin(), matches.end(), rows_[index]);
  };
  std::int64_t found = -1;
  switch (direction) {
    case FindDirection::First:
    case FindDirection::Next: {
      std::int64_t from = 0;
      if (direction == FindDirection::Next) from = gap_ ? index_ : index_ + 1;
      for (std::int64_t i = std::max<std::int64_t>(from, 0); i < Count() && found < 0; ++i) {
        if (matching(i)) found = i;
      }
      break;
    }
    case FindDirection::Previous:
    case FindDirection::Last: {
      std::int64_t from = Count() - 1;
      if (direction == FindDirection::Previous) from = std::min(index_ - 1, Count() - 1);
      for (std::int64_t i = from; i >= 0 && found < 0; --i) {
        if (matching(i)) found = i;
      }
      break;
    }
  }
  if (found < 0) {
    noMatch_ = true;
    return {};
  }
  return ShowAt(found);
}

StoreResult CreateEmptyDatabase(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return Failure("文件已经存在，不会覆盖：" + path);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    std::string reason = SqliteReason(db, "无法建立数据库文件 " + path);
    sqlite3_close_v2(db);
    return Failure(reason);
  }
  std::string columns;
  for (const auto& info : kRecordColumns) {
    if (!columns.empty()) columns += ", ";
    columns += Quoted(info.column) + " TEXT";
  }
  const std::string sql = "CREATE TABLE " + TableSql() + " (" + columns + ")";
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = "无法建立“" + std::string(kDesignTable) + "”表：" + (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
    std::filesystem::remove(path, ec);
    return Failure(reason);
  }
  if (sqlite3_close(db) != SQLITE_OK) {
    sqlite3_close_v2(db);
    std::filesystem::remove(path, ec);
    return Failure("无法写完数据库文件 " + path);
  }
  return {};
}

}  // namespace merivant
