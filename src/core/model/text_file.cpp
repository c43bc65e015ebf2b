#include "model/text_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace merivant {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  std::vector<char> buf(in.size() * 4 + 16);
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

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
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

TextFileResult ReadTextFile(const std::string& path, std::string& utf8Text,
                            TextEncoding& encoding) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, ErrnoText("cannot open", path)};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {false, ErrnoText("cannot read", path)};
  if (IsValidUtf8(bytes)) {
    utf8Text = std::move(bytes);
    encoding = TextEncoding::Utf8;
    return {true, {}};
  }
  std::string decoded;
  if (!Gb18030ToUtf8(bytes, decoded)) {
    return {false, "the file " + path + " is neither UTF-8 nor GB18030 text"};
  }
  utf8Text = std::move(decoded);
  encoding = TextEncoding::Gb18030;
  return {true, {}};
}

TextFileResult WriteTextFileAtomic(const std::string& path, std::string_view utf8Text,
                                   TextEncoding encoding) {
  std::string bytes;
  if (encoding == TextEncoding::Gb18030) {
    if (!Utf8ToGb18030(utf8Text, bytes)) return {false, "the text cannot be encoded"};
  } else {
    if (!IsValidUtf8(utf8Text)) return {false, "the text cannot be encoded"};
    bytes.assign(utf8Text);
  }
  std::string dir = ".";
  std::string base = path;
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
  std::string tmpl = dir + "/." + base + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return {false, ErrnoText("cannot create a file in", dir)};
  std::string tmpPath(name.data());
  // Keep the permissions of the file being replaced; a new file gets 0644.
  struct stat st {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  fchmod(fd, mode);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      auto err = ErrnoText("cannot write", path);
      ::close(fd);
      ::unlink(tmpPath.c_str());
      return {false, err};
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    auto err = ErrnoText("cannot write", path);
    ::unlink(tmpPath.c_str());
    return {false, err};
  }
  if (std::rename(tmpPath.c_str(), path.c_str()) != 0) {
    auto err = ErrnoText("cannot replace", path);
    ::unlink(tmpPath.c_str());
    return {false, err};
  }
  return {true, {}};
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
