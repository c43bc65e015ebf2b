#pragma once
// One running copy of the program per user. The lock is an advisory lock on
// a small file: the system drops it when its holder ends in any way, so a
// crashed run never blocks the next start.

#include <optional>
#include <string>
#include <string_view>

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

// Where every start of the program by this user looks for the lock.
inline constexpr std::string_view kLockParent = "/tmp";

// parent/merivant-runtime-UID, made private to the user (see
// PrivateRuntimeFolder). Read from no environment variable: starts from
// shells with different XDG_RUNTIME_DIR or TMPDIR meet the same lock.
// nullopt when what stands there is not the user's own folder (a link, a
// file, another user's folder) or it cannot be made: then no lock can be
// trusted.
std::optional<std::string> InstanceLockFolder(const std::string& parent = std::string(kLockParent));

}  // namespace merivant
