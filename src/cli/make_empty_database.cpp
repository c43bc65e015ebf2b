// Build step: makes the empty design database that is placed beside the
// program where none is there yet.
//   merivant-make-database <file>
// An existing file is replaced only as the build's own output: the step
// removes it first; the program's folder is never written here.

#include <filesystem>
#include <iostream>
#include <system_error>

#include "database/motor_database.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: merivant-make-database <file>\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::remove(argv[1], ec);
  const merivant::StoreResult made = merivant::CreateEmptyDatabase(argv[1]);
  if (!made) {
    std::cerr << made.error << '\n';
    return 1;
  }
  return 0;
}
