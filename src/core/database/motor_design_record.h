#pragma once
// One stored design: a row of table "用户数据" in the design database. Every
// column holds text, exactly as the bound control of the database window
// shows it; a column never written is empty.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace merivant {

inline constexpr std::string_view kDatabaseFileName = "mUser2.mdb";
inline constexpr std::string_view kDesignTable = "用户数据";

// Where a column's value comes from when a design is saved.
enum class ColumnKind {
  InputText,     // a box of the design input; the control bears the field's name
  Grade,         // the grade list's text ("CmbCL"), a free box on the database window
  InputCode,     // code of an option group of the design input
  DoubleCageTick,// "有效": "1" ticked, "0" not
  SettingsText,  // a box of the design settings; same name
  SettingsCode,  // code of an option group of the design settings
  RecordOwn,     // number, comment and sheet: only the record has them
};

struct RecordColumnInfo {
  std::string_view column;   // name in the table
  std::string_view control;  // the database window's control bound to it
  ColumnKind kind;
};

inline constexpr std::size_t kRecordColumnCount = 93;

// The columns in the order of the design input, the design settings, the
// record's own three and last the outer-cage resistivity, which files made
// before it was stored lack (they read it as empty). Column names that do not
// match their content ("bs0" holds hs0, "kd1suan" the coil pitch) are part of
// the stored format. The table of a new database file is made from this list.
extern const std::array<RecordColumnInfo, kRecordColumnCount> kRecordColumns;

inline constexpr std::string_view kNumberColumn = "编号";
inline constexpr std::string_view kCommentColumn = "注释";
inline constexpr std::string_view kSheetColumn = "设计计算单";
inline constexpr std::string_view kDoubleCageColumn = "有效";
inline constexpr std::string_view kGradeColumn = "冲片材料";
inline constexpr std::string_view kOuterResistivityColumn = "外层导体电阻率";

// Index of a column by its name, compared exactly; nullopt for any other text.
std::optional<std::size_t> RecordColumnIndex(std::string_view column);
// The column bound to a control of the database window ("TxtD1", "Lblclass",
// "TxtCailiao", ...); nullopt for a control bound to none.
std::optional<std::size_t> RecordColumnOfControl(std::string_view control);

class MotorDesignRecord {
 public:
  // A name that is no column throws std::invalid_argument: a misspelt column
  // must not read as an empty one.
  const std::string& Value(std::string_view column) const;
  void SetValue(std::string_view column, std::string text);

  const std::string& ValueAt(std::size_t index) const { return values_.at(index); }
  void SetValueAt(std::size_t index, std::string text) { values_.at(index) = std::move(text); }

  // By the bound control's name, as the windows address it.
  const std::string& ControlText(std::string_view control) const;
  void SetControlText(std::string_view control, std::string text);

  bool operator==(const MotorDesignRecord&) const = default;

 private:
  std::array<std::string, kRecordColumnCount> values_;
};

// The database file in a folder: one separator between folder and name, none
// added when the folder already ends in one (the root folder, "C:\").
std::string DatabasePathIn(std::string_view folder);

}  // namespace merivant
