// The bytes of output statements: fields, positioning, groups, reversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "recio/format.h"

namespace recio {
namespace {

using Records = std::vector<std::string>;

Records run(const char* format, const Items& items) { return format_records(Format(format), items); }

struct FieldCase {
  const char* format;
  Item item;
  const char* expected;
};

class FieldText : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldText, single_item_gives_exact_bytes) {
  const FieldCase& c = GetParam();
  // Comparing the whole list also checks that a format whose only item is used up does not start a
  // second record.
  EXPECT_EQ(run(c.format, {c.item}), Records{c.expected}) << c.format;
}

// One field per line: the examples of the integer, fixed and exponent rules,
// leading blanks spelled out.
INSTANTIATE_TEST_SUITE_P(
    IntegerFixedExponent, FieldText,
    ::testing::Values(
        FieldCase{"(I3)", std::int32_t{7}, "  7"}, FieldCase{"(I3)", std::int32_t{-5}, " -5"},
        FieldCase{"(I3)", std::int32_t{999}, "999"}, FieldCase{"(I3)", std::int32_t{1000}, "***"},
        FieldCase{"(I3)", std::int32_t{-100}, "***"}, FieldCase{"(I3)", std::int32_t{0}, "  0"},
        FieldCase{"(I3)", std::int16_t{-32}, "-32"},
        FieldCase{"(I11)", std::int32_t{INT32_MIN}, "-2147483648"}, FieldCase{"(F8.3)", 0.0f, "    .000"},
        FieldCase{"(F8.3)", 0.5f, "    .500"}, FieldCase{"(F8.3)", -3.25f, "  -3.250"},
        FieldCase{"(F8.3)", 12.5f, "  12.500"}, FieldCase{"(F8.3)", 9.9996f, "  10.000"},
        FieldCase{"(F8.3)", 0.0006f, "    .001"}, FieldCase{"(F8.3)", -0.0004f, "    .000"},
        FieldCase{"(F8.3)", 999.9994f, " 999.999"}, FieldCase{"(F8.3)", -999.9994f, "-999.999"},
        FieldCase{"(F8.3)", 1.0E4f, "********"}, FieldCase{"(F8.3)", -1.0E3f, "********"},
        FieldCase{"(F8.4)", 100.0f, "100.0000"}, FieldCase{"(F8.4)", 0.0004f, "   .0004"},
        FieldCase{"(F12.4)", 1.2345678E4f, "  12345.6800"}, FieldCase{"(F8.3)", -0.0f, "    .000"},
        FieldCase{"(F8.3)", -0.25f, "   -.250"}, FieldCase{"(F8.3)", 0.0005f, "    .001"},
        FieldCase{"(F8.3)", 0.00001f, "    .000"}, FieldCase{"(F8.3)", -0.0006f, "   -.001"},
        FieldCase{"(F6.0)", 2.5f, "    3."}, FieldCase{"(F6.0)", 0.4f, "     ."},
        FieldCase{"(F12.1)", 1.0E9f, "1000000000.0"}, FieldCase{"(E12.4)", 0.0f, "   .0000E+00"},
        FieldCase{"(E12.4)", 1.5f, "   .1500E+01"}, FieldCase{"(E12.4)", -0.0025f, "  -.2500E-02"},
        FieldCase{"(E12.4)", 123.4567f, "   .1235E+03"}, FieldCase{"(E12.4)", 9.9996f, "   .1000E+02"},
        FieldCase{"(E12.4)", 1.0E38f, "   .1000E+39"}, FieldCase{"(E12.5)", -0.99999f, " -.99999E+00"},
        FieldCase{"(E12.6)", 123.456f, " .123456E+03"}, FieldCase{"(E12.6)", -123.4567f, "-.123457E+03"},
        FieldCase{"(E12.4)", -0.0f, "   .0000E+00"}, FieldCase{"(E8.4)", -1.5f, "********"},
        FieldCase{"(E15.9)", 1.0f / 3.0f, " .333333300E+00"}, FieldCase{"(E12.4)", 1.4E-45f, "   .1401E-44"},
        FieldCase{"(E12.4)", 3.4028235E38f, "   .3403E+39"}, FieldCase{"(E12.6)", 57.3f, " .573000E+02"}));

// The array reference takes only literals of four characters plus the terminator, so a wrong
// length fails to compile; the terminator is not copied.
Cell cell(const char (&text)[5]) {
  Cell c{};
  for (int i = 0; i < 4; ++i) c.bytes[i] = text[i];
  return c;
}

// A field wider than the four characters pads on the left, a narrower one keeps the leading
// characters, and A without a width takes all four.
INSTANTIATE_TEST_SUITE_P(CharacterField, FieldText,
                         ::testing::Values(FieldCase{"(A4)", cell("AB  "), "AB  "},
                                           FieldCase{"(A6)", cell("WXYZ"), "  WXYZ"},
                                           FieldCase{"(A2)", cell("WXYZ"), "WX"},
                                           FieldCase{"(A)", cell("W\tYZ"), "W\tYZ"},
                                           FieldCase{"(1X,A4,1X)", cell("    "), "     "}));

struct StatementCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* format;
  Items items;
  Records expected;
};

