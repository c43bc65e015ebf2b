/*
 * Keeps one process-wide map of close callbacks, keyed by ids that only increase. Because the map
 * is ordered by id, CloseAllProgramFiles runs the callbacks in the order they were registered.
 */
#include "shell/shell_open_files.h"

#include <map>
#include <utility>

namespace merivant {

namespace {

struct Closers {
  int nextId = 1;
  std::map<int, std::function<void()>> byId;
};

Closers& TheClosers() {
  static Closers closers;
  return closers;
}

}  // namespace

int AddOpenFileCloser(std::function<void()> closer) {
  Closers& all = TheClosers();
  const int id = all.nextId++;
  all.byId.emplace(id, std::move(closer));
  return id;
}

void RemoveOpenFileCloser(int id) { TheClosers().byId.erase(id); }

void CloseAllProgramFiles() {
  // Copy first: a closer may remove itself.
  std::map<int, std::function<void()>> closers = TheClosers().byId;
  for (auto& [id, close] : closers)
    if (close) close();
}

}  // namespace merivant
