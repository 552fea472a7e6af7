// The shared significant-digit routine against an independent exact decimal
// expansion of the 32-bit value.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "recio/digits.h"
#include "recio/format.h"

namespace recio {
namespace {

// The exact decimal digits of a finite nonzero float: |v| = 0.digits x 10^exponent.
struct Exact {
  std::string digits;
  int exponent;
};

// Little-endian base-2^32 integer, just enough for m * 2^e and m * 5^k.
using Big = std::vector<std::uint32_t>;

void multiply(Big& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : n) {
    const std::uint64_t p = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(p);
    carry = p >> 32;
  }
  if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

std::string decimal(Big n) {
  std::string out;
  while (!(n.size() == 1 && n[0] == 0)) {
    std::uint64_t rem = 0;
    for (auto it = n.rbegin(); it != n.rend(); ++it) {
      const std::uint64_t cur = (rem << 32) | *it;
      *it = static_cast<std::uint32_t>(cur / 10);
      rem = cur % 10;
    }
    out += static_cast<char>('0' + rem);
    while (n.size() > 1 && n.back() == 0) n.pop_back();
  }
  std::reverse(out.begin(), out.end());
  return out;
}

Exact exact_expansion(float v) {
  int e2 = 0;
  const float fr = std::frexp(std::fabs(v), &e2);                 // |v| = fr * 2^e2, fr in [0.5, 1)
  const auto m = static_cast<std::uint32_t>(std::ldexp(fr, 24));  // exact: 24 bits
  int e = e2 - 24;                                                // |v| = m * 2^e
  Big n{m};
  int k = 0;  // |v| = n / 10^k
  for (; e > 0; --e) multiply(n, 2);
  for (; e < 0; ++e, ++k) multiply(n, 5);
  std::string d = decimal(n);
  const int exponent = static_cast<int>(d.size()) - k;
  d.erase(d.find_last_not_of('0') + 1);
  return {d, exponent};
}

// Direct rounding of the exact digits to n digits, half away from zero.
Exact round_exact(Exact x, int n) {
  if (static_cast<int>(x.digits.size()) <= n) return x;
  const bool up = x.digits[n] >= '5';
  x.digits.resize(n);
  if (up) {
    int i = n - 1;
    while (i >= 0 && x.digits[i] == '9') x.digits[i--] = '0';
    if (i < 0) {
      x.digits = "1";
      ++x.exponent;
    } else {
      ++x.digits[i];
    }
  }
  x.digits.erase(std::min(x.digits.find_last_not_of('0') + 1, x.digits.size()));
  return x;
}

// The first n of the digits, completed with zeros to eight.
std::string padded(std::string digits, int n) {
  digits.resize(static_cast<std::size_t>(n), '0');
  return digits + std::string(static_cast<std::size_t>(8 - n), '0');
}

std::string eight_digits(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08u", static_cast<unsigned>(v));
  return text;
}

std::string kept(const Digits& d) {
  std::string s(d.digits, d.digits + d.count);
  s.erase(std::min(s.find_last_not_of('0') + 1, s.size()));
  return s;
}

// The two-step rule (16 correctly rounded digits first, then n) differs from
// direct rounding only when the exact digits from position n+1 to 16 read
// 4999...9 and the rest rounds the 16th digit up: the 16-digit value is then
// exactly half way and rounds away from zero, while the exact value lies just
// below the half.
bool two_step_near_tie(const Exact& x, int n) {
  if (static_cast<int>(x.digits.size()) <= 16) return false;
  if (x.digits[n] != '4') return false;
  for (int i = n + 1; i < 16; ++i)
    if (x.digits[i] != '9') return false;
  return x.digits[16] >= '5';
}

void check_value(float v, int& near_ties) {
  const Digits d16 = significant_digits(v);
  ASSERT_TRUE(d16.finite);
  ASSERT_EQ(d16.negative, std::signbit(v)) << v;
  const Exact exact = exact_expansion(v);
  const Exact exact16 = round_exact(exact, 16);
  // Ties at the 17th digit may round either way at 16 digits; they never
  // change the result at 7 digits or fewer.
  if (!(exact.digits.size() == 17 && exact.digits[16] == '5')) {
    ASSERT_EQ(kept(d16), exact16.digits) << std::hexfloat << v;
    ASSERT_EQ(d16.exponent, exact16.exponent) << std::hexfloat << v;
  }
  for (int n = 1; n <= 7; ++n) {
    Digits d = d16;
    round_digits(d, n);
    const Exact want = round_exact(exact, n);
    if (kept(d) == want.digits && d.exponent == want.exponent) continue;
    ASSERT_TRUE(two_step_near_tie(exact, n)) << std::hexfloat << v << " n=" << n;
    ++near_ties;
  }
  // The E field's integer rounding: n digits then zeros, to eight places.
  for (int n = 0; n <= 7; ++n) {
    Decimal dec = decimal_value(v);
    const std::string lead = eight_digits(leading_digits(dec, n));
    const Exact want = round_exact(exact, n);
    if (lead == padded(want.digits, n) && dec.exponent == want.exponent) continue;
    ASSERT_TRUE(two_step_near_tie(exact, n)) << std::hexfloat << v << " n=" << n << " " << lead;
  }
}

TEST(SignificantDigits, agree_with_exact_expansion_for_random_floats) {
  std::mt19937 gen(20261222);
  std::uniform_int_distribution<std::uint32_t> bits;
  int near_ties = 0;
  int checked = 0;
  while (checked < 200000) {
    const float v = std::bit_cast<float>(bits(gen));
    if (!std::isfinite(v) || v == 0) continue;
    check_value(v, near_ties);
    if (HasFatalFailure()) return;
    ++checked;
  }
  RecordProperty("two_step_near_ties", near_ties);
}

TEST(SignificantDigits, agree_with_exact_expansion_at_extremes_and_decimal_values) {
  std::vector<float> values = {FLT_MIN, FLT_MAX,     std::numeric_limits<float>::denorm_min(),
                               1.0f,    0.1f,        0.5f,
                               2.5f,    999.9994f,   1.0E38f,
                               0.0006f, 1.2345678E4f};
  for (int i = -45; i <= 38; ++i) values.push_back(std::pow(10.0f, static_cast<float>(i)));
  for (int i = -149; i <= 127; ++i) values.push_back(std::ldexp(1.0f, i));
  for (float v = 0.0005f; v < 0.0015f; v += 0.00001f) values.push_back(v);
  int near_ties = 0;
  for (const float v : values) {
    check_value(v, near_ties);
    check_value(-v, near_ties);
    if (HasFatalFailure()) return;
  }
}

// The value's exact digits rounded to 16 places, ties to the even digit.
Exact round_exact_to_even16(Exact x) {
  if (x.digits.size() <= 16) return x;
  const bool beyond = x.digits.find_first_not_of('0', 17) != std::string::npos;
  if (x.digits[16] == '5' && !beyond && (x.digits[15] - '0') % 2 == 0) x.digits[16] = '0';
  return round_exact(x, 16);
}

// Ew.d from the exact expansion: 16 digits first, then d (at most 7
// significant) half away from zero; right-justified, asterisks when too long.
std::string expected_exponent_field(float v, int width, int decimals) {
  std::string digits(static_cast<std::size_t>(decimals), '0');
  int exponent = 0;
  if (v != 0) {
    const Exact x = round_exact(round_exact_to_even16(exact_expansion(v)), std::min(decimals, 7));
    std::copy_n(x.digits.begin(), std::min(x.digits.size(), digits.size()), digits.begin());
    exponent = x.exponent;
  }
  const std::string sign = std::signbit(v) && v != 0 ? "-" : "";
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  const std::string text = sign + "." + digits + tail;
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

TEST(ExponentField, matches_two_step_rounding_of_exact_expansion_for_random_floats) {
  struct Form {
    int width, decimals;
    Format format;
  };
  std::vector<Form> forms;
  for (int decimals = 0; decimals <= 12; ++decimals) {
    // Exactly the unsigned length (a negative value gets asterisks), and wider.
    for (int width = decimals + 5; width <= decimals + 7; ++width) {
      const std::string text = "(1X,E" + std::to_string(width) + "." + std::to_string(decimals) + ",'|')";
      forms.push_back({width, decimals, Format(text)});
    }
  }
  std::mt19937 gen(20261225);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int checked = 0; checked < 20000;) {
    const float v = std::bit_cast<float>(bits(gen));
    if (!std::isfinite(v)) continue;
    ++checked;
    for (const Form& f : forms) {
      const std::string want = " " + expected_exponent_field(v, f.width, f.decimals) + "|";
      ASSERT_EQ(format_records(f.format, Items{v}), std::vector<std::string>{want})
          << std::hexfloat << v << " E" << f.width << "." << f.decimals;
    }
  }
}

// Every four-digit value in either half of the word.
TEST(EightDigits, every_half_value_in_both_halves) {
  for (std::uint32_t n = 0; n < 10000; ++n) {
    for (const std::uint32_t v : {n, n * 10000, n * 10001}) {
      char text[9] = {};
      put_eight_digits(text, v);
      ASSERT_EQ(std::string(text), eight_digits(v));
    }
  }
}

TEST(SignificantDigits, zero_of_either_sign_is_one_zero_digit_not_negative) {
  for (const float z : {0.0f, -0.0f}) {
    const Digits d = significant_digits(z);
    EXPECT_EQ(kept(d), "");
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.digits[0], '0');
    EXPECT_EQ(d.exponent, 0);
    EXPECT_FALSE(d.negative);
  }
}

TEST(SignificantDigits, non_finite_values_are_flagged_and_fields_show_asterisks) {
  EXPECT_FALSE(significant_digits(INFINITY).finite);
  EXPECT_FALSE(significant_digits(NAN).finite);
  EXPECT_EQ(format_records(Format("(F6.2,E10.3)"), Items{-INFINITY, NAN}),
            std::vector<std::string>{"******" + std::string(10, '*')});
}

TEST(RoundDigits, carries_and_zero_digit_rounding) {
  struct Case {
    const char* digits;
    int exponent;
    int n;
    const char* kept;
    int exponent_after;
  };
  const Case cases[] = {
      {"99996", 1, 4, "1", 2},   {"12345", 3, 3, "123", 3},  {"12355", 3, 3, "124", 3},
      {"5", -3, 0, "1", -2},     {"4999", -3, 0, "", -3},    {"9", 0, 0, "1", 1},
      {"1234", 2, 7, "1234", 2}, {"19999999", 0, 7, "2", 0},
  };
  for (const auto& c : cases) {
    Digits d{};
    d.count = static_cast<int>(std::string(c.digits).size());
    std::copy_n(c.digits, d.count, d.digits);
    d.exponent = c.exponent;
    d.finite = true;
    round_digits(d, c.n);
    EXPECT_EQ(kept(d), c.kept) << c.digits << " to " << c.n;
    EXPECT_EQ(d.exponent, c.exponent_after) << c.digits << " to " << c.n;
  }
}

}  // namespace
}  // namespace recio
