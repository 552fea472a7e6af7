// The decimal scanner shared by the plot file reader and the typed numbers.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "plotter/decimal_text.h"

namespace {

struct DecimalCase {
  std::string_view text;
  std::size_t start;
  std::size_t length;  // of the number at start, by reading the text
};

TEST(DecimalText, length_of_the_number_at_the_start_or_zero) {
  const DecimalCase cases[] = {
      {"12", 0, 2},
      {"-1.5E+3x", 0, 7},
      {"+.5", 0, 3},
      {"1.", 0, 2},
      {"2.5e-3", 0, 6},
      {"1.2.3", 0, 3},
      {"1e5.5", 0, 3},
      {"ab12", 2, 2},
      // an exponent letter without digits stays outside the number
      {"1e", 0, 1},
      {"1E+", 0, 1},
      // no digit before the exponent or at all: no number
      {".", 0, 0},
      {"+", 0, 0},
      {"-.e5", 0, 0},
      {"e5", 0, 0},
      {" 1", 0, 0},
      {"", 0, 0},
  };
  for (const DecimalCase& c : cases) EXPECT_EQ(plotter::decimal_length(c.text, c.start), c.length) << c.text;
}

}  // namespace
