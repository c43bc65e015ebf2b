#pragma once
// Root may write any file and folder: a check of read-only files and folders
// runs as an ordinary user for the scope of this guard (no change when the
// tests already run as one).

#include <unistd.h>

#include <cstdlib>

namespace merivant::testing {

class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
    if (geteuid() == 0) switched_ = seteuid(65534) == 0;
  }
  ~AsOrdinaryUser() {
    if (switched_ && seteuid(0) != 0) std::abort();  // later tests would run without rights
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool switched_ = false;
};

}  // namespace merivant::testing
