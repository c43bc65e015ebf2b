#include "model/text_file.h"

#include "model/system_reason.h"

#include <fcntl.h>
#include <iconv.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

namespace merivant {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  // Converted in pieces of at most 1 MB: a whole-file buffer of four times
  // the input would be the largest allocation of an open or a save.
  std::vector<char> buf(std::min<size_t>(in.size() * 4 + 16, size_t(1) << 20));
  char* inp = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  bool ok = true;
  while (inLeft > 0) {
    char* outp = buf.data();
    size_t outLeft = buf.size();
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buf.data(), outp);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      ok = false;  // EILSEQ or EINVAL: malformed or cut-off input
      break;
    }
  }
  if (ok) {
    char* outp = buf.data();
    size_t outLeft = buf.size();
    iconv(cd, nullptr, nullptr, &outp, &outLeft);
    out.append(buf.data(), outp);
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += len;
  }
  return true;
}

bool Utf8ToGb18030(std::string_view utf8, std::string& out) {
  return Convert("GB18030", "UTF-8", utf8, out);
}

bool Gb18030ToUtf8(std::string_view gb, std::string& out) {
  return Convert("UTF-8", "GB18030", gb, out);
}

namespace {

TextFileResult Failure(std::string_view reason) { return {false, std::string(reason)}; }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a file of this kind is neither read nor saved; nothing for a regular file.
std::optional<std::string> NotARegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISDIR(st.st_mode)) return SystemReason(EISDIR);
  if (S_ISLNK(st.st_mode)) return std::string(kLinkReason);  // looked at without following
  return std::string(kNotRegularReason);
}

// A file system whose files the kernel makes up as they are read: their
// size reads 0 or a page, whatever they hold, and some wait in read().
bool MadeUpByTheKernel(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC: return true;
    default: return false;
  }
}

int Retry(const std::function<int()>& call) {
  int r;
  do r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

// Reads the whole of an open file, at most limit bytes; false with errno set
// on failure: EFBIG when the file holds more, ENOMEM when memory runs out (the
// descriptor stays the caller's to close either way).
bool ReadAll(int fd, std::string& bytes, std::uint64_t limit = kNoSizeLimit, size_t expected = 0) {
  bytes.clear();
  try {
    bytes.reserve(expected);
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (n == 0) return true;
      if (static_cast<std::uint64_t>(n) > limit - bytes.size()) {
        errno = EFBIG;
        return false;
      }
      bytes.append(buf, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    std::string().swap(bytes);
    errno = ENOMEM;
    return false;
  }
}

using WriteAtCall = std::function<ssize_t(int, const void*, size_t, off_t)>;

// Writes all bytes at the offset; false with errno set on failure.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset,
                const WriteAtCall& writeAt = TextFileCalls().writeAt) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = writeAt(fd, p, left, offset);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) {
      errno = EIO;
      return false;
    }
    p += w;
    left -= static_cast<size_t>(w);
    offset += w;
  }
  return true;
}

// Follows symbolic links to the file they finally name; the last one may
// name a file that does not exist yet, which the save then creates.
bool ResolveLinks(const std::string& path, std::string& target, int& err) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        err = errno;
        return false;
      }
      target = p;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      target = p;
      return true;
    }
    std::vector<char> buf(std::max<size_t>(static_cast<size_t>(st.st_size) + 1, PATH_MAX));
    const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
    if (n < 0) {
      err = errno;
      return false;
    }
    std::string link(buf.data(), static_cast<size_t>(n));
    if (link.empty()) {
      err = ENOENT;
      return false;
    }
    p = link.front() == '/' ? link : FolderOf(p) + "/" + link;
  }
  err = ELOOP;
  return false;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

enum class Replace { Done, Failed, InPlace };

// Writes the bytes into a temporary file beside the target and renames it
// over the target. InPlace when the temporary file cannot be made or cannot
// take the old file's owner; the target is then untouched.
Replace ReplaceThroughTemporary(const std::string& target, const std::string& bytes,
                                const struct stat* old, TextFileResult& result) {
  const std::string folder = FolderOf(target);
  const std::string pattern = folder + "/." + NameOf(target) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = TextFileCalls().makeTemporary(name.data());
  if (fd < 0) return Replace::InPlace;
  const std::string temporary(name.data());
  auto giveUp = [&](Replace how) {
    const int err = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    if (how == Replace::Failed) result = Failure(SystemReason(err));
    return how;
  };
  struct stat made {};
  if (::fstat(fd, &made) != 0) return giveUp(Replace::InPlace);
  if (old && (made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
      TextFileCalls().changeOwner(fd, old->st_uid, old->st_gid) != 0)
    return giveUp(Replace::InPlace);  // renaming would hand the file to this user
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
    return giveUp(Replace::InPlace);
  if (!WriteAllAt(fd, bytes, 0) || ::fsync(fd) != 0) return giveUp(Replace::Failed);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    result = Failure(SystemReason(err));
    return Replace::Failed;
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    result = Failure(SystemReason(err));
    return Replace::Failed;
  }
  SyncFolder(folder);
  return Replace::Done;
}

