// CP866 <-> UTF-8 conversion. Every file and every record is CP866; program
// sources hold their texts in UTF-8 and convert them once.
#pragma once
#include <string>
#include <string_view>

namespace recio {

// Converts UTF-8 text to CP866. Throws std::invalid_argument for a character
// that CP866 cannot hold (a programming error in a constant text).
std::string utf8_to_cp866(std::string_view utf8);

// The CP866 byte of a code point, or -1 when CP866 has none.
int cp866_byte(char32_t code_point);

// Converts CP866 bytes to UTF-8.
std::string cp866_to_utf8(std::string_view cp866);

enum class Charset { cp866, utf8 };

// The character set of console text: UTF-8 when the locale's character set
// (setlocale(LC_CTYPE, "") then nl_langinfo(CODESET)) is UTF-8, else CP866.
Charset console_charset_from_locale();

}  // namespace recio
