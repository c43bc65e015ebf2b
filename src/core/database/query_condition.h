#pragma once
// The query window ("按条件查询"): seven rows, each a tick and a text; the
// ticked rows form the condition, and a find moves the database window's
// record set to a matching record or back to where it was.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/motor_database.h"
#include "model/input_window_model.h"

namespace merivant {

inline constexpr std::string_view kQueryCaption = "按条件查询";
inline constexpr std::string_view kQueryFrame = "查询条件";
inline constexpr std::string_view kNoMatchMessage = "没有符合的数据!";
// Find buttons by direction, then the close button.
inline constexpr std::array<std::string_view, 4> kQueryFindButtons{
    "查找第一个(&Y)", "查找前一个(&F)", "查找后一个(&B)", "查找最后一个(&E)"};
inline constexpr std::string_view kQueryCloseButton = "关    闭";

struct QueryRowInfo {
  std::string_view caption;  // column name followed by "="
  bool tickedAtStart;
  KeyRule keys;              // Integer, Decimal, or Free (every key, no Enter rule)
};

inline constexpr std::array<QueryRowInfo, 7> kQueryRows{{
    {"编号=", false, KeyRule::Integer},
    {"电机型号=", false, KeyRule::Free},
    {"输出功率=", true, KeyRule::Decimal},
    {"定子直径=", false, KeyRule::Decimal},
    {"线电压=", false, KeyRule::Decimal},
    {"电源频率=", false, KeyRule::Integer},
    {"电机极数=", true, KeyRule::Integer},
}};

// Tab, and Enter through the filters, walk the rows, each tick before its
// text, then the find buttons and the close button; every control takes its
// turn.
inline constexpr std::array<std::string_view, 19> kQueryFocusOrder{
    "Check1(0)", "Text1(0)", "Check1(1)", "Text1(1)", "Check1(2)", "Text1(2)", "Check1(3)",
    "Text1(3)",  "Check1(4)", "Text1(4)", "Check1(5)", "Text1(5)", "Check1(6)", "Text1(6)",
    "Cmd1(0)",   "Cmd1(1)",  "Cmd1(2)",  "Cmd1(3)",  "Command1"};
// The control after (or before) `from` in that order, round past the ends.
std::string_view NextInQueryOrder(std::string_view from, bool forward = true);

struct QueryRow {
  bool ticked = false;
  std::string text;
};

// The rows as the window opens: the start ticks, empty texts.
std::array<QueryRow, 7> InitialQueryRows();

// One (column, text) pair for every ticked row, the column named by the
// row's caption without its "="; the text exactly as typed.
std::vector<FindCondition> QueryCondition(std::span<const QueryRow, 7> rows);

enum class QueryStatus {
  NothingTicked,  // nothing happens
  Found,          // the database window shows the record found
  NoMatch,        // show kNoMatchMessage; the window is back on its record
  Failed,         // no record set (no database file) or the store failed
};

struct QueryOutcome {
  QueryStatus status = QueryStatus::NothingTicked;
  std::string message;  // kNoMatchMessage, or the store's reason when Failed
};

// A click of a find button: searches from the current record and, without a
// match, writes the mark read before back so the same record is shown again.
QueryOutcome FindByConditions(MotorDatabase& database, FindDirection direction,
                              std::span<const QueryRow, 7> rows);

}  // namespace merivant