// Keeps the old content in the system's temporary folder when it could not be
// put back into its file; the path of the copy, or empty.
std::string KeepCopy(const std::string& target, const std::string& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string pattern =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/" + NameOf(target) + ".原来的内容.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  // Straight to the system: this copy is the last resort.
  const bool ok = WriteAllAt(fd, bytes, 0, ::pwrite) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(name.data());
    return {};
  }
  return name.data();
}

// Overwrites the file itself: its owner, permissions and links stay. The old
// content is read first and written back if the new one cannot be written.
TextFileResult WriteInPlace(const std::string& target, const std::string& bytes, bool exists) {
  const int flags = O_RDWR | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL);
  const int fd = Retry([&] { return ::open(target.c_str(), flags, 0666); });
  if (fd < 0) return Failure(SystemReason(errno));
  std::string old;
  if (!ReadAll(fd, old)) {
    const int err = errno;
    ::close(fd);
    return Failure(SystemReason(err));
  }
  const off_t oldSize = static_cast<off_t>(old.size());
  const off_t newSize = static_cast<off_t>(bytes.size());
  // Claim the room first: a full disk then fails before anything is overwritten.
  if (newSize > oldSize) {
    const int err = ::posix_fallocate(fd, oldSize, newSize - oldSize);
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) {
      ::ftruncate(fd, oldSize);
      ::close(fd);
      if (!exists) ::unlink(target.c_str());
      return Failure(SystemReason(err));
    }
  }
  if (WriteAllAt(fd, bytes, 0) && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0) {
    ::close(fd);
    return {true, {}};
  }
  const int err = errno;
  if (!exists) {
    ::close(fd);
    ::unlink(target.c_str());
    return Failure(SystemReason(err));
  }
  const bool restored = WriteAllAt(fd, old, 0) && ::ftruncate(fd, oldSize) == 0 && ::fsync(fd) == 0;
  ::close(fd);
  if (restored) return Failure(SystemReason(err));
  const std::string copy = KeepCopy(target, old);
  TextFileResult result = Failure(
      SystemReason(err) + "。原来的内容没能写回文件" +
      (copy.empty() ? std::string("，也没能另存副本") : "，它的副本保存在 " + copy));
  result.oldContentKept = false;
  return result;
}

}  // namespace

namespace {

TextFileSystemCalls RealCalls() {
  TextFileSystemCalls real;
  real.makeTemporary = [](char* nameTemplate) { return ::mkstemp(nameTemplate); };
  real.changeOwner = [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); };
  real.writeAt = [](int fd, const void* data, size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
  };
  return real;
}

}  // namespace

TextFileSystemCalls& TextFileCalls() {
  static TextFileSystemCalls calls = RealCalls();
  return calls;
}

void ResetTextFileCalls() { TextFileCalls() = RealCalls(); }

namespace {

TextFileResult ReadFileBytesOrThrow(const std::string& path, std::string& bytes,
                                    std::uint64_t sizeLimit, Links links) {
  // Only a regular file is read, as only one is saved: a device such as
  // /dev/zero never ends, and a named pipe would hold open() until a writer
  // comes. Looked at before opening, and again on what open() gave.
  const bool follow = links == Links::Follow;
  struct stat st {};
  if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    return Failure(SystemReason(errno));
  if (const std::optional<std::string> refused = NotARegularFile(st)) return Failure(*refused);
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW);
  const int fd = Retry([&] { return ::open(path.c_str(), flags); });
  if (fd < 0) return Failure(!follow && errno == ELOOP ? kLinkReason : SystemReason(errno));
  std::string read;
  std::optional<std::string> refused;
  if (::fstat(fd, &st) != 0) refused = SystemReason(errno);
  if (!refused) refused = NotARegularFile(st);
  // Refused by its size before a byte of it is read; a file that grows past
  // the limit while it is read is held to the limit as well. A kernel file's
  // size says nothing, and /proc/kmsg waits in read() despite O_NONBLOCK.
  const auto size = [&] { return static_cast<std::uint64_t>(st.st_size); };
  if (!refused && MadeUpByTheKernel(fd)) refused = std::string(kUnknownSizeReason);
  if (!refused && size() > sizeLimit) refused = TooLargeReason(size(), sizeLimit);
  // Still without blocking: a file on disk never waits anyway, and one that
  // would is refused.
  if (!refused && !ReadAll(fd, read, sizeLimit, static_cast<size_t>(size()))) {
    const int err = errno;
    if (err == EFBIG)
      refused = TooLargeReason(::fstat(fd, &st) == 0 && size() > sizeLimit ? size() : sizeLimit + 1,
                               sizeLimit);
    else if (err == EAGAIN || err == EWOULDBLOCK)
      refused = std::string(kWouldWaitReason);
    else
      refused = SystemReason(err);
  }
  ::close(fd);
  if (refused) return Failure(*refused);
  bytes = std::move(read);
  return {true, {}};
}

