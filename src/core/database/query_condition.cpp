/*
 * Turns the query window's ticked rows into find conditions and runs the find on the database
 * window's store. When nothing matches, it writes back the record that was current before. Its
 * focus walk visits every control in kQueryFocusOrder.
 */
#include "database/query_condition.h"

#include "model/focus_walk.h"

namespace merivant {

std::string_view NextInQueryOrder(std::string_view from, bool forward) {
  // Every index gets the same stop, so the walk does not depend on ticks or texts.
  return NextInNamedOrder(kQueryFocusOrder, from, forward, [](int) { return FocusStop{true, -1, false}; });
}

std::array<QueryRow, 7> InitialQueryRows() {
  std::array<QueryRow, 7> rows;
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].ticked = kQueryRows[i].tickedAtStart;
  return rows;
}

std::vector<FindCondition> QueryCondition(std::span<const QueryRow, 7> rows) {
  std::vector<FindCondition> condition;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].ticked) continue;
    // Relies on each caption ending in one '=' byte: "电机极数=" gives the column "电机极数".
    std::string_view caption = kQueryRows[i].caption;
    caption.remove_suffix(1);  // the final "="
    condition.push_back({std::string(caption), rows[i].text});
  }
  return condition;
}

QueryOutcome FindByConditions(MotorDatabase& database, FindDirection direction,
                              std::span<const QueryRow, 7> rows) {
  const auto condition = QueryCondition(rows);
  // Tested before IsOpen, so a click with nothing ticked does nothing even without a database
  // file.
  if (condition.empty()) return {};
  if (!database.IsOpen()) return {QueryStatus::Failed, "数据库没有打开。"};
  // Read before Find so the earlier record can be restored. nullopt (no stored record current,
  // e.g. while adding) leaves nothing to return to.
  const auto mark = database.Mark();
  if (auto found = database.Find(direction, condition); !found) {
    return {QueryStatus::Failed, found.error};
  }
  if (!database.NoMatch()) return {QueryStatus::Found, ""};
  if (mark) database.GoToMark(*mark);
  return {QueryStatus::NoMatch, std::string(kNoMatchMessage)};
}

}  // namespace merivant
