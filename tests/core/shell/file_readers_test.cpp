// Every file the program reads goes through one guarded reader: the report
// pane's open, the help file and the design sheet files. Each reader meets
// the same special files: what never ends, what would wait, what is too
// large, what has no size before it is read.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../test_folder.h"
#include "model/text_file.h"
#include "shell/report_file.h"
#include "shell/shell_help_file.h"
#include "winding/design_sheet.h"
#include "winding/sheet_files.h"

namespace merivant {
namespace {

namespace fs = std::filesystem;

// Runs read in a child process and gives back what it said. A reader that
// waits is ended by an alarm, and one without a bound runs out of the 1 GB
// of address space it gets, so that the row fails instead of the run.
std::string InChild(const std::function<std::string()>& read) {
  int channel[2];
  if (::pipe(channel) != 0) return "<no pipe>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    ::alarm(30);
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    const struct rlimit rl = {limit, limit};
    ::setrlimit(RLIMIT_AS, &rl);
    std::string answer;
    try {
      answer = read();
    } catch (const std::exception& e) {
      answer = std::string("<ended by an exception: ") + e.what() + ">";
    }
    const ssize_t written = ::write(channel[1], answer.data(), answer.size());
    ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string answer;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(channel[0], buf, sizeof buf)) > 0) answer.append(buf, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "<waited>" : "<ended by signal " + std::to_string(WTERMSIG(status)) + ">";
  return answer;
}

std::string Outcome(const TextFileResult& result, std::size_t size) {
  return result.ok ? "read " + std::to_string(size) : "refused: " + result.error;
}

// A help file of exactly size bytes: one topic, its body filled up.
std::string HelpFileOf(std::uint64_t size) {
  std::string text = "MERIVANT-HELP 1\n@topic 1 contents Contents\n";
  while (text.size() < size) text += std::string(std::min<std::uint64_t>(99, size - text.size() - 1), 'x') + "\n";
  return text.substr(0, size);
}

struct Reader {
  const char* name;
  std::string fileName;  // what the program reads, in the test's folder
  // "read <bytes>" or "refused: <reason>"; the help viewer shows no reason.
  std::function<std::string(const fs::path& folder)> read;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"report open", "report.txt",
       [](const fs::path& folder) {
         std::string text;
         TextEncoding encoding{};
         const TextFileResult r = ReadReportFile((folder / "report.txt").string(), text, encoding);
         return Outcome(r, text.size());
       }},
      {"help file", "Merivant.hlp",
       [](const fs::path& folder) -> std::string {
         const auto topics = ReadHelpFile(HelpFilePath(folder.string()));
         return topics ? "read topics: " + std::to_string(topics->size()) : "refused";
       }},
      {"sheet file", "sfu.tmp",
       [](const fs::path& folder) {
         SheetFiles sheet(folder.string());
         std::string failure;
         const auto text = ReadSheetFile(sheet, SheetPart::OutputPoints, &failure);
         return text ? "read " + std::to_string(text->size()) : "refused: " + failure;
       }},
  };
  return readers;
}

bool Readable(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

constexpr std::uint64_t kLimit = kReadSizeLimit;

TEST(FileReaders, EveryReaderTakesARegularFileWithinTheLimitAndNeverWaits) {
  struct File {
    const char* name;
    std::function<void(const fs::path& at)> make;
    // By reader: report open, help file, sheet file.
    std::vector<std::string> expected;
  };
  const std::string sheetLink =
      "refused: 无法读取设计计算单文件 sfu.tmp：这是一个符号链接，不是程序自己建立的文件。";
  const std::string notRegular = "refused: " + std::string(kNotRegularReason);
  const std::string tooLarge = "refused: " + TooLargeReason(kLimit + 1, kLimit);
  const std::string unknownSize = "refused: " + std::string(kUnknownSizeReason);
  auto put = [](const fs::path& at, const std::string& bytes) {
    std::ofstream(at, std::ios::binary) << bytes;
  };
  std::vector<File> files = {
      {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       {notRegular, "refused", sheetLink}},
      {"a named pipe with no writer",
       [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       {notRegular, "refused",
        "refused: 无法读取设计计算单文件 sfu.tmp：" + std::string(kNotRegularReason) + "。"}},
      {"a file at the limit", [&](const fs::path& at) { put(at, HelpFileOf(kLimit)); },
       {"read " + std::to_string(kLimit), "read topics: 1", "read " + std::to_string(kLimit)}},
      {"a file one byte over the limit", [&](const fs::path& at) { put(at, HelpFileOf(kLimit + 1)); },
       {tooLarge, "refused",
        "refused: 无法读取设计计算单文件 sfu.tmp：" + TooLargeReason(kLimit + 1, kLimit) + "。"}},
      // No size before it is read.
      {"/proc/self/maps", [](const fs::path& at) { fs::create_symlink("/proc/self/maps", at); },
       {unknownSize, "refused", sheetLink}},
  };
  // A page's size, whatever it holds.
  if (Readable("/sys/kernel/mm/transparent_hugepage/enabled")) {
    files.push_back({"a /sys file",
                     [](const fs::path& at) {
                       fs::create_symlink("/sys/kernel/mm/transparent_hugepage/enabled", at);
                     },
                     {unknownSize, "refused", sheetLink}});
  }
  // Its read waits until the kernel logs something, even without blocking;
  // only some may read it.
  if (Readable("/proc/kmsg")) {
    files.push_back({"/proc/kmsg", [](const fs::path& at) { fs::create_symlink("/proc/kmsg", at); },
                     {unknownSize, "refused", sheetLink}});
  }
  for (const File& file : files) {
    for (std::size_t r = 0; r < Readers().size(); ++r) {
      const Reader& reader = Readers()[r];
      SCOPED_TRACE(std::string(file.name) + " read by " + reader.name);
      testing::TestFolder folder("merivant-readers");
      file.make(folder.path() / reader.fileName);
      const std::string said = InChild([&] { return reader.read(folder.path()); });
      const std::string& expected = file.expected[r];
      EXPECT_EQ(said, expected);
    }
  }
}

}  // namespace
}  // namespace merivant
