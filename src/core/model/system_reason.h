#pragma once
// The reason of a failed system call, said in Chinese for the program's
// messages: the system's own text is English whatever the desktop's language.

#include <string>

namespace merivant {

// A short Chinese reason for an errno value; a value without a reason of its
// own gives "系统错误（代码 N）".
std::string SystemReason(int errnum);

}  // namespace merivant
