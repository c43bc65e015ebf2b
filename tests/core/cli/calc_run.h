#pragma once
// merivant-calc run end to end for the tests: a folder of the running test's
// own, the decks written into it, and the driver's exit status, output and
// errors caught through files there.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

// Under the system's temporary folder, named after the process and the
// running test so that parallel runs do not meet; removed with the object.
class CalcFolder {
 public:
  explicit CalcFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~CalcFolder() { std::filesystem::remove_all(path_); }
  CalcFolder(const CalcFolder&) = delete;
  CalcFolder& operator=(const CalcFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // The deck's path.
  std::string writeDeck(const std::string& name, const std::string& text) const {
    const std::string deck = (path_ / name).string();
    std::ofstream(deck, std::ios::binary) << text;
    return deck;
  }

  // args as the shell reads them (paths quoted by the caller); environment,
  // when given, is set for the driver alone ("NAME='value'").
  CalcRun run(const std::string& args, const std::string& environment = {}) const {
    const std::string out = (path_ / "out").string();
    const std::string err = (path_ / "err").string();
    const std::string command = (environment.empty() ? "" : environment + " ") + "'" + MERIVANT_CALC +
                                "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, FileText(out), FileText(err)};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace merivant::testing
