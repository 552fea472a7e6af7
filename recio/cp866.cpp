/*
 * Converts text between UTF-8 and CP866 and picks the console's character set from the locale.
 * Both directions rest on one table: a CP866 byte indexes it directly, while a decoded code point
 * is searched for in a reversed copy built at compile time, so the two cannot disagree. ASCII
 * bypasses the table. Malformed UTF-8 and characters without a CP866 byte both end in bad_text,
 * which throws.
 */
#include "recio/cp866.h"

#include <langinfo.h>

#include <strings.h>
#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace recio {
namespace {

// Code points of the bytes 80h..FFh; the lower half is ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// (code point, byte) pairs sorted by code point, for the reverse direction.
constexpr std::array<std::pair<char32_t, unsigned char>, 128> make_reverse() {
  std::array<std::pair<char32_t, unsigned char>, 128> r{};
  for (std::size_t i = 0; i < 128; ++i) r[i] = {kUpperHalf[i], static_cast<unsigned char>(0x80 + i)};
  // The table is in byte order, not code point order (0x2591 comes before 0x0440), and the binary
  // search in cp866_byte needs it sorted.
  std::sort(r.begin(), r.end());
  return r;
}
constexpr auto kReverse = make_reverse();

[[noreturn]] void bad_text(const char* why) {
  throw std::invalid_argument(std::string("utf8_to_cp866: ") + why);
}

// Decodes the UTF-8 sequence starting at text[pos]; advances pos.
char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  // The caller must ensure pos < text.size(); on return pos is at the next character.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else
    bad_text("invalid UTF-8 lead byte");
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) bad_text("truncated UTF-8 sequence");
    const auto next = static_cast<unsigned char>(text[pos++]);
    if ((next & 0xC0) != 0x80) bad_text("invalid UTF-8 continuation byte");
    // Each continuation byte adds six low bits: D0 9F gives 0x10, then 0x10 << 6 | 0x1F = 0x41F,
    // which is CP866 byte 8Fh.
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

// Three bytes are enough because the table holds no code point above 0xFFFF; 0x2591, for example,
// becomes E2 96 91.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

int cp866_byte(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  // Pairs compare by code point, then byte. Byte 0 sorts below the stored bytes, which start at
  // 80h, so the search lands on the matching entry if there is one.
  const auto it =
      std::lower_bound(kReverse.begin(), kReverse.end(), std::pair<char32_t, unsigned char>{code_point, 0});
  if (it == kReverse.end() || it->first != code_point) return -1;
  return it->second;
}

std::string utf8_to_cp866(std::string_view utf8) {
  std::string out;
  // A character takes at least one UTF-8 byte and exactly one in CP866, so this is enough room.
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const int byte = cp866_byte(decode_utf8(utf8, pos));
    if (byte < 0) bad_text("character not in CP866");
    out += static_cast<char>(byte);
  }
  return out;
}

std::string cp866_to_utf8(std::string_view cp866) {
  std::string out;
  // Two bytes cover the Cyrillic letters; box-drawing characters take three, and the string then
  // grows by itself.
  out.reserve(cp866.size() * 2);
  for (const char c : cp866) {
    const auto byte = static_cast<unsigned char>(c);
    append_utf8(out, byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80]);
  }
  return out;
}

Charset console_charset_from_locale() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string that previous points to.
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
  // The codeset is compared before this call, since changing the locale may invalidate the string
  // from nl_langinfo. The locale belongs to the whole process, so it is put back.
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8 ? Charset::utf8 : Charset::cp866;
}

}  // namespace recio
