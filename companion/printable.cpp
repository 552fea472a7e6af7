#include "companion/printable.h"

namespace companion {
namespace {

void append_hex(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
  }
}

// Control characters, and characters that print nothing yet change how the
// line around them reads.
bool hidden(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || (c >= 0x200b && c <= 0x200f) ||
         (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

// The lead bytes of the multi-byte forms: the sequence's length, the bits
// of the character the lead byte holds, and the smallest character that
// needs this length (a smaller one in it is an overlong form).
struct Lead {
  unsigned char first, last;
  std::size_t length;
  unsigned char bits;
  char32_t lowest;
};
constexpr Lead kLeads[] = {
    {0xc2, 0xdf, 2, 0x1f, 0x80}, {0xe0, 0xef, 3, 0x0f, 0x800}, {0xf0, 0xf4, 4, 0x07, 0x10000}};

// The length of the well-formed UTF-8 sequence at the start of `s` and its
// character, or 0 when the first byte does not begin one (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut).
std::size_t utf8_sequence(std::string_view s, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  for (const Lead& lead : kLeads) {
    if (b0 < lead.first || b0 > lead.last) continue;
    if (s.size() < lead.length) return 0;
    c = b0 & lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
      const auto b = static_cast<unsigned char>(s[k]);
      if ((b & 0xc0) != 0x80) return 0;
      c = (c << 6) | (b & 0x3f);
    }
    const bool well_formed = c >= lead.lowest && c <= 0x10ffff && !(c >= 0xd800 && c <= 0xdfff);
    return well_formed ? lead.length : 0;
  }
  return 0;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t c = static_cast<unsigned char>(text[0]);
    const std::size_t n = c < 0x80 ? 1 : utf8_sequence(text, c);
    if (n == 0) {
      append_hex(out, text.substr(0, 1));
      text.remove_prefix(1);
      continue;
    }
    if (hidden(c))
      append_hex(out, text.substr(0, n));
    else
      out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
  return out;
}

}  // namespace companion
