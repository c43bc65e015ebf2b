#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace merivant::testing {
namespace {

namespace fs = std::filesystem;

// A parameterised test's name holds a '/' ("Decks/Suite.Test/0"): its folder
// still lies directly in the temporary folder, and goes with what it holds.
class TestFolderOfAParameterisedTest : public ::testing::TestWithParam<int> {};

TEST_P(TestFolderOfAParameterisedTest, LeavesNothingBehind) {
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  ASSERT_NE(name.find('/'), std::string::npos);
  fs::path made;
  {
    const TestFolder folder("merivant-folder");
    made = folder.path();
    EXPECT_TRUE(fs::equivalent(made.parent_path(), fs::temp_directory_path())) << made;
    fs::create_directories(made / "sheets");
    std::ofstream(made / "sheets" / "a.txt") << "x";
  }
  EXPECT_FALSE(fs::exists(made)) << made;
}

INSTANTIATE_TEST_SUITE_P(Named, TestFolderOfAParameterisedTest, ::testing::Values(0));

}  // namespace
}  // namespace merivant::testing
