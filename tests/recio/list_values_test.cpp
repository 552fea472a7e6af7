// The classification and conversion stages of free-format input, alone.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "recio/list_values.h"

namespace recio {
namespace {

struct IntegerCase {
  const char* text;
  ReadStatus status;
  std::int64_t value;
};

TEST(ConvertInteger, valid_and_invalid_forms) {
  const IntegerCase cases[] = {
      {"0", ReadStatus::ok, 0},
      {"+17", ReadStatus::ok, 17},
      {"-2147483647", ReadStatus::ok, -2147483647},
      {"2147483647", ReadStatus::ok, 2147483647},
      {"2#101", ReadStatus::ok, 5},
      {"#FF", ReadStatus::ok, 255},
      {"#ff", ReadStatus::ok, 255},
      {"36#Z", ReadStatus::ok, 35},
      {"-8#17", ReadStatus::ok, -15},
      {"0000000000012", ReadStatus::ok, 12},
      {"-2147483648", ReadStatus::integer_overflow, 0},
      {"2147483648", ReadStatus::integer_overflow, 0},
      {"99999999999999999999999", ReadStatus::integer_overflow, 0},
      {"#FFFFFFFF", ReadStatus::integer_overflow, 0},
      {"12.0", ReadStatus::invalid_integer, 0},
      {"3.", ReadStatus::invalid_integer, 0},
      {"1E2", ReadStatus::invalid_integer, 0},
      {"1D2", ReadStatus::invalid_integer, 0},
      {"+", ReadStatus::invalid_integer, 0},
      {"-", ReadStatus::invalid_integer, 0},
      {"1-2", ReadStatus::invalid_integer, 0},
      {"a", ReadStatus::invalid_integer, 0},
      {"2#102", ReadStatus::invalid_integer, 0},
      {"1#0", ReadStatus::invalid_integer, 0},
      {"37#1", ReadStatus::invalid_integer, 0},
      {"#", ReadStatus::invalid_integer, 0},
      {"1x#5", ReadStatus::invalid_integer, 0},
      {"99999999999999999999x", ReadStatus::invalid_integer, 0},
  };
  for (const auto& c : cases) {
    std::int64_t v = -99;
    EXPECT_EQ(convert_integer(c.text, v), c.status) << c.text;
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

struct RealCase {
  const char* text;
  ReadStatus status;
  float value;
};

TEST(ConvertReal, valid_and_invalid_forms) {
  const RealCase cases[] = {
      {"5", ReadStatus::ok, 5.0f},
      {"-.5", ReadStatus::ok, -0.5f},
      {"+3.", ReadStatus::ok, 3.0f},
      {"1.5D2", ReadStatus::ok, 150.0f},
      {"1.5d2", ReadStatus::ok, 150.0f},
      {"1.5E+2", ReadStatus::ok, 150.0f},
      {"1.5e-2", ReadStatus::ok, 0.015f},
      {"1.5+2", ReadStatus::ok, 150.0f},
      {"1.5-3", ReadStatus::ok, 0.0015f},
      {"1D2", ReadStatus::ok, 100.0f},
      {"0.1", ReadStatus::ok, 0.1f},
      {"3.4028234E38", ReadStatus::ok, FLT_MAX},
      {"1E-50", ReadStatus::ok, 0.0f},
      {"1E-999999999999", ReadStatus::ok, 0.0f},
      {"0E999999", ReadStatus::ok, 0.0f},
      {"1.4E-45", ReadStatus::ok, 1.4E-45f},
      {"3.5E38", ReadStatus::real_out_of_range, 0},
      {"-1E39", ReadStatus::real_out_of_range, 0},
      {"1E400", ReadStatus::real_out_of_range, 0},
      {"1E999999999999", ReadStatus::real_out_of_range, 0},
      {"1.2.3", ReadStatus::invalid_real, 0},
      {".", ReadStatus::invalid_real, 0},
      {"-", ReadStatus::invalid_real, 0},
      {"E5", ReadStatus::invalid_real, 0},
      {"1E", ReadStatus::invalid_real, 0},
      {"1E+", ReadStatus::invalid_real, 0},
      {"1.5-", ReadStatus::invalid_real, 0},
      {"1Q2", ReadStatus::invalid_real, 0},
      {"2#101", ReadStatus::invalid_real, 0},
      {"1,5", ReadStatus::invalid_real, 0},
      {"12a", ReadStatus::invalid_real, 0},
  };
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_EQ(convert_real(c.text, v), c.status) << c.text;
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The decimal value goes to the nearest double first: a value a hair above
// the midpoint between 1 and the next float becomes that midpoint as a double,
// and the tie then rounds to even, giving 1.
TEST(ConvertReal, rounds_through_double_to_nearest_float) {
  float v = 0;
  ASSERT_EQ(convert_real("0.1000000000000000055511151231257827", v), ReadStatus::ok);
  EXPECT_EQ(v, 0.1f);
  ASSERT_EQ(convert_real("-1.0000000596046447753906251", v), ReadStatus::ok);
  EXPECT_EQ(v, -1.0f);
  ASSERT_EQ(convert_real("-1.00000006", v), ReadStatus::ok);
  EXPECT_EQ(v, -std::nextafter(1.0f, 2.0f));
}

// Values on both sides of the edges of the short form (digits up to 2^53,
// powers of ten up to 10^22 either way) convert alike: each gives the float
// nearest to the double nearest to its decimal value. The expected floats
// were worked out apart from this code, as the double nearest to the decimal
// (Python's float()) rounded to the nearest float (struct's 'f').
TEST(ConvertReal, short_and_long_forms_agree_at_the_edges_of_the_short_form) {
  struct EdgeCase {
    const char* text;
    float value;
  };
  const EdgeCase cases[] = {
      // Just above the midpoint 8 + 2^-21 of two floats, but its nearest
      // double is that midpoint, which ties to the even float 8.
      {"8.000000476837159", 0x1p+3f},
      {"9007199254740992", 0x1p+53f},  // 2^53 digits: still short
      {"9007199254740993", 0x1p+53f},  // one more: the long form
      {"1E22", 0x1.0f0cfp+73f},
      {"1E23", 0x1.52d02cp+76f},
      {"4.5E-21", 0x1.5402a8p-68f},  // 45 / 10^22
      {"4.5E-22", 0x1.10022p-71f},   // 45 / 10^23
      {"-0.000123456789012345", -0x1.02e85cp-13f},
      {"123456789012345678E-30", 0x1.15fffep-43f},
  };
  for (const EdgeCase& c : cases) {
    float v = 0;
    ASSERT_EQ(convert_real(c.text, v), ReadStatus::ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Values with more digits than a short number has: the digits are converted
// whole, however many there are.
TEST(ConvertReal, long_digit_strings_convert_whole) {
  struct LongCase {
    std::string text;
    float value;
  };
  const LongCase cases[] = {
      {std::string(200, '0') + "1.5", 1.5f},             // leading zeros
      {"1." + std::string(200, '0') + "E+3", 1000.0f},   // trailing zeros: 1 * 10^3
      {"0." + std::string(130, '0') + "25E+131", 2.5f},  // 25 * 10^-132 * 10^131
      {"-3" + std::string(150, '0') + "E-150", -3.0f},   // 3 * 10^150 * 10^-150
  };
  for (const LongCase& c : cases) {
    float v = 0;
    ASSERT_EQ(convert_real(c.text, v), ReadStatus::ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  float v = 0;
  EXPECT_EQ(convert_real("2" + std::string(149, '0'), v), ReadStatus::real_out_of_range);  // 2e149 > FLT_MAX
}

struct ClassifyCase {
  const char* text;
  ReadStatus status;
  std::uint64_t count;
  bool null;
  const char* body;
};

TEST(ClassifyValue, repeats_nulls_and_rejected_forms) {
  const ClassifyCase cases[] = {
      {"7", ReadStatus::ok, 1, false, "7"},
      {"3*0.0", ReadStatus::ok, 3, false, "0.0"},
      {"2*", ReadStatus::ok, 2, true, ""},
      {"1*5", ReadStatus::ok, 1, false, "5"},
      {"1*2*3", ReadStatus::ok, 1, false, "2*3"},
      {"x*3", ReadStatus::ok, 1, false, "x*3"},
      {"0*5", ReadStatus::zero_repeat, 0, false, ""},
      {"0*", ReadStatus::zero_repeat, 0, false, ""},
      {"2*3*4", ReadStatus::second_star, 0, false, ""},
      {"2**", ReadStatus::second_star, 0, false, ""},
      {"'A'", ReadStatus::quoted_value, 0, false, ""},
      {"(1.,2.)", ReadStatus::quoted_value, 0, false, ""},
      {"2*'A'", ReadStatus::quoted_value, 0, false, ""},
  };
  for (const auto& c : cases) {
    const ListValue v = classify_value(c.text);
    EXPECT_EQ(v.status, c.status) << c.text;
    if (c.status != ReadStatus::ok) continue;
    EXPECT_EQ(v.count, c.count) << c.text;
    EXPECT_EQ(v.null, c.null) << c.text;
    EXPECT_EQ(v.body, c.body) << c.text;
  }
}

TEST(StoreValue, sixteen_bit_range_is_checked) {
  std::int16_t v = 0;
  EXPECT_EQ(store_value("-32768", Var(v)), ReadStatus::ok);
  EXPECT_EQ(v, -32768);
  EXPECT_EQ(store_value("32767", Var(v)), ReadStatus::ok);
  EXPECT_EQ(v, 32767);
  EXPECT_EQ(store_value("32768", Var(v)), ReadStatus::integer_overflow);
  EXPECT_EQ(store_value("-32769", Var(v)), ReadStatus::integer_overflow);
  EXPECT_EQ(v, 32767);
}

}  // namespace
}  // namespace recio
