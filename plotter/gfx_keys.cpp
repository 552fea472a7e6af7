// The --keys escapes. An unknown escape, or \x without a hex digit, stands
// for itself (the backslash and the character are kept), so no input is
// lost or misread silently.
#include <cctype>

#include "plotter/gfx.h"

namespace gfx {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The character a simple escape stands for, or -1.
int simple_escape(char c) {
  switch (c) {
    case 'r': return 13;
    case 'n': return 10;
    case 'b': return 8;
    case 'e': return 27;
    case '\\': return '\\';
    default: return -1;
  }
}

// \xH or \xHH starting at text[i] == '\\'; returns the characters used (0: none).
std::size_t hex_escape(std::string_view text, std::size_t i, std::string& out) {
  if (i + 2 >= text.size() || text[i + 1] != 'x') return 0;
  int value = hex_value(text[i + 2]);
  if (value < 0) return 0;
  std::size_t used = 3;
  if (i + 3 < text.size() && hex_value(text[i + 3]) >= 0) {
    value = value * 16 + hex_value(text[i + 3]);
    used = 4;
  }
  out.push_back(static_cast<char>(value));
  return used;
}

}  // namespace

std::string decode_key_script(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i++]);
      continue;
    }
    if (const int c = simple_escape(text[i + 1]); c >= 0) {
      out.push_back(static_cast<char>(c));
      i += 2;
    } else if (const std::size_t used = hex_escape(text, i, out); used > 0) {
      i += used;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace gfx
