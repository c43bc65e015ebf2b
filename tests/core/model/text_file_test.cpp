#include "model/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace merivant {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("merivant-text-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// "电机" in GBK and in UTF-8.
const std::string kGbk = "\xB5\xE7\xBB\xFA";
const std::string kUtf8 = "\xE7\x94\xB5\xE6\x9C\xBA";

TEST_F(TextFileTest, GbkFileIsDecodedAndWrittenBackByteForByte) {
  std::string path = Path("a.txt");
  std::string original = kGbk + " 12.5\r\n" + kGbk + "\r\n";
  Put(path, original);
  std::string text;
  TextEncoding enc{};
  ASSERT_TRUE(ReadTextFile(path, text, enc).ok);
  EXPECT_EQ(enc, TextEncoding::Gb18030);
  EXPECT_EQ(text, kUtf8 + " 12.5\r\n" + kUtf8 + "\r\n");
  ASSERT_TRUE(WriteTextFileAtomic(path, text, enc).ok);
  EXPECT_EQ(Bytes(path), original);
}

TEST_F(TextFileTest, Utf8FileIsNotReadAsGbk) {
  std::string path = Path("u.txt");
  Put(path, kUtf8 + "\r\n");
  std::string text;
  TextEncoding enc{};
  ASSERT_TRUE(ReadTextFile(path, text, enc).ok);
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(text, kUtf8 + "\r\n");
  ASSERT_TRUE(WriteTextFileAtomic(path, text + "x", enc).ok);
  EXPECT_EQ(Bytes(path), kUtf8 + "\r\nx");
}

TEST_F(TextFileTest, CharacterOutsideGbkSurvivesAsGb18030) {
  std::string path = Path("e.txt");
  const std::string emoji = "\xF0\x9F\x98\x80";  // not in GBK
  ASSERT_TRUE(WriteTextFileAtomic(path, emoji, TextEncoding::Gb18030).ok);
  std::string bytes = Bytes(path);
  EXPECT_FALSE(IsValidUtf8(bytes));
  std::string back;
  ASSERT_TRUE(Gb18030ToUtf8(bytes, back));
  EXPECT_EQ(back, emoji);
}

TEST_F(TextFileTest, FailedReplaceLeavesTheOldContentWholeAndSaysSo) {
  // A directory in the way makes the final rename fail, even for root.
  std::string path = Path("keep.txt");
  fs::create_directory(path);
  Put(path + "/inner.txt", "old\r\n");
  auto r = WriteTextFileAtomic(path, "new", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(Bytes(path + "/inner.txt"), "old\r\n");
  // The temporary file was removed again.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, WriteIntoMissingFolderFailsWithAReason) {
  auto r = WriteTextFileAtomic(Path("no/such/dir/x.txt"), "x", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  std::string text;
  TextEncoding enc{};
  EXPECT_FALSE(ReadTextFile(Path("missing.txt"), text, enc).ok);
}

TEST_F(TextFileTest, ReplaceLeavesNoTemporaryBehind) {
  std::string path = Path("r.txt");
  ASSERT_TRUE(WriteTextFileAtomic(path, "one", TextEncoding::Gb18030).ok);
  ASSERT_TRUE(WriteTextFileAtomic(path, "two", TextEncoding::Gb18030).ok);
  EXPECT_EQ(Bytes(path), "two");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST(Utf8, Validation) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("abc"));
  EXPECT_TRUE(IsValidUtf8(kUtf8));
  EXPECT_FALSE(IsValidUtf8(kGbk));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE7\x94"));          // cut off
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
}

TEST(LineEnds, Conversion) {
  EXPECT_EQ(ToCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ToLf("a\r\nb\nc\r"), "a\nb\nc\n");
}

}  // namespace
}  // namespace merivant
