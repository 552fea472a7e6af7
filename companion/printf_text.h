// printf's formatting into a string, for the lines of a summary.
#pragma once
#include <string>

namespace companion {

// The text printf would print, cut at 511 bytes.
std::string printf_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace companion
