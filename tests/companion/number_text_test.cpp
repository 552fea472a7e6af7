// The numbers of the CSV and JSON files: one exact case per line, the input,
// its digits and the bytes expected (worked out by hand from the decimal
// expansion), then the JSON number read back by the JSON library.
#include <gtest/gtest.h>

#include <stdexcept>

#include "companion/json.h"
#include "companion/number_text.h"
#include "recio/format.h"

namespace companion {
namespace {

struct TextCase {
  double value;
  Digits digits;
  const char* text;
};

TEST(NumberText, is_the_shortest_text_of_the_value_at_its_digits) {
  for (const TextCase& c : std::vector<TextCase>{
           // A sum of five-digit end forces lands beside 4.2571: five digits say 4.2571.
           {4.257099999999999, significant(5), "4.2571"},
           {-0.00021876000004255832, significant(5), "-0.00021876"},
           {2.0464010378881623e-07, significant(5), "2.0464e-07"},
           {-212660.0000001, significant(5), "-212660"},
           {183400.3, significant(4), "183400"},  // 1.834E+05 at four digits
           {0.51703, significant(4), "0.517"},    // .5170E+00: the trailing zero is not written
           {-0.0, significant(4), "0"},           // no negative zero
           {1e-30 * 0.5, decimals(3), "0"},       // below the last decimal
           {23.3449, decimals(3), "23.345"},      // 23.3449 to three decimals
           {-12.18199999, decimals(3), "-12.182"},
           {static_cast<double>(3.1415927f), single_precision(), "3.1415927"},  // the float's shortest text
           {static_cast<double>(0.1f), single_precision(), "0.1"},              // not 0.10000000149011612
           {1.0 / 3.0, exact(), "0.3333333333333333"},                          // every digit of the double
           {7.0, exact(), "7"},
           {1.23456e21, significant(3), "1.23e+21"},
       })
    EXPECT_EQ(number_text(c.value, c.digits), c.text) << c.value;
}

TEST(NumberText, json_holds_the_same_digits_as_a_number) {
  // The JSON library writes the shortest text that reads back as the double:
  // kept() must give the double whose shortest text is the rounded decimal.
  for (const TextCase& c : std::vector<TextCase>{
           {4.257099999999999, significant(5), "4.2571"},
           {0.28069041629796077, significant(4), "0.2807"},
           {26.252905725, significant(4), "26.25"},
           {5762.637616087281, significant(6), "5762.64"},
           {static_cast<double>(-8.3f), single_precision(), "-8.3"},
       })
    EXPECT_EQ(Json(kept(c.value, c.digits)).dump(), c.text) << c.value;
  EXPECT_TRUE(Json(kept(4.257099999999999, significant(5))).is_number_float());
}

struct CountCase {
  double value;
  Digits digits;
  int count;
};

TEST(SignificantCount, counts_from_the_first_digit_to_the_last_kept_one) {
  for (const CountCase& c : std::vector<CountCase>{
           {23.34, decimals(2), 4},     // 2 3 . 3 4
           {0.004, decimals(3), 1},     // 0.00 4
           {0.0, decimals(3), 1},       // a zero still carries one digit
           {999.9996, decimals(3), 7},  // rounds to 1000.000
           {-12.182, decimals(3), 5},
           {1.5, significant(4), 4},
           {1.5, exact(), 17},
       })
    EXPECT_EQ(significant_count(c.value, c.digits), c.count) << c.value;
}

TEST(Scaled, keeps_the_fewer_digits_of_the_value_and_the_factor) {
  // 2.327 at three decimals has four digits; times T / TORQ (six digits) four remain.
  EXPECT_EQ(scaled(2.327, decimals(3), 10 / 1.55187, 6).count, 4);
  EXPECT_EQ(scaled(2.327, decimals(3), 10 / 1.55187, 6).kind, Digits::Kind::significant);
  // A factor of exactly 1 leaves three decimals as they are.
  EXPECT_EQ(scaled(2.327, decimals(3), 1.0, 6).kind, Digits::Kind::decimals);
  // A seven-digit value times a three-digit factor: three.
  EXPECT_EQ(scaled(1.0, significant(7), 2.5, 3).count, 3);
}

struct FieldCase {
  const char* format;
  int nth;
  Digits::Kind kind;
  int count;
};

TEST(FieldDigits, are_those_of_the_formats_real_fields) {
  for (const FieldCase& c : std::vector<FieldCase>{
           {"(1X,10E12.4)", 0, Digits::Kind::significant, 4},
           {"(5(2X,I3,2X,F8.3,2X,F8.3,2X))", 1, Digits::Kind::decimals, 3},
           {"(10X,'A=',E12.6,' B=',E12.5)", 1, Digits::Kind::significant, 5},
           {"(6(5X,I2,1X,E12.5))", 0, Digits::Kind::significant, 5},
       }) {
    const Digits d = field_digits(recio::Format(c.format), c.nth);
    EXPECT_EQ(d.kind, c.kind) << c.format;
    EXPECT_EQ(d.count, c.count) << c.format;
  }
  EXPECT_THROW(field_digits(recio::Format("(1X,21I5)")), std::logic_error);
}

}  // namespace
}  // namespace companion
