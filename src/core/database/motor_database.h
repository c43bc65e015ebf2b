#pragma once
// The record store over table "用户数据": a record set in table order (the
// order records were added), one current record held in an edit buffer that
// the database window's bound controls show and write, moves with their
// before-move and after-move events, add, store, delete, marks and find by
// condition. SQLite is the file engine; the file keeps the program's name
// "mUser2.mdb". The store never creates the file: CreateEmptyDatabase does,
// on purpose, for a fresh installation.
//
// The file is shared: another program may add, change and delete records at
// the same time. Every write is one transaction that waits for the other
// program's lock (5 s unless set), and before each move, find, add and store
// the store reads the table's record list again, so that the count, the last
// record and the neighbours are those of the file at that moment.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/motor_design_record.h"

struct sqlite3;

namespace merivant {

// Why the current record is about to be left; the numbers are the ones the
// database window's handler is written against.
enum class MoveReason {
  MoveFirst = 1,
  MovePrevious = 2,
  MoveNext = 3,
  MoveLast = 4,
  AddNew = 5,
  Update = 6,
  Delete = 7,
  Find = 8,
  Bookmark = 9,
  Close = 10,
  Unload = 11,
};

enum class FindDirection { First, Previous, Next, Last };

// One pair of a find condition: the column's whole text equals `text`. The
// text is taken literally, whatever characters it holds.
struct FindCondition {
  std::string column;
  std::string text;
};

struct StoreResult {
  bool ok = true;
  std::string error;  // the store's own words when !ok
  // The file refused or failed (locked, no permission, a record gone, ...),
  // as opposed to a move that has nowhere to go: worth telling the user.
  bool fromFile = false;
  // The before-move handler kept the record current: nothing happened, and
  // there is nothing to tell.
  bool cancelled = false;
  explicit operator bool() const { return ok; }
};

inline constexpr std::string_view kReadOnlyFileNotice =
    "数据库文件是只读的：可以浏览设计、调出设计重算，但不能保存。";
inline constexpr std::string_view kReadOnlyFolderNotice =
    "数据库所在的文件夹没有写入权限：可以浏览设计、调出设计重算，但不能保存。";

// A mark of a stored record; writing it back makes that record current.
struct RecordMark {
  std::int64_t row = 0;
  bool operator==(const RecordMark&) const = default;
};

class MotorDatabase {
 public:
  // Raised before another record becomes current and before closing. The
  // handler may clear `changed` to drop the edits of the record being left
  // (and an added record not yet stored); left set, they are written first.
  // Setting `cancel` keeps the record current, edits and all: the move, add,
  // delete or close fails with `cancelled` and changes nothing.
  using BeforeMoveHandler = std::function<void(MoveReason reason, bool& changed, bool& cancel)>;
  // Raised after a record has become current (a new record included).
  using AfterMoveHandler = std::function<void()>;

  MotorDatabase() = default;
  ~MotorDatabase();  // closes without events; unsaved edits are dropped
  MotorDatabase(const MotorDatabase&) = delete;
  MotorDatabase& operator=(const MotorDatabase&) = delete;

  void SetBeforeMove(BeforeMoveHandler handler) { beforeMove_ = std::move(handler); }
  void SetAfterMove(AfterMoveHandler handler) { afterMove_ = std::move(handler); }
  // How long an access waits for another program holding the file; 5 s unless set.
  void SetBusyTimeout(int milliseconds);
  int BusyTimeout() const { return busyTimeoutMs_; }
  // Called when an access starts waiting for another program's lock (the
  // window shows that it is busy meanwhile).
  void SetWaitHandler(std::function<void()> handler) { onWait_ = std::move(handler); }

  // Opens the file shared and makes the first record current (none on an
  // empty table), raising the after-move event. A file that may not be
  // written, or one in a folder where no journal can be made beside it, is
  // opened for reading only: ReadOnly() says so and every write is refused
  // with ReadOnlyNotice(). A missing file, one that is not a design database
  // or lacks a column of the table is refused with a reason; no record set
  // exists then. The outer-cage resistivity's column may be missing (a file
  // made before it was stored): it reads as empty and the first store adds it.
  StoreResult Open(const std::string& path);
  bool IsOpen() const { return db_ != nullptr; }
  bool ReadOnly() const { return !readOnlyNotice_.empty(); }
  const std::string& ReadOnlyNotice() const { return readOnlyNotice_; }
  const std::string& Path() const { return path_; }
  // Raises the before-move event (reason Unload) and writes kept edits. If
  // they cannot be written the store stays open with the edits in the buffer
  // and the failure is returned.
  StoreResult Close();

