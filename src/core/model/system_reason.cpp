/*
 * Turns an errno value into a short Chinese reason for the program's messages; related codes such
 * as EACCES and EPERM share one text.
 */
#include "model/system_reason.h"

#include <cerrno>
#include <charconv>

namespace merivant {

std::string SystemReason(int errnum) {
  switch (errnum) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有访问权限";
    case ENOSPC: return "磁盘空间不足";
    case EDQUOT: return "超出了磁盘配额";
    case EROFS: return "文件系统只读";
    case EISDIR: return "这是一个文件夹，不是文件";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case EEXIST: return "文件已经存在";
    case EBUSY: return "文件或设备正忙";
    case ETXTBSY: return "文件正被使用";
    case ELOOP: return "符号链接太多或形成了循环";
    case ENAMETOOLONG: return "文件名太长";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case EIO: return "读写设备时出错";
    case EFBIG: return "文件太大";
    case EINVAL: return "文件名或参数无效";
    case ENOMEM: return "内存不足";
    case EAGAIN: return "资源暂时不可用";
    case EINTR: return "操作被中断";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case ESTALE: return "网络文件已经失效";
    case EXDEV: return "不能跨文件系统操作";
    default: break;
  }
  // Any other value, negative ones included, falls back to its number, which to_chars writes in
  // decimal, so 5000 gives "系统错误（代码 5000）".
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, errnum).ptr;
  return "系统错误（代码 " + std::string(digits, end) + "）";
}

}  // namespace merivant
