#include "shell/shell_single_instance.h"

#include "shell/shell_environment.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace merivant {

SingleInstanceLock::SingleInstanceLock(const std::string& folder, const std::string& key) {
  // The user id in the name: in a shared temporary folder each user runs their own copy.
  const std::string name = key + "-" + std::to_string(::getuid());
  path_ = folder.empty() || folder.back() == '/' ? folder + name + ".lock" : folder + "/" + name + ".lock";
  // O_NOFOLLOW: in a shared temporary folder another user's link must not redirect us.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    acquired_ = true;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    acquired_ = true;
  } else {
    acquired_ = errno != EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next run
}

std::optional<std::string> InstanceLockFolder(const std::string& parent) {
  return PrivateRuntimeFolder(parent);
}

}  // namespace merivant