  // As the file held it at the last move, find, add, store, delete or refresh.
  std::int32_t RecordCount() const;
  // Reads the file's record list again, as every move does; the current
  // record stays current as long as the file still holds it.
  StoreResult Refresh();
  // 0-based position of the current record; -1 when no stored record is
  // current (empty table, before the first or past the last, after a delete,
  // while adding).
  std::int32_t AbsolutePosition() const;
  bool Bof() const;  // moved before the first record, or the table is empty
  bool Eof() const;  // moved past the last record, or the table is empty
  bool IsAdding() const { return adding_; }
  bool HasCurrent() const;  // a stored record is current

  // Navigation; on an empty table each fails and leaves Bof and Eof set.
  StoreResult MoveFirst();
  StoreResult MovePrevious();  // before the first record: Bof, no current record
  StoreResult MoveNext();      // past the last record: Eof, no current record
  StoreResult MoveLast();

  // A new empty record becomes current; it is stored by StoreCurrent or by a
  // move whose before-move event keeps it, and dropped otherwise.
  StoreResult AddNew();
  // Writes the buffer into the current record, or stores the added record,
  // which then becomes the last record. No before-move event. A record that
  // another program changed since it was shown here (or deleted, and stored
  // a new one in its place) is neither written nor deleted: that is refused.
  StoreResult StoreCurrent();
  // Removes the current record for good; no record is current until the next
  // move, and a move next or previous goes to the neighbours of the gap. A
  // failure leaves the record current, edits included.
  StoreResult Delete();
  // Drops the edits of the current record, or the added record (the record
  // current before the add is current again).
  void DiscardChanges();

  std::optional<RecordMark> Mark() const;  // nullopt without a stored current record
  StoreResult GoToMark(const RecordMark& mark);

  // Every pair must hold; Latin letters compare without regard to case. On
  // success NoMatch() says whether a record was found; without a match the
  // current record stays where it was. An unknown column fails.
  StoreResult Find(FindDirection direction, const std::vector<FindCondition>& condition);
  bool NoMatch() const { return noMatch_; }

  // The record buffer: the current record as the bound controls show it.
  const MotorDesignRecord& Current() const { return buffer_; }
  // An edit of a bound control; false when no record is current.
  bool SetValue(std::string_view column, std::string text);
  bool SetRecord(const MotorDesignRecord& record);
  // Whether the buffer differs from what was shown for the record.
  bool Changed() const;

 private:
  // Where the store stands, by rowid, so that it survives records that
  // another program adds or deletes: before the first record, on a record,
  // in the gap a deleted record left, or past the last.
  struct Place {
    enum Kind { Before, On, Gap, After } kind = Before;
    std::int64_t row = 0;
  };

  StoreResult Fail(std::string message) const;
  StoreResult Guard() const;  // open, and not inside an event
  StoreResult SqlFailure(std::string_view what, bool writing = false) const;
  StoreResult WriteAllowed() const;
  // True when edits are kept; `cancel` when the record is to stay current.
  bool RaiseBeforeMove(MoveReason reason, bool& cancel);
  void RaiseAfterMove();
  StoreResult LeaveCurrent(MoveReason reason);
  StoreResult WriteBuffer();
  StoreResult EnsureOuterColumn();
  StoreResult LoadRow(std::int64_t row, MotorDesignRecord& into) const;
  void Show(std::int64_t index, MotorDesignRecord record);
  StoreResult MoveToEnd(MoveReason reason);         // first or last
  StoreResult MoveBy(int step, MoveReason reason);  // next (+1) or previous (-1)
  StoreResult ReadRowList(std::vector<std::int64_t>& rows) const;
  std::optional<std::int64_t> CurrentIndex() const;
  // Index of the neighbour after (+1) or before (-1) the place; -1 or Count()
  // past the ends.
  std::int64_t Neighbour(int step) const;
  std::int64_t Count() const { return static_cast<std::int64_t>(rows_.size()); }
  bool ColumnPresent(std::string_view column) const;
  std::string SelectListSql() const;
  void CloseHandle();
  static int OnBusy(void* self, int attempt);

  sqlite3* db_ = nullptr;
  std::string path_;
  int busyTimeoutMs_ = 5000;
  std::function<void()> onWait_;
  std::chrono::steady_clock::time_point waitStarted_;
  std::string readOnlyNotice_;
  bool hasOuterColumn_ = true;
  BeforeMoveHandler beforeMove_;
  AfterMoveHandler afterMove_;
  bool inEvent_ = false;

  std::vector<std::int64_t> rows_;  // rowids in table order, as last read
  Place place_;
  bool adding_ = false;
  Place placeBeforeAdd_;
  bool noMatch_ = false;
  MotorDesignRecord shown_;   // as loaded (empty for an added record)
  MotorDesignRecord shownBeforeAdd_;
  MotorDesignRecord buffer_;  // as the controls hold it
};

// Creates a database file holding the empty table, made from the record's
// column list (kRecordColumns). Refuses to touch an existing file. For setting up a
// fresh installation (the build makes the delivered empty file with it).
StoreResult CreateEmptyDatabase(const std::string& path);

}  // namespace merivant
