#pragma once
// merivant-calc run end to end for the tests: a folder of the running test's
// own, the decks written into it, and the driver's exit status, output and
// errors caught through files there.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../test_folder.h"

namespace merivant::testing {

struct CalcRun {
  int status = -1;
  std::string out, err;
};

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A deck of tests/data/decks.
inline std::string DeckPath(const char* name) {
  return std::string(MERIVANT_TEST_DATA) + "/decks/" + name;
}

// The running test's own folder (see TestFolder).
class CalcFolder : public TestFolder {
 public:
  explicit CalcFolder(const std::string& prefix) : TestFolder(prefix) {}

  // The deck's path.
  std::string writeDeck(const std::string& name, const std::string& text) const {
    const std::string deck = (path() / name).string();
    std::ofstream(deck, std::ios::binary) << text;
    return deck;
  }

  // args as the shell reads them (paths quoted by the caller); environment,
  // when given, is set for the driver alone ("NAME='value'").
  CalcRun run(const std::string& args, const std::string& environment = {}) const {
    const std::string out = (path() / "out").string();
    const std::string err = (path() / "err").string();
    const std::string command = (environment.empty() ? "" : environment + " ") + "'" + MERIVANT_CALC +
                                "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, FileText(out), FileText(err)};
  }
};

}  // namespace merivant::testing
