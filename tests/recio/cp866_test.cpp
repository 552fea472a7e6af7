// CP866 conversion and the console character set of the locale.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "recio/cp866.h"

namespace recio {
namespace {

TEST(Cp866, every_byte_survives_the_round_trip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8_to_cp866(cp866_to_utf8(all)), all);
}

TEST(Cp866, letters_and_signs_at_their_code_points) {
  const struct {
    const char* utf8;
    const char* cp866;
  } cases[] = {
      {"А", "\x80"},
      {"Я", "\x9f"},
      {"а", "\xa0"},
      {"п", "\xaf"},
      {"р", "\xe0"},
      {"я", "\xef"},
      {"Ё", "\xf0"},
      {"ё", "\xf1"},
      {"№", "\xfc"},
      {"░", "\xb0"},
      {"═", "\xcd"},
      {"\u00a0", "\xff"},
      {"ИCXOДHЫE ДAHHЫE",
       "\x88"
       "CXO"
       "\x84"
       "H"
       "\x9b"
       "E \x84"
       "AHH"
       "\x9b"
       "E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_cp866(c.utf8), c.cp866) << c.utf8;
    EXPECT_EQ(cp866_to_utf8(c.cp866), c.utf8) << c.utf8;
  }
}

TEST(Cp866, characters_outside_the_code_page_and_bad_utf8_throw) {
  for (const char* text : {"€", "ä", "\xd0", "\xff", "\x80", "\xe2\x82"}) {
    EXPECT_THROW(utf8_to_cp866(text), std::invalid_argument) << text;
  }
}

// Sets LC_ALL for the test's lifetime.
class LocaleEnv {
 public:
  explicit LocaleEnv(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) {
      saved_ = old;
      had_ = true;
    }
    setenv("LC_ALL", value, 1);
  }
  ~LocaleEnv() {
    if (had_)
      setenv("LC_ALL", saved_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  std::string saved_;
  bool had_ = false;
};

// The byte of one code point, from the code page's chart: A-Я at 80h-9Fh, ё
// at F1h, the light horizontal line at C4h, the degree sign at F8h.
TEST(Cp866, byte_of_one_code_point_or_minus_one) {
  const std::pair<char32_t, int> cases[] = {
      {U'A', 0x41},      {U'\u042F', 0x9F}, {U'\u0451', 0xF1},
      {U'\u2500', 0xC4}, {U'\u00B0', 0xF8}, {U'\u20AC', -1},
  };
  for (const auto& [code_point, byte] : cases)
    EXPECT_EQ(cp866_byte(code_point), byte) << static_cast<std::uint32_t>(code_point);
}

TEST(ConsoleCharsetFromLocale, utf8_locale_gives_utf8_and_c_locale_cp866) {
  {
    LocaleEnv env("C.UTF-8");
    EXPECT_EQ(console_charset_from_locale(), Charset::utf8);
  }
  {
    LocaleEnv env("C");
    EXPECT_EQ(console_charset_from_locale(), Charset::cp866);
  }
}

}  // namespace
}  // namespace recio
