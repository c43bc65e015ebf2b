#pragma once
// Root may write any file and folder: a check of read-only files and folders
// runs as an ordinary user for the scope of this guard (no change when the
// tests already run as one). The user "nobody" has no group of root's either,
// so that a file's group bits do not let it write.

#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace merivant::testing {

class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
    if (geteuid() != 0) return;
    groups_.resize(static_cast<std::size_t>(getgroups(0, nullptr)));
    if (getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) groups_.clear();
    group_ = getegid();
    switched_ = true;
    const gid_t nogroup = 65534;
    if (setgroups(1, &nogroup) != 0 || setegid(nogroup) != 0 || seteuid(65534) != 0) Restore();
  }
  ~AsOrdinaryUser() {
    if (switched_) Restore();
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  void Restore() {
    // Later tests would run without rights.
    if (seteuid(0) != 0 || setegid(group_) != 0 || setgroups(groups_.size(), groups_.data()) != 0) {
      std::abort();
    }
    switched_ = false;
  }

  bool switched_ = false;
  gid_t group_ = 0;
  std::vector<gid_t> groups_;
};

}  // namespace merivant::testing
