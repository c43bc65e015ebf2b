#pragma once
// One running copy of the program per user. The lock is an advisory lock on
// a small file: the system drops it when its holder ends in any way, so a
// crashed run never blocks the next start.

#include <string>

namespace merivant {

class SingleInstanceLock {
 public:
  // Tries to take the lock named by key in folder; no wait.
  SingleInstanceLock(const std::string& folder, const std::string& key);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // False only when another live process holds the lock. A lock file that
  // cannot be made at all does not stop the program.
  bool acquired() const { return acquired_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool acquired_ = false;
};

// The per-user folder for the lock: $XDG_RUNTIME_DIR when it is an absolute
// path, else the system's temporary folder.
std::string DefaultLockFolder();

}  // namespace merivant
