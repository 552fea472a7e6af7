/*
 * Formats into a fixed stack buffer, where vsnprintf bounds the write and ends it with NUL.
 */
#include "companion/printf_text.h"

#include <cstdarg>
#include <cstdio>

namespace companion {

std::string printf_text(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace companion