// The test runner shows a case by its name.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class Statement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(Statement, writes_exact_records) {
  const StatementCase& c = GetParam();
  EXPECT_EQ(run(c.format, c.items), c.expected);
}

// Items in the order I3, F8.3, F8.3 of the triple formats. Multiples of 1.5 and 2.25 this small
// are exact in binary, so the expected digits involve no rounding.
Items triples(int count) {
  Items items;
  for (int i = 1; i <= count; ++i) items.add(std::int32_t{i}).add(1.5f * i).add(-2.25f * i);
  return items;
}

Items integers(int count) {
  Items items;
  for (int i = 1; i <= count; ++i) items.add(std::int32_t{i});
  return items;
}

const std::string hyphens(145, '-');
// Each triple takes 2+3+2+8+2+8+2 = 27 columns, 135 for five, but the last 2X is not written
// because nothing follows it: the record has 133 characters.
const std::string five_triples =
    "    1     1.500    -2.250      2     3.000    -4.500      3     4.500    -6.750"
    "      4     6.000    -9.000      5     7.500   -11.250";

// Output runs on past the last item until a data element finds none left, so closing literals and
// breaks are still written. With items left at the end of the format, a new record starts and the
// format is taken up again from its outer group with the full repeat count: (2(1X,I2),'|') with
// five items writes two pairs, then 5, and stops before the bar. Blanks are held until something
// follows them, so they vanish at a break or at the end.
INSTANTIATE_TEST_SUITE_P(
    Examples, Statement,
    ::testing::Values(
        StatementCase{"last_line_of_triples_has_52_characters",
                      "(5(2X,I3,2X,F8.3,2X,F8.3,2X))",
                      {std::int32_t{1}, 0.0f, 12.5f, std::int32_t{2}, -3.25f, 100.0f},
                      {"    1      .000    12.500      2    -3.250   100.000"}},
        StatementCase{
            "five_triples_fill_133_characters", "(5(2X,I3,2X,F8.3,2X,F8.3,2X))", triples(5), {five_triples}},
        StatementCase{"seven_triples_revert_to_a_second_line",
                      "(5(2X,I3,2X,F8.3,2X,F8.3,2X))",
                      triples(7),
                      {five_triples, "    6     9.000   -13.500      7    10.500   -15.750"}},
        StatementCase{"elements_with_closing_parenthesis",
                      "(8(1X,I4,')',3I4,1X))",
                      {std::int32_t{3}, std::int32_t{1}, std::int32_t{2}, std::int32_t{5}, std::int32_t{4},
                       std::int32_t{2}, std::int32_t{5}, std::int32_t{6}},
                      {"    3)   1   2   5     4)   2   5   6"}},
        StatementCase{"literals_around_fields",
                      "(5X,'MAX. HAПP.=',E12.4,' B TOЧKE',I3)",
                      {57.3f, std::int32_t{17}},
                      {"     MAX. HA\x8FP.=   .5730E+02 B TO\x97KE 17"}},
        StatementCase{"literal_and_break_after_last_item",
                      "(5X,'K  I=',I3,' J=',I3,' [K]=',E12.4,/)",
                      {std::int32_t{1}, std::int32_t{2}, 0.5f},
                      {"     K  I=  1 J=  2 [K]=   .5000E+00", ""}},
        StatementCase{
            "unit_text_after_number", "(10X,'M=',E12.6,' H*M')", {1.0f}, {"          M= .100000E+01 H*M"}},
        StatementCase{"no_items_writes_up_to_first_data_element",
                      "(20X,'PE',I5,'never')",
                      {},
                      {"                    PE"}},
        StatementCase{"no_items_repeated_literal", "(2X,145('-'))", {}, {"  " + hyphens}},
        StatementCase{"break_alone_gives_two_empty_records", "(/)", {}, {"", ""}},
        StatementCase{"pending_blanks_dropped_at_break", "(1X,'A',5X/3X,'B')", {}, {" A", "   B"}},
        StatementCase{"leading_group_restarts_with_full_count",
                      "(2(1X,I2),'|')",
                      integers(5),
                      {"  1  2|", "  3  4|", "  5"}},
        StatementCase{"nested_groups_repeat_inner_counts", "(2(I1,2(I1)),'.')", integers(6), {"123456."}},
        StatementCase{"short_item_list_stops_inside_group", "(3(I2,'x'))", integers(2), {" 1x 2x"}},
        StatementCase{
            "asterisks_keep_the_statement_going", "(I2,I3)", {std::int32_t{100}, std::int32_t{7}}, {"**  7"}},
        StatementCase{"lower_case_and_blanks_accepted", "( 1x , 2i3 )", integers(2), {"   1  2"}},
        StatementCase{"doubled_apostrophe_in_literal", "('IT''S')", {}, {"IT'S"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Statement21I5, four_items_one_record_of_21_characters) {
  // A repeat count larger than the list is not an error: 1 + 4 * 5 = 21 characters are written and
  // the fifth I5 ends the statement.
  EXPECT_EQ(run("(1X,21I5)", {std::int32_t{12}, std::int32_t{15}, std::int32_t{1}, std::int32_t{1}}),
            Records{"    12   15    1    1"});
}

// The format has no inner group, so each return goes back to its start and writes 1X again before
// the next fields.
TEST(Statement21I5, forty_five_items_give_21_21_and_3_fields) {
  const Records records = run("(1X,21I5)", integers(45));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].size(), 1u + 21 * 5);
  EXPECT_EQ(records[1].size(), 1u + 21 * 5);
  EXPECT_EQ(records[2], "    43   44   45");
  EXPECT_EQ(records[1].substr(0, 11), "    22   23");
}

TEST(StatementItems, piecewise_list_behaves_as_one_list) {
  const float xs[] = {1.0f, 2.0f};
  const std::int32_t ns[] = {7, 8};
  Items piecewise;
  for (int i = 0; i < 2; ++i) piecewise.add(ns[i]).add(xs[i]);
  Items whole;
  whole.add(std::int32_t{7}).add(1.0f).add(std::int32_t{8}).add(2.0f);
  EXPECT_EQ(run("(2(I2,F5.1))", piecewise), run("(2(I2,F5.1))", whole));
  EXPECT_EQ(run("(2(I2,F5.1))", whole), Records{" 7  1.0 8  2.0"});
}

TEST(StatementItems, empty_array_writes_like_empty_list) {
  const std::vector<float> none;
  Items items;
  // A span of length zero adds no items; the statement still writes T and stops at the first
  // E12.4.
  items.add(std::span<const float>(none));
  EXPECT_EQ(run("(1X,'T',10E12.4)", items), Records{" T"});
}

TEST(StatementErrors, data_element_of_wrong_type_throws) {
  EXPECT_THROW(run("(I3)", {1.0f}), std::logic_error);
  EXPECT_THROW(run("(F8.3)", {std::int32_t{1}}), std::logic_error);
  EXPECT_THROW(run("(E12.4)", {std::int16_t{1}}), std::logic_error);
  EXPECT_THROW(run("(A4)", {1.0f}), std::logic_error);
}

TEST(StatementErrors, items_left_for_format_without_data_element_throws) {
  // Without a data element no pass through the format could use up the item, and returning to its
  // start would never end, so it is refused.
  EXPECT_THROW(run("('X')", {std::int32_t{1}}), std::logic_error);
}

TEST(FormatParse, unparsable_texts_throw) {
  // Among the refused texts are a zero repeat count or width, F without decimals, a repeat count
  // directly on a literal (the accepted form is 3('x')), a missing comma, parentheses nested too
  // deep and a literal character with no CP866 byte.
  for (const char* text :
       {"", "I3", "(I3", "(I3))", "(I0)", "(F8)", "(F8.)", "(E12.4", "(Q3)", "('abc)", "(0I3)", "(I3 I4)",
        "(3'x')", "(I256)", "(1(1(1(1(1(1(1(1(1(I1))))))))))", "('\xE2\x82\xAC')"}) {
    // Format is built without writing anything, so the throw can only come from parsing.
    EXPECT_THROW(Format{text}, std::logic_error) << text;
  }
}

}  // namespace
}  // namespace recio
