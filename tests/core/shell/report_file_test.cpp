#include "shell/report_file.h"

#include "../database/ordinary_user.h"
#include "little_memory.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace merivant {
namespace {

namespace fs = std::filesystem;

class ReportFileTest : public TempFolderTest {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Opening and saving unchanged gives the same bytes plus one CR LF, in the
// encoding the file came in.
TEST_F(ReportFileTest, RoundTripAddsOneCrLfAndKeepsTheEncoding) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string paneText;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"gbk", "\xB5\xE7\xBB\xFA\r\nD1 = 21\r\n", "电机\nD1 = 21\n", TextEncoding::Gb18030},
      {"utf8", "电机\r\n定子\r\n", "电机\n定子\n", TextEncoding::Utf8},
      {"ascii", "abc\r\n  1.5 \r\n", "abc\n  1.5 \n", TextEncoding::Gb18030},
      {"no final line end", "a\r\nb", "a\nb", TextEncoding::Gb18030},
      {"empty", "", "", TextEncoding::Gb18030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("r.txt");
    Put(path, c.bytes);
    std::string text;
    TextEncoding enc = TextEncoding::Utf8;
    ASSERT_TRUE(ReadReportFile(path, text, enc).ok);
    EXPECT_EQ(text, c.paneText);
    EXPECT_EQ(enc, c.encoding);
    ASSERT_TRUE(WriteReportFile(path, text, enc).ok);
    EXPECT_EQ(Get(path), c.bytes + "\r\n");
    ASSERT_TRUE(ReadReportFile(path, text, enc).ok);
    ASSERT_TRUE(WriteReportFile(path, text, enc).ok);
    EXPECT_EQ(Get(path), c.bytes + "\r\n\r\n");
  }
}

TEST_F(ReportFileTest, NewTextIsWrittenAsGb18030WithCrLf) {
  const std::string path = Path("电机数据");
  ASSERT_TRUE(WriteReportFile(path, "电机\n€", TextEncoding::Gb18030).ok);
  // "电机" in GBK, the euro sign's GB18030 code, then the added CR LF.
  EXPECT_EQ(Get(path), "\xB5\xE7\xBB\xFA\r\n\xA2\xE3\r\n");
}

TEST_F(ReportFileTest, OpeningANameThatDoesNotExistCreatesAnEmptyFile) {
  const std::string path = Path("new.txt");
  std::string text = "old";
  TextEncoding enc = TextEncoding::Utf8;
  ASSERT_TRUE(ReadReportFile(path, text, enc).ok);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(text, "");
  EXPECT_EQ(enc, TextEncoding::Gb18030);
}

TEST_F(ReportFileTest, FailuresLeaveTextAndOldFileAlone) {
  std::string text = "kept";
  TextEncoding enc = TextEncoding::Utf8;
  EXPECT_FALSE(ReadReportFile(Path("no/such/folder/x.txt"), text, enc).ok);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_FALSE(WriteReportFile(Path("no/such/folder/x.txt"), "x", TextEncoding::Gb18030).ok);

  {
    // In a folder the user cannot write to, a file he may write is saved in
    // place; one he may not write keeps its old content. Root writes
    // anywhere: the saves run as an ordinary user.
    const std::string path = Path("open.txt"), locked = Path("locked.txt");
    Put(path, "old\r\n");
    Put(locked, "old\r\n");
    chmod(path.c_str(), 0666);
    chmod(locked.c_str(), 0444);
    chmod(dir_.c_str(), 0555);
    std::optional<testing::AsOrdinaryUser> ordinary(std::in_place);
    const TextFileResult saved = WriteReportFile(path, "new", TextEncoding::Gb18030);
    const TextFileResult refused = WriteReportFile(locked, "new", TextEncoding::Gb18030);
    ordinary.reset();
    chmod(dir_.c_str(), 0700);
    EXPECT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(Get(path), "new\r\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "没有访问权限");
    EXPECT_EQ(Get(locked), "old\r\n");
  }
}

// What never ends (/dev/zero, also behind a link), what would wait for a
// writer (a named pipe) and an empty device are refused before any reading,
// with the pane's text and encoding as they were.
TEST_F(ReportFileTest, OnlyARegularFileIsRead) {
  const std::string pipe = Path("pipe"), link = Path("zero.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", link);
  for (const std::string& path : {std::string("/dev/zero"), link, pipe, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    std::string text = "kept";
    TextEncoding enc = TextEncoding::Utf8;
    const TextFileResult read = ReadReportFile(path, text, enc);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, kNotRegularReason);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(enc, TextEncoding::Utf8);
  }
}

// The pane opens no file over 8 MB; the message names the file's size and
// the limit. One at the limit opens.
TEST_F(ReportFileTest, AFileOverEightMbIsRefusedWithItsSizeAndTheLimit) {
  const std::string path = Path("big.txt");
  Put(path, "");
  fs::resize_file(path, 200 * 1024 * 1024);
  std::string text = "kept";
  TextEncoding enc = TextEncoding::Utf8;
  const TextFileResult refused = ReadReportFile(path, text, enc);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "文件大小 200 MB，超过了能打开的上限 8 MB");
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(enc, TextEncoding::Utf8);

  fs::resize_file(path, kReportFileSizeLimit);
  ASSERT_TRUE(ReadReportFile(path, text, enc).ok);
  EXPECT_EQ(text.size(), kReportFileSizeLimit);
}

// Out of memory while opening or saving: a failure with its reason, not an
// exception that ends the program; the text, its encoding and the file stay
// as they were. Run in a child process whose address space has no room left
// for the file.
TEST_F(ReportFileTest, RunningOutOfMemoryIsAFailureThatLosesNothing) {
  const std::string path = Path("report.txt");
  const std::string old = std::string(6 * 1024 * 1024, 'x') + "\r\n";
  Put(path, old);
  const std::string paneText = std::string(6 * 1024 * 1024, 'y');
  EXPECT_EXIT(
      {
        if (!testing::LeaveLittleMemory(2 * 1024 * 1024)) std::exit(2);
        std::string text = "kept";
        TextEncoding enc = TextEncoding::Utf8;
        const TextFileResult read = ReadReportFile(path, text, enc);
        const TextFileResult saved = WriteReportFile(path, paneText, TextEncoding::Gb18030);
        const bool good = !read.ok && read.error == "内存不足" && text == "kept" &&
                          enc == TextEncoding::Utf8 && !saved.ok && saved.error == "内存不足" &&
                          saved.oldContentKept;
        std::exit(good ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Get(path), old);
}

}  // namespace
}  // namespace merivant
