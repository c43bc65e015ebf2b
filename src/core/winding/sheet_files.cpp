/*
 * Keeps one open descriptor per sheet part (input, results, output points) in a folder and tracks
 * each part's first failure. Create removes the part's file and makes a new one, Print converts
 * UTF-8 text to GB18030 and appends it, and Read returns the file's bytes or the recorded failure.
 * A recorded failure stays until the next Create or SetFolder. untold_ marks failures not yet
 * reported, and Read or TakeUntoldFailures clears that mark. Copies duplicate the descriptors, and
 * moves hand them over and leave -1 behind.
 */
#include "winding/sheet_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>

#include "model/system_reason.h"

namespace merivant {

namespace {

std::size_t IndexOf(SheetPart part) { return static_cast<std::size_t>(part); }

constexpr std::array<SheetPart, 3> kParts = {SheetPart::Input, SheetPart::Results,
                                             SheetPart::OutputPoints};

// Writes all bytes at the file's end; each statement reaches the file at
// once, so a reader never sees half a line of an earlier statement.
bool WriteAll(int fd, std::string_view bytes, int& err) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal before it wrote anything is retried with the same bytes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 without an errno is reported as EIO, so err is never left at 0 on
      // failure.
      err = n < 0 ? errno : EIO;
      return false;
    }
    // A partial write drops what went out and loops on the rest: 10 bytes with n = 6 leave 4 to
    // write.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new regular file of the program's own: O_EXCL fails on anything that
// stands at the name, a dangling link included, so nothing is written
// through a link or into a file someone else put there.
int CreateNew(const std::string& path, int access) {
  int fd;
  do fd = ::open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The single message form for create, write and read failures: action, file name, then the
// system's reason.
std::string Message(std::string_view what, SheetPart part, std::string_view reason) {
  return std::string(what) + "设计计算单文件 " + std::string(SheetFiles::FileName(part)) + "：" +
         std::string(reason) + "。";
}

std::string SheetCreateFailure(SheetPart part, std::string_view reason) {
  return Message("无法建立", part, reason);
}
std::string SheetWriteFailure(SheetPart part, std::string_view reason) {
  return Message("无法写入", part, reason);
}

}  // namespace

std::string SheetReadFailure(SheetPart part, std::string_view reason) {
  return Message("无法读取", part, reason);
}

SheetFiles::SheetFiles(std::string folder) : folder_(std::move(folder)) {}

SheetFiles::~SheetFiles() { CloseAll(); }

SheetFiles::SheetFiles(const SheetFiles& other)
    : titleDate(other.titleDate),
      folder_(other.folder_),
      failures_(other.failures_),
      untold_(other.untold_) {
  // A failed duplication stores -1, which IsOpen reads as closed.
  for (std::size_t i = 0; i < fds_.size(); ++i)
    if (other.fds_[i] >= 0) fds_[i] = ::fcntl(other.fds_[i], F_DUPFD_CLOEXEC, 0);
}

SheetFiles& SheetFiles::operator=(const SheetFiles& other) {
  // Builds a full copy, then move-assigns it, which closes this object's own descriptors first.
  if (this != &other) *this = SheetFiles(other);
  return *this;
}

SheetFiles::SheetFiles(SheetFiles&& other) noexcept
    : titleDate(std::move(other.titleDate)),
      folder_(std::move(other.folder_)),
      fds_(std::exchange(other.fds_, {-1, -1, -1})),
      failures_(std::move(other.failures_)),
      untold_(std::exchange(other.untold_, {})) {}

SheetFiles& SheetFiles::operator=(SheetFiles&& other) noexcept {
  if (this != &other) {
    // The old descriptors are closed before the other's are taken, so none is lost.
    CloseAll();
    titleDate = std::move(other.titleDate);
    folder_ = std::move(other.folder_);
    fds_ = std::exchange(other.fds_, {-1, -1, -1});
    failures_ = std::move(other.failures_);
    untold_ = std::exchange(other.untold_, {});
  }
  return *this;
}

void SheetFiles::SetFolder(std::string folder) {
  CloseAll();
  folder_ = std::move(folder);
  // The recorded failures concerned the old folder's files, so they are dropped with those files.
  failures_ = {};
  untold_ = {};
}

std::string_view SheetFiles::FileName(SheetPart part) {
  switch (part) {
    case SheetPart::Input: return "sdata.tmp";
    case SheetPart::Results: return "szhu.tmp";
    case SheetPart::OutputPoints: return "sfu.tmp";
  }
  // The three enumerators return above; only a value outside them falls back to the input file's
  // name.
  return "sdata.tmp";
}

std::string SheetFiles::PathOf(SheetPart part) const {
  return (std::filesystem::path(folder_) / std::string(FileName(part))).string();
}

void SheetFiles::Close(SheetPart part) {
  int& fd = fds_[IndexOf(part)];
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void SheetFiles::CloseAll() {
  for (SheetPart part : kParts) Close(part);
}

bool SheetFiles::IsOpen(SheetPart part) const { return fds_[IndexOf(part)] >= 0; }

void SheetFiles::Fail(SheetPart part, std::string message) {
  std::optional<std::string>& failure = failures_[IndexOf(part)];
  if (failure) return;  // the first failure says it; the rest follow from it
  failure = std::move(message);
  untold_[IndexOf(part)] = true;
}

bool SheetFiles::Create(SheetPart part) {
  Close(part);
  // A newly created part starts with no failure, and its earlier failure is no longer reported.
  failures_[IndexOf(part)].reset();
  untold_[IndexOf(part)] = false;
  const std::string path = PathOf(part);
  // Removing the name never touches what a link names.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    Fail(part, SheetCreateFailure(part, SystemReason(errno)));
    return false;
  }
  // O_EXCL makes this fail if anything appeared at the name after the unlink.
  const int fd = CreateNew(path, O_WRONLY);
  if (fd < 0) {
    Fail(part, SheetCreateFailure(part, SystemReason(errno)));
    return false;
  }
  fds_[IndexOf(part)] = fd;
  return true;
}

bool SheetFiles::Print(SheetPart part, std::string_view utf8Items, bool endLine) {
  if (!IsOpen(part)) return false;
  std::string bytes;
  // Text that does not convert writes nothing, records no failure and returns false.
  if (!Utf8ToGb18030(utf8Items, bytes)) return false;
  // Lines end with CR LF.
  if (endLine) bytes += "\r\n";
  int err = 0;
  if (WriteAll(fds_[IndexOf(part)], bytes, err)) return true;
  Fail(part, SheetWriteFailure(part, SystemReason(err)));
  return false;
}

TextFileResult SheetFiles::Read(SheetPart part, std::string& bytes) {
  // A part whose writing failed is read as that failure, not as its incomplete file.
  if (const std::optional<std::string>& failure = failures_[IndexOf(part)]) {
    untold_[IndexOf(part)] = false;  // the refusal tells it
    return {false, *failure};
  }
  const std::string path = PathOf(part);
  // A missing part is created empty and adds nothing.
  if (const int fd = CreateNew(path, O_RDONLY); fd >= 0) {
    ::close(fd);
    bytes.clear();
    return {true, {}};
  } else if (errno != EEXIST) {
    return {false, SheetCreateFailure(part, SystemReason(errno))};
  }
  TextFileResult read = ReadFileBytes(path, bytes, kReadSizeLimit, Links::Refuse);
  // The reason ReadFileBytes gives is wrapped in the read-failure message naming the part.
  if (!read.ok) read.error = SheetReadFailure(part, read.error);
  return read;
}

const std::optional<std::string>& SheetFiles::WriteFailure(SheetPart part) const {
  return failures_[IndexOf(part)];
}

std::string SheetFiles::TakeUntoldFailures() {
  std::string told;
  for (SheetPart part : kParts) {
    // The flag is cleared as it is read, so each failure is reported once. Parts without a
    // recorded failure are skipped.
    if (!std::exchange(untold_[IndexOf(part)], false) || !failures_[IndexOf(part)]) continue;
    if (!told.empty()) told += '\n';
    told += *failures_[IndexOf(part)];
  }
  return told;
}

std::string TodayForSheet() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  // The four-digit-year form is ten characters, which fits the 16-byte buffer with its terminator.
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace merivant
