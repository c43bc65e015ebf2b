/*
 * Tests reading and saving report text files. ReadTextFile tells UTF-8 from GB18030 and hands back
 * UTF-8 text with its encoding; SaveTextFile encodes the text back with that encoding. A save
 * replaces the file through a temporary beside it, keeps its mode, owner and symbolic links, and
 * writes the file in place when no temporary can be used. Failures carry Chinese reasons, some of
 * them from SystemReason. Tests swap system calls through TextFileCalls, and each swap must be
 * undone with ResetTextFileCalls.
 */
#include "model/text_file.h"

#include "model/system_reason.h"

#include "../database/ordinary_user.h"
#include "../test_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace merivant {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::TestFolderPath("merivant-text");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Restores the real system calls so a fake set by one test cannot reach the next.
    ResetTextFileCalls();
    // Some tests leave the folder at 0555; owner rights are added back so remove_all can delete
    // its entries.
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
  // Returns 0 when stat fails. Comparing inodes before and after a save shows whether the same
  // file was written or a new one was renamed over it.
  static ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  static struct stat Stat(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
  }
  // Counts only the folder's own entries, not those below it; a count of 1 shows that no temporary
  // was left.
  size_t Entries() const {
    return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

// A reason is said in Chinese: no English word of the system's comes through.
bool SaysItInChinese(const std::string& reason) {
  // Removes encoding names and paths (from a slash up to a blank or a Chinese comma or full stop),
  // then counts the reason as Chinese when no Latin letter is left.
  const std::string rest = std::regex_replace(reason, std::regex("UTF-8|GB18030|/[^ ，。]*"), "");
  return !reason.empty() && !std::regex_search(rest, std::regex("[A-Za-z]"));
}

// "电机" in GBK and in UTF-8.
const std::string kGbk = "\xB5\xE7\xBB\xFA";
// The same two characters in both encodings, so a decoded GBK file can be compared byte for byte
// with its UTF-8 form.
const std::string kUtf8 = "\xE7\x94\xB5\xE6\x9C\xBA";

TEST_F(TextFileTest, GbkFileIsDecodedAndWrittenBackByteForByte) {
  std::string path = Path("a.txt");
  // CRLF line ends pass through reading and saving unchanged. Handing the detected encoding back
  // to SaveTextFile must give the original bytes.
  std::string original = kGbk + " 12.5\r\n" + kGbk + "\r\n";
  Put(path, original);
  std::string text;
  TextEncoding enc{};
  ASSERT_TRUE(ReadTextFile(path, text, enc).ok);
  EXPECT_EQ(enc, TextEncoding::Gb18030);
  EXPECT_EQ(text, kUtf8 + " 12.5\r\n" + kUtf8 + "\r\n");
  ASSERT_TRUE(SaveTextFile(path, text, enc).ok);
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
  // Saving as Utf8 writes the text as it is, so the appended "x" lands after the CRLF.
  ASSERT_TRUE(SaveTextFile(path, text + "x", enc).ok);
  EXPECT_EQ(Bytes(path), kUtf8 + "\r\nx");
}

TEST_F(TextFileTest, CharacterOutsideGbkSurvivesAsGb18030) {
  std::string path = Path("e.txt");
  const std::string emoji = "\xF0\x9F\x98\x80";  // not in GBK
  ASSERT_TRUE(SaveTextFile(path, emoji, TextEncoding::Gb18030).ok);
  std::string bytes = Bytes(path);
  // GB18030 has sequences for characters that GBK lacks. The saved bytes are no longer valid
  // UTF-8, yet they decode back to the same character.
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
  auto r = SaveTextFile(path, "new", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  // The same reason as the "save over a folder" row of ReasonsAreSaidInChinese.
  EXPECT_EQ(r.error, "这是一个文件夹，不是文件");
  EXPECT_EQ(Bytes(path + "/inner.txt"), "old\r\n");
  // The temporary file was removed again.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Neither saving nor reading creates missing folders; both fail with a reason.
TEST_F(TextFileTest, WriteIntoMissingFolderFailsWithAReason) {
  auto r = SaveTextFile(Path("no/such/dir/x.txt"), "x", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  std::string text;
  TextEncoding enc{};
  EXPECT_FALSE(ReadTextFile(Path("missing.txt"), text, enc).ok);
}

TEST_F(TextFileTest, ReplaceLeavesNoTemporaryBehind) {
  std::string path = Path("r.txt");
  ASSERT_TRUE(SaveTextFile(path, "one", TextEncoding::Gb18030).ok);
  ASSERT_TRUE(SaveTextFile(path, "two", TextEncoding::Gb18030).ok);
  EXPECT_EQ(Bytes(path), "two");
  // After two saves only r.txt is left, so each save's temporary became the file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TextFileTest, SymbolicLinkIsSavedThroughToItsTarget) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link -> what it names
    std::string target;                                    // the file that gets the text
    bool targetExists;
  };
  fs::create_directory(dir_ / "real");
  const std::string realDir = (dir_ / "real").string();
  const Case cases[] = {
      {"relative", {{"a.txt", "real/a.txt"}}, "real/a.txt", true},
      {"absolute", {{"b.txt", realDir + "/b.txt"}}, "real/b.txt", true},
      {"chain of two", {{"c.txt", "c2.txt"}, {"c2.txt", "real/c.txt"}}, "real/c.txt", true},
      {"into another folder, relative to the link", {{"real/d.txt", "../d-target.txt"}},
       "d-target.txt", true},
      {"to a file not there yet", {{"e.txt", "real/e.txt"}}, "real/e.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the "e" row the target is absent, so the save must create it through the link.
    if (c.targetExists) Put(Path(c.target.c_str()), "old\r\n");
    for (const auto& [link, to] : c.links) fs::create_symlink(to, dir_ / link);
    // The save goes through the first link of each chain; for the chain of two that is c.txt, then
    // c2.txt, then real/c.txt.
    const std::string saved = Path(c.links.front().first.c_str());
    const auto r = SaveTextFile(saved, "new\r\n", TextEncoding::Gb18030);
    ASSERT_TRUE(r.ok) << r.error;
    for (const auto& [link, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(dir_ / link));
      EXPECT_EQ(fs::read_symlink(dir_ / link), to);
    }
    EXPECT_EQ(Bytes(Path(c.target.c_str())), "new\r\n");
    EXPECT_EQ(Bytes(saved), "new\r\n");
  }
  // No temporary file was left beside any of them.
  for (const auto& entry : fs::recursive_directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(TextFileTest, ReplacedFileKeepsItsPermissionsAndOwner) {
  // 0444 | 0200 is 0644. Each mode, including 0444 | 0200 = 0644, must survive the replace bit for
  // bit.
  for (mode_t mode : {0640, 0600, 0664, 0444 | 0200}) {
    SCOPED_TRACE(mode);
    const std::string path = Path("m.txt");
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(SaveTextFile(path, "new", TextEncoding::Gb18030).ok);
    EXPECT_EQ(Stat(path).st_mode & 07777, mode);
    EXPECT_EQ(Bytes(path), "new");
  }
  // A new file gets what the user's file-creation mask allows.
  const mode_t mask = ::umask(022);
  // With mask 022 set just for this save, the new file is expected to get 0644.
  ASSERT_TRUE(SaveTextFile(Path("new.txt"), "x", TextEncoding::Gb18030).ok);
  ::umask(mask);
  EXPECT_EQ(Stat(Path("new.txt")).st_mode & 07777, 0644u);

  // Only root can give a file to another owner, so this part is skipped otherwise, after the mode
  // checks have run.
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
  const std::string path = Path("owned.txt");
  Put(path, "old");
  // The ids need not exist; they only have to differ from the caller's own.
  ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(SaveTextFile(path, "new", TextEncoding::Gb18030).ok);
  const struct stat st = Stat(path);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Bytes(path), "new");
}

// Where no temporary file can be made beside the file, or it could not take
// the file's owner, the file itself is written: same file, owner and mode.
TEST_F(TextFileTest, WithoutATemporaryFileTheFileIsWrittenInPlace) {
  enum class Why { ReadOnlyFolder, LongName, OwnerNotGiven };
  struct Case {
    const char* name;
    Why why;
    std::string newText;
  };
  const Case cases[] = {
      {"read-only folder, longer text", Why::ReadOnlyFolder, "new text, longer than the old"},
      {"read-only folder, shorter text", Why::ReadOnlyFolder, "n"},
      {"name too long for the temporary's extra characters", Why::LongName, "new"},
      {"the temporary cannot take the owner", Why::OwnerNotGiven, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can hand the file to another owner, so this one case is skipped otherwise.
    if (c.why == Why::OwnerNotGiven && geteuid() != 0) continue;  // needs a file of another owner
    const std::string path =
        c.why == Why::LongName ? Path(std::string(250, 'x').c_str()) : Path("w.txt");
    Put(path, "old content\r\n");
    // 0646 is an unusual mode, so a file recreated with default bits would show the change. It
    // also lets the ordinary user write the file itself.
    ASSERT_EQ(::chmod(path.c_str(), 0646), 0);
    if (c.why == Why::OwnerNotGiven) {
      ASSERT_EQ(::chown(path.c_str(), 12345, 12345), 0);
      // The fake fails as chown does for a caller who is not root, so the temporary cannot take
      // the file's owner.
      TextFileCalls().changeOwner = [](int, uid_t, gid_t) { errno = EPERM; return -1; };
    }
    // An unchanged inode afterwards shows that the file was written in place, not replaced by a
    // rename.
    const ino_t inode = Inode(path);
    // Root writes into any folder: the save runs as an ordinary user.
    std::optional<testing::AsOrdinaryUser> ordinary;
    if (c.why == Why::ReadOnlyFolder) {
      // At 0555 no entry can be added to the folder, so as an ordinary user no temporary can be
      // made there.
      ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
      ordinary.emplace();
    }
    const auto r = SaveTextFile(path, c.newText, TextEncoding::Gb18030);
    ordinary.reset();
    ::chmod(dir_.c_str(), 0700);
    // Reset inside the loop, before any ASSERT can leave the case, so the next case runs with the
    // real changeOwner.
    ResetTextFileCalls();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Bytes(path), c.newText);
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(Stat(path).st_mode & 07777, 0646u);
    if (c.why == Why::OwnerNotGiven) {
      EXPECT_EQ(Stat(path).st_uid, 12345u);
    }
    EXPECT_EQ(Entries(), 1u);
    // Removed so that the next case starts from a new file.
    fs::remove(path);
  }
}

TEST_F(TextFileTest, FailedWriteInPlaceKeepsTheOldContent) {
  const std::string path = Path("p.txt");
  const std::string old = "old content of the report\r\n";
  // Making a temporary always fails, which forces every save here to write the file in place.
  TextFileCalls().makeTemporary = [](char*) { errno = EACCES; return -1; };
  // The disk fills after the first few bytes of the new text.
  int writes = 0;
  bool restoreFails = false;
  TextFileCalls().writeAt = [&](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
    // The first write stores only 4 bytes, so the saver must write the rest; that second write
    // then fails with ENOSPC. Later writes, which put back the old content, succeed unless
    // restoreFails is set.
    if (++writes == 1) return ::pwrite(fd, data, std::min<size_t>(size, 4), offset);
    if (writes == 2 || restoreFails) {
      errno = ENOSPC;
      return -1;
    }
    return ::pwrite(fd, data, size, offset);
  };

  Put(path, old);
  auto r = SaveTextFile(path, "a new and longer text that will not fit", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  // The old content went back over the 4 changed bytes, so the file reads as before the save.
  EXPECT_TRUE(r.oldContentKept);
  EXPECT_EQ(r.error, "磁盘空间不足");
  EXPECT_EQ(Bytes(path), old);

  // Not even the old content goes back: a copy of it is kept and named.
  writes = 0;
  restoreFails = true;
  // With restoreFails set, every write after the first fails, so the old content cannot go back
  // either.
  r = SaveTextFile(path, "a new text", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.oldContentKept);
  const std::string said = "磁盘空间不足。原来的内容没能写回文件，它的副本保存在 ";
  ASSERT_EQ(r.error.substr(0, said.size()), said) << r.error;
  // The rest of the reason after the fixed opening is taken as the copy's path, and that copy must
  // hold the old bytes.
  const std::string copy = r.error.substr(said.size());
  EXPECT_EQ(Bytes(copy), old);
  fs::remove(copy);

  // A new file that cannot be written is not left behind half written.
  writes = 0;
  restoreFails = false;
  // fresh.txt did not exist before. The same short write and ENOSPC must not leave a partly
  // written file behind.
  r = SaveTextFile(Path("fresh.txt"), "a new text", TextEncoding::Gb18030);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fs::exists(Path("fresh.txt")));
}

TEST_F(TextFileTest, ReasonsAreSaidInChinese) {
  Put(Path("file.txt"), "x");
  // These bytes decode as neither encoding, so reading them gives kNotTextReason.
  Put(Path("binary.txt"), std::string("\xFF\xFF\x80", 3));
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("loop2", dir_ / "loop1");
  // loop1 and loop2 name each other, so opening either one runs into a loop of links.
  fs::create_symlink("loop1", dir_ / "loop2");
  struct Case {
    const char* name;
    bool save;
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {"read a missing file", false, Path("missing.txt"), "文件或文件夹不存在"},
      {"read a folder", false, Path("folder"), "这是一个文件夹，不是文件"},
      {"read bytes that are no text", false, Path("binary.txt"), std::string(kNotTextReason)},
      {"read through a loop of links", false, Path("loop1"), "符号链接太多或形成了循环"},
      {"save into a missing folder", true, Path("no/such/x.txt"), "文件或文件夹不存在"},
      {"save below a file", true, Path("file.txt/x.txt"), "路径中有一部分不是文件夹"},
      {"save over a folder", true, Path("folder"), "这是一个文件夹，不是文件"},
      {"save through a loop of links", true, Path("loop1"), "符号链接太多或形成了循环"},
      {"save without a name", true, "", std::string(kEmptyNameReason)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    TextEncoding enc{};
    const TextFileResult r =
        c.save ? SaveTextFile(c.path, "x", TextEncoding::Gb18030) : ReadTextFile(c.path, text, enc);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.reason);
    // The fixed reasons are held to the same rule as those from SystemReason.
    EXPECT_TRUE(SaysItInChinese(r.error)) << r.error;
  }
  {
    const std::string locked = Path("locked.txt");
    // The file is read-only for everyone. As an ordinary user the save must be refused with the
    // reason SystemReason gives for EACCES, and the file must keep its bytes.
    Put(locked, "old");
    ::chmod(locked.c_str(), 0444);
    ::chmod(dir_.c_str(), 0755);
    std::optional<testing::AsOrdinaryUser> ordinary(std::in_place);  // root may write any file
    const auto r = SaveTextFile(locked, "new", TextEncoding::Gb18030);
    ordinary.reset();
    EXPECT_EQ(r.error, "没有访问权限");
    EXPECT_EQ(Bytes(locked), "old");
  }
}

// A file over the limit is refused by its size before any of it is read: a
// sparse file of 64 GB would not even fit in memory. The size is rounded up
// to a tenth of a MB, so one byte over never reads as the limit. A file whose
// size is not known before it is read (/proc) is refused as well.
TEST_F(TextFileTest, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
  constexpr std::uint64_t kMb = 1024 * 1024;
  struct Case {
    const char* name;
    std::uint64_t size;  // of a sparse file; 0: /proc/self/maps
    std::uint64_t limit;
    std::string reason;
  };
  // The size is rounded up to a tenth of a MB: 8 MB + 1 byte shows as 8.1, and 64 GB is 65536 MB.
  const Case cases[] = {
      {"one byte over", 8 * kMb + 1, 8 * kMb, "文件大小 8.1 MB，超过了能打开的上限 8 MB"},
      {"half a MB over", 8 * kMb + kMb / 2, 8 * kMb, "文件大小 8.5 MB，超过了能打开的上限 8 MB"},
      {"200 MB", 200 * kMb, 8 * kMb, "文件大小 200 MB，超过了能打开的上限 8 MB"},
      {"64 GB", 64 * 1024 * kMb, 8 * kMb, "文件大小 65536 MB，超过了能打开的上限 8 MB"},
      {"no size before it is read", 0, 16, std::string(kUnknownSizeReason)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size 0 stands for /proc/self/maps, which reports no size before it is read; its small limit
    // of 16 does not change the reason.
    const std::string path = c.size ? Path("big.txt") : "/proc/self/maps";
    if (c.size) {
      Put(path, "");
      // resize_file makes a sparse file of that size without writing data to it.
      fs::resize_file(path, c.size);
    }
    std::string text = "kept";
    TextEncoding enc = TextEncoding::Utf8;
    const TextFileResult r = ReadTextFile(path, text, enc, c.limit);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.reason);
    // On refusal the caller's text and encoding are left as they were.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(enc, TextEncoding::Utf8);
  }
  // At the limit, and without one, the file is read.
  const std::string path = Path("big.txt");
  // big.txt from the cases is reused, now exactly 8 MB: at the limit it is read, and being sparse
  // it holds only zero bytes.
  fs::resize_file(path, 8 * kMb);
  std::string text;
  TextEncoding enc{};
  ASSERT_TRUE(ReadTextFile(path, text, enc, 8 * kMb).ok);
  EXPECT_EQ(text, std::string(8 * kMb, '\0'));
  // kNoSizeLimit lifts the limit but not the refusal of a file whose size is unknown.
  EXPECT_EQ(ReadTextFile("/proc/self/maps", text, enc, kNoSizeLimit).error, kUnknownSizeReason);
}

TEST(SystemReason, EveryValueGetsAChineseReason) {
  EXPECT_EQ(SystemReason(ENOENT), "文件或文件夹不存在");
  EXPECT_EQ(SystemReason(EACCES), "没有访问权限");
  EXPECT_EQ(SystemReason(EPERM), "没有访问权限");
  EXPECT_EQ(SystemReason(ENOSPC), "磁盘空间不足");
  EXPECT_EQ(SystemReason(EROFS), "文件系统只读");
  // A code without its own reason gets a general reason that carries the number.
  EXPECT_EQ(SystemReason(9999), "系统错误（代码 9999）");
  // Every code from 1 to 134 must come out in Chinese.
  for (int err = 1; err < 135; ++err) EXPECT_TRUE(SaysItInChinese(SystemReason(err))) << err;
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
  // ToCrLf turns lone LF and lone CR into CRLF and keeps CRLF as it is; ToLf turns CRLF and lone
  // CR into LF. In "a\r\nb\nc\r", each of the three line ends becomes one "\n".
  EXPECT_EQ(ToCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ToLf("a\r\nb\nc\r"), "a\nb\nc\n");
}

}  // namespace
}  // namespace merivant