TextFileResult ReadTextFileOrThrow(const std::string& path, std::string& utf8Text,
                                   TextEncoding& encoding, std::uint64_t sizeLimit) {
  std::string bytes;
  if (TextFileResult read = ReadFileBytesOrThrow(path, bytes, sizeLimit, Links::Follow); !read.ok)
    return read;
  if (IsValidUtf8(bytes)) {
    utf8Text = std::move(bytes);
    encoding = TextEncoding::Utf8;
    return {true, {}};
  }
  std::string decoded;
  if (!Gb18030ToUtf8(bytes, decoded)) return Failure(kNotTextReason);
  utf8Text = std::move(decoded);
  encoding = TextEncoding::Gb18030;
  return {true, {}};
}

TextFileResult SaveTextFileOrThrow(const std::string& path, std::string_view utf8Text,
                                   TextEncoding encoding) {
  if (path.empty()) return Failure(kEmptyNameReason);
  std::string bytes;
  if (encoding == TextEncoding::Gb18030) {
    if (!Utf8ToGb18030(utf8Text, bytes)) return Failure(kNotEncodableReason);
  } else {
    if (!IsValidUtf8(utf8Text)) return Failure(kNotEncodableReason);
    bytes.assign(utf8Text);
  }
  std::string target;
  int err = 0;
  if (!ResolveLinks(path, target, err)) return Failure(SystemReason(err));
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure(SystemReason(errno));
  if (exists) {
    if (const std::optional<std::string> refused = NotARegularFile(old)) return Failure(*refused);
    // A file the user may not write stays as it is, even in a folder he may.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return Failure(SystemReason(errno));
  }
  TextFileResult result;
  switch (ReplaceThroughTemporary(target, bytes, exists ? &old : nullptr, result)) {
    case Replace::Done: return {true, {}};
    case Replace::Failed: return result;
    case Replace::InPlace: break;
  }
  return WriteInPlace(target, bytes, exists);
}

}  // namespace

TextFileResult FailingWhenOutOfMemory(const std::function<TextFileResult()>& operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return Failure(SystemReason(ENOMEM));
  }
}

TextFileResult ReadFileBytes(const std::string& path, std::string& bytes,
                             std::uint64_t sizeLimit, Links links) {
  return FailingWhenOutOfMemory(
      [&] { return ReadFileBytesOrThrow(path, bytes, sizeLimit, links); });
}

TextFileResult ReadTextFile(const std::string& path, std::string& utf8Text,
                            TextEncoding& encoding, std::uint64_t sizeLimit) {
  return FailingWhenOutOfMemory(
      [&] { return ReadTextFileOrThrow(path, utf8Text, encoding, sizeLimit); });
}

TextFileResult SaveTextFile(const std::string& path, std::string_view utf8Text,
                            TextEncoding encoding) {
  return FailingWhenOutOfMemory([&] { return SaveTextFileOrThrow(path, utf8Text, encoding); });
}

std::string TooLargeReason(std::uint64_t size, std::uint64_t limit) {
  // In tenths of a MB, rounded up: a file just over the limit never shows as it.
  const auto megabytes = [](std::uint64_t bytes) {
    constexpr std::uint64_t kMb = 1024 * 1024;
    const std::uint64_t tenths = bytes / kMb * 10 + (bytes % kMb * 10 + kMb - 1) / kMb;
    char whole[24];
    std::string text(whole, std::to_chars(whole, whole + sizeof whole, tenths / 10).ptr);
    if (tenths % 10 != 0) text += {'.', static_cast<char>('0' + tenths % 10)};
    return text + " MB";
  };
  return "文件大小 " + megabytes(size) + "，超过了能打开的上限 " + megabytes(limit);
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string ToLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace merivant
