// Hostile input files and answers for the three solvers: NUL bytes inside
// the numbers, lines of ten megabytes, numbers of 400 digits, repeat counts
// beyond the 32-bit range. Each either ends the run with the read error of
// the value at fault, or is read exactly like an ordinary input, which then
// gives the same report, plot file and console as that input.
#include <string>

#include "hostile_fixture.h"

namespace hostile {
namespace {

using testutil::ScratchDir;

// 10485760 bytes, 160 times the 65536 characters a value may have, so a single value of this
// length meets the reader's length bound.
constexpr std::size_t kTenMegabytes = 10u << 20;

using Edit = std::string (*)(std::string);

// Both strings are std::string, so NUL bytes in the replacement survive. When the example no
// longer holds the searched text, the check marks the test as failed and the text comes back
// unedited; without the second test, replace at npos would throw std::out_of_range.
std::string replace_first(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The error number picks the path through the test. A non-zero number needs a place, because the
// test appends that pointer to a string, and it leaves the equivalent unused; with 0 the place is
// unused and the whole run is compared with an ordinary one.
struct InputCase {
  const char* name;
  const Solver* solver;
  Edit edit;                    // makes the hostile input from the example's
  const char* answers;          // null: the example's answers
  int number;                   // F-number of the read error, 0 when the run goes through
  Edit equivalent = nullptr;    // the ordinary input read alike; null: the example's
  const char* place = nullptr;  // where the error message places the value at fault
};

// The test runner shows a case by its name.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// The plot stays empty when the run leaves no plot file, so two runs without one compare equal.
struct Outcome {
  testutil::ChildResult result;
  std::string report, plot;
};

// Each call has its own scratch directory, so the hostile and the ordinary run cannot see each
// other's files. The braces evaluate from left to right: the solver has ended before its report is
// read.
Outcome run_on(const Solver& s, const std::string& input, const std::string& answers) {
  ScratchDir dir;
  dir.write(s.input, input);
  Outcome o{run_solver(s, dir, answers), dir.read(s.report), ""};
  if (dir.exists("VORL1.izo")) o.plot = dir.read("VORL1.izo");
  return o;
}

// The default stands for 6104, the one other error number in the table; a case with a further
// number needs its own label here, or it would be compared with the text for reals.
const char* read_error_text(int number) {
  switch (number) {
    case 6100: return "integer overflow";
    case 6101: return "invalid integer";
    case 6103: return "invalid real";
    default: return "real value out of range";
  }
}

class HostileInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(HostileInput, ends_with_the_read_error_or_reads_like_the_ordinary_input) {
  const InputCase& c = GetParam();
  const Solver& s = *c.solver;
  const std::string example = example_input(s);
  const std::string answers = c.answers ? c.answers : s.answers;
  const Outcome hostile = run_on(s, c.edit(example), answers);
  if (c.number != 0) {
    EXPECT_EQ(hostile.result.status, 1);
    // The description ends in the quote that opens the shown value, for example "invalid integer
    // '". io_error adds CR LF after it, so the comparison drops the last two characters of the
    // head and checks the message up to that quote, leaving open how the value itself is
    // displayed.
    const std::string head =
        io_error(c.number, "READ", s.input, read_error_text(c.number) + std::string(" '"));
    EXPECT_EQ(hostile.result.err.substr(0, head.size() - 2), head.substr(0, head.size() - 2));
    // The quote closes the shown value, and the " (" after the place keeps "column 1" from also
    // matching "column 12".
    EXPECT_NE(hostile.result.err.find(std::string("' ") + c.place + " ("), std::string::npos)
        << hostile.result.err;
    return;
  }
  // The ordinary run takes the example's own answers even when the case brings others, so hostile
  // answers are measured against the plain ones. It must succeed first, or equal outputs would
  // prove nothing.
  const Outcome ordinary = run_on(s, c.equivalent ? c.equivalent(example) : example, s.answers);
  ASSERT_EQ(ordinary.result.status, 0) << ordinary.result.err;
  EXPECT_EQ(hostile.result.status, 0) << hostile.result.err;
  EXPECT_EQ(hostile.result.out, ordinary.result.out);
  EXPECT_EQ(hostile.report, ordinary.report);
  EXPECT_EQ(hostile.plot, ordinary.plot);
}

// Torsion (the square example, "5 4" on its first line, Y "0. 10. 10. 0. 5.").
std::string nul_inside_count(std::string t) { return replace_first(t, "5 4", std::string("5\0 4", 4)); }
// The explicit length 5 keeps the bytes after the NUL, where construction from a plain literal
// would stop. The NUL stands alone between blanks at column 3, so it is a value of its own there.
std::string nul_between_counts(std::string t) { return replace_first(t, "5 4", std::string("5 \0 4", 5)); }
std::string nul_inside_real(std::string t) { return replace_first(t, "0. 10.", std::string("0. 1\0.", 6)); }
std::string long_tail_after_counts(std::string t) {
  return replace_first(t, "5 4", "5 4 " + std::string(kTenMegabytes, 'x'));
}
std::string long_blanks_before_counts(std::string t) { return std::string(kTenMegabytes, ' ') + t; }
// Too long to be a value at all, hence 6101; the 400 digits of the next integer case stay within
// the length bound and give the overflow 6100 instead.
std::string long_integer(std::string t) {
  return replace_first(t, "5 4", std::string(kTenMegabytes, '7') + " 4");
}
std::string long_last_line(std::string t) { return t + std::string(kTenMegabytes, '9'); }
std::string integer_of_400_digits(std::string t) {
  return replace_first(t, "5 4", std::string(400, '1') + " 4");
}
// 399 zeros and the 5 make 400 digits whose value is still 5, so overflow has to depend on the
// value and not on the number of digits.
std::string count_with_399_leading_zeros(std::string t) {
  return replace_first(t, "5 4", std::string(399, '0') + "5 4");
}
// About 3.3E399, beyond the largest double of about 1.8E308.
std::string real_of_400_digits(std::string t) {
  return replace_first(t, "0. 10.", "0. " + std::string(400, '3') + ".");
}
// 1 followed by 400 zeros is 1E400, and E-399 brings it back to 10, the value it replaces.
// Converting the digits before applying the exponent would overflow.
std::string real_of_400_digits_scaled_back(std::string t) {
  return replace_first(t, "0. 10.", "0. 1" + std::string(400, '0') + "E-399");
}
// The first value becomes 1E-400, below the smallest double, and reads as the 0. it replaces; the
// 10. after it is unchanged.
std::string real_of_400_fraction_digits(std::string t) {
  return replace_first(t, "0. 10.", "0." + std::string(399, '0') + "1 10.");
}

// Frame (the cantilever example: "6 1" counts, "0. 0. -500. 1000. 0. 0." loads).
std::string frame_nul_inside_count(std::string t) { return replace_first(t, "6 1", std::string("6\0 1", 4)); }
std::string frame_integer_of_400_digits(std::string t) {
  return replace_first(t, "6 1", "6 " + std::string(400, '9'));
}
// 2147483648 is 2 to the 31, one more than a signed 32-bit count holds. The six loads take their
// zeros from it and the surplus repeats are dropped.
std::string frame_loads_repeated(std::string t) {
  return replace_first(t, "0. 0. -500. 1000. 0. 0.", "2147483648*0.");
}
std::string frame_loads_repeated_400_digits(std::string t) {
  return replace_first(t, "0. 0. -500. 1000. 0. 0.", std::string(400, '9') + "*0.");
}
// A repeat count without a value gives null values, which leave the variables as they are. The
// case expects the results of six zero loads, so it relies on the loads being zero before the
// read.
std::string frame_loads_null(std::string t) {
  return replace_first(t, "0. 0. -500. 1000. 0. 0.", "2147483648*");
}
// The ordinary counterpart of the three repeated-load edits above, not a hostile input itself.
std::string frame_zero_loads(std::string t) {
  return replace_first(t, "0. 0. -500. 1000. 0. 0.", "0. 0. 0. 0. 0. 0.");
}
std::string frame_long_tail_after_loads(std::string t) {
  return replace_first(t, "0. 0. -500. 1000. 0. 0.",
                       "0. 0. -500. 1000. 0. 0. " + std::string(kTenMegabytes, '#'));
}

// Entries that stop after the error number leave the equivalent and the place null, which suits
// runs that go through. Places count from 1 in the edited text, so an edit that shifts the value
// at fault changes its place too.
std::vector<InputCase> cases() {
  std::vector<InputCase> v;
  for (const Solver* s : {&kTorsion, &kTorsionReport}) {
    const std::string n = s->name;
    v.push_back({"nul_inside_a_count", s, nul_inside_count, nullptr, 6101, nullptr, "at line 1, column 1"});
    v.push_back(
        {"nul_between_two_counts", s, nul_between_counts, nullptr, 6101, nullptr, "at line 1, column 3"});
    v.push_back({"nul_inside_a_real", s, nul_inside_real, nullptr, 6103, nullptr, "at line 2, column 4"});
    v.push_back({"ten_megabytes_after_the_counts_are_skipped", s, long_tail_after_counts, nullptr, 0});
    v.push_back({"ten_megabytes_of_blanks_before_the_counts", s, long_blanks_before_counts, nullptr, 0});
    v.push_back({"integer_of_ten_megabytes_is_beyond_the_value_length", s, long_integer, nullptr, 6101,
                 nullptr, "at line 1, column 1"});
    v.push_back({"ten_megabyte_last_line_without_line_end_is_never_read", s, long_last_line, nullptr, 0});
    v.push_back(
        {"integer_of_400_digits", s, integer_of_400_digits, nullptr, 6100, nullptr, "at line 1, column 1"});
    v.push_back({"count_after_399_leading_zeros", s, count_with_399_leading_zeros, nullptr, 0});
    v.push_back({"real_of_400_digits", s, real_of_400_digits, nullptr, 6104, nullptr, "at line 2, column 4"});
    v.push_back(
        {"real_of_400_digits_scaled_back_by_its_exponent", s, real_of_400_digits_scaled_back, nullptr, 0});
    v.push_back({"real_of_400_fraction_digits_reads_as_zero", s, real_of_400_fraction_digits, nullptr, 0});
    // The first answer line supplies both fives of "5 5", and the null on the second line has to
    // act like the example's 0.
    v.push_back({"answers_repeated_2147483648_times", s, [](std::string t) { return t; },
                 "2147483648*5\n2147483648*\n", 0});
    // 4294967297 cut to 32 bits would be 1, giving a single 5 and taking the second number from
    // the next line; the run matches "5 5" only if the count is not wrapped.
    v.push_back({"answer_repeated_2_to_the_32_plus_1_times", s, [](std::string t) { return t; },
                 "4294967297*5\n0\n", 0});
  }
  v.push_back(
      {"nul_inside_a_count", &kFrame, frame_nul_inside_count, nullptr, 6101, nullptr, "at line 2, column 1"});
  v.push_back({"integer_of_400_digits", &kFrame, frame_integer_of_400_digits, nullptr, 6100, nullptr,
               "at line 2, column 3"});
  v.push_back(
      {"loads_repeated_2147483648_times", &kFrame, frame_loads_repeated, nullptr, 0, frame_zero_loads});
  v.push_back({"loads_repeated_by_a_count_of_400_digits", &kFrame, frame_loads_repeated_400_digits, nullptr,
               0, frame_zero_loads});
  v.push_back(
      {"null_loads_repeated_2147483648_times", &kFrame, frame_loads_null, nullptr, 0, frame_zero_loads});
  v.push_back(
      {"ten_megabytes_after_the_loads_are_skipped", &kFrame, frame_long_tail_after_loads, nullptr, 0});
  v.push_back({"answer_repeated_2147483648_times", &kFrame, [](std::string t) { return t; }, "2147483648*5\n",
               0, nullptr});
  return v;
}

// The solver's name comes first because the solvers share case names such as nul_inside_a_count,
// and test names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Solvers, HostileInput, ::testing::ValuesIn(cases()), [](const auto& info) {
  return std::string(info.param.solver->name) + "_" + info.param.name;
});

// The title line of the frame input is read as 80 characters: a line of ten
// megabytes gives its first 80 and the run goes on from the next line.
TEST(FrameTitle, ten_megabyte_title_keeps_its_first_80_characters) {
  std::string input = example_input(kFrame);
  input.replace(0, input.find('\r'), std::string(kTenMegabytes, 'T'));
  const Outcome o = run_on(kFrame, input, kFrame.answers);
  EXPECT_EQ(o.result.status, 0) << o.result.err;
  // 10 blanks, 80 title characters and CR LF make the 92 bytes; a title cut later than its 80th
  // character would put a T where the CR is expected.
  EXPECT_EQ(o.report.substr(0, 92), std::string(10, ' ') + std::string(80, 'T') + "\r\n");
}

}  // namespace
}  // namespace hostile
