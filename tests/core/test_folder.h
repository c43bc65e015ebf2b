#pragma once
// A folder of the running test's own under the system's temporary folder,
// named after the process and the test so that parallel runs do not meet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace merivant::testing {

// "<prefix>-<pid>-<suite>-<test>", directly in the temporary folder. The
// names of parameterised and typed tests hold a '/': kept, it would nest the
// folder in one that removing the test's own folder leaves behind.
inline std::filesystem::path TestFolderPath(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
                     "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return std::filesystem::temp_directory_path() / name;
}

// Made empty with the object, removed with everything in it afterwards.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix) : path_(TestFolderPath(prefix)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace merivant::testing
