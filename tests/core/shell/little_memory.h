#pragma once
// Running out of memory on purpose: in a child process (a death test, or a
// fork of the test), the address space is limited to what the process holds
// now plus a little room, and what its heap holds free is used up, so that
// the next large allocation fails as it would on a machine without memory to
// spare.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace merivant::testing {

// False when the limit could not be set (the allocation would then succeed).
// Only for a child process: the memory it uses up is never given back.
inline bool LeaveLittleMemory(std::size_t room) {
  constexpr std::size_t kBlock = 64 * 1024;
  auto* held = new std::vector<void*>;
  held->reserve(1 << 16);  // up to 4 GB of blocks, without growing later
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;  // the first number: address space in pages
  if (pages == 0) return false;
  const rlim_t limit = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room;
  const struct rlimit rl = {limit, limit};
  if (::setrlimit(RLIMIT_AS, &rl) != 0) return false;
  // A heap keeps what it freed for later: used up here, or a large block
  // would still be found in it.
  while (held->size() < held->capacity()) {
    void* block = std::malloc(kBlock);
    if (!block) break;
    held->push_back(block);
  }
  if (held->size() == held->capacity()) return false;
  for (std::size_t freed = 0; freed < room && !held->empty(); freed += kBlock) {
    std::free(held->back());
    held->pop_back();
  }
  return true;
}

}  // namespace merivant::testing
