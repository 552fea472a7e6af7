// The run of a body: floating-point traps become the M61 errors, the checked
// math functions the M62 errors, and the caller's floating-point state and
// SIGFPE action come back on every return.
#include <gtest/gtest.h>

#include <fenv.h>
#include <signal.h>

#include <cfloat>
#include <cmath>

#include "tests/recio/run_fixture.h"

namespace recio {
namespace {

// Bodies that fault or call a checked math function go through an InProcessRun, and the tests
// compare the returned status and the text on its error stream. The Faults and MathFunctions
// tables each pair a body or call with the expected outcome, while the TrapState tests watch what
// outlives a run: the process's enabled exceptions and its SIGFPE handler. A body meant to end
// normally has to call stop_program, because one that merely returns makes the run throw
// std::logic_error.
template <typename Real>
void divide_by_zero(Runtime&) {
  // The volatile operands keep the division from being folded at compile time, so it executes
  // inside the run, where the trap is in force.
  volatile Real one = 1, zero = 0;
  // The store matters for long double: an x87 fault stays pending until the next waiting x87
  // instruction, here the store of q.
  [[maybe_unused]] volatile Real q = one / zero;
}

template <typename Real>
void overflow(Runtime&) {
  // The square of the largest finite value exceeds the range of its own type; for double it is
  // about 3.2e616 against 1.8e308.
  volatile Real big = std::numeric_limits<Real>::max();
  [[maybe_unused]] volatile Real p = big * big;
}

template <typename Real>
void invalid(Runtime&) {
  // Zero over zero raises the invalid exception, not divide-by-zero, hence a number of its own in
  // the table.
  volatile Real zero = 0;
  [[maybe_unused]] volatile Real q = zero / zero;
}

// In the rows the status is 128 plus the last digit of the number: M6103 goes with 131.
struct FaultCase {
  const char* name;
  void (*body)(Runtime&);
  int status;
  const char* number;
  const char* kind;
};

// The test runner shows a case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, stop_the_run_with_their_message) {
  const FaultCase& c = GetParam();
  InProcessRun run;
  EXPECT_EQ(run.run(c.body), c.status);
  EXPECT_EQ(run.err(), error_message(std::string("run-time error ") + c.number + ": MATH",
                                     std::string("floating-point error: ") + c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, Faults,
    ::testing::Values(FaultCase{"float_divide", divide_by_zero<float>, 131, "M6103", "divide by 0"},
                      FaultCase{"double_divide", divide_by_zero<double>, 131, "M6103", "divide by 0"},
                      FaultCase{"x87_divide", divide_by_zero<long double>, 131, "M6103", "divide by 0"},
                      FaultCase{"float_overflow", overflow<float>, 132, "M6104", "overflow"},
                      FaultCase{"double_overflow", overflow<double>, 132, "M6104", "overflow"},
                      FaultCase{"x87_overflow", overflow<long double>, 132, "M6104", "overflow"},
                      FaultCase{"float_invalid", invalid<float>, 129, "M6101", "invalid"},
                      FaultCase{"double_invalid", invalid<double>, 129, "M6101", "invalid"},
                      FaultCase{"x87_invalid", invalid<long double>, 129, "M6101", "invalid"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the handler of SIGFPE now with the one saved.
bool same_sigfpe_action(const struct sigaction& saved) {
  // The word struct is required, since a function of the same name hides the type.
  struct sigaction now {};
  sigaction(SIGFPE, nullptr, &now);
  return now.sa_handler == saved.sa_handler;
}

TEST(TrapState, restored_after_normal_end_fault_and_programming_error) {
  struct sigaction before {};
  sigaction(SIGFPE, nullptr, &before);
  // Starting with one trap enabled tells a true restore from a reset to none.
  feenableexcept(FE_DIVBYZERO);
  {
    InProcessRun run;
    EXPECT_EQ(run.run([](Runtime& rt) { rt.stop_program(); }), 0);
    EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
  }
  fedisableexcept(FE_ALL_EXCEPT);
  // A signal is blocked while its handler runs; were it left blocked after one fault, the next
  // would kill the process.
  for (int i = 0; i < 3; ++i) {  // faults in a row: SIGFPE stays deliverable
    InProcessRun run;
    EXPECT_EQ(run.run(overflow<double>), 132);
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_TRUE(same_sigfpe_action(before));
  }
  // Leaving by an exception must restore the state as well.
  InProcessRun run;
  EXPECT_THROW(run.run([](Runtime&) {}), std::logic_error);
  EXPECT_EQ(fegetexcept(), 0);
  EXPECT_TRUE(same_sigfpe_action(before));
  volatile double zero = 0;
  // With the trap disabled again the division yields infinity; were it still enabled, this line
  // would raise SIGFPE.
  EXPECT_TRUE(std::isinf(1.0 / zero));
}

TEST(TrapState, underflow_and_inexact_results_are_no_error) {
  InProcessRun run;
  float result = -1;
  EXPECT_EQ(run.run([&](Runtime& rt) {
    volatile float tiny = 1e-30f;
    volatile float third = 1.0f / 3.0f;
    // 1e-30 squared is 1e-60, below the smallest float subnormal of about 1.4e-45, so the product
    // becomes 0.
    result = tiny * tiny + third * 0;
    rt.stop_program();
  }),
            0);
  EXPECT_EQ(result, 0.0f);
}

TEST(TrapState, fault_unwinds_through_destructors) {
  InProcessRun run;
  bool destroyed = false;
  struct Guard {
    // The flag lives outside the body, since the guard is gone by the time it is checked.
    bool& flag;
    ~Guard() { flag = true; }
  };
  EXPECT_EQ(run.run([&](Runtime& rt) {
    Guard guard{destroyed};
    divide_by_zero<double>(rt);
  }),
            131);
  EXPECT_TRUE(destroyed);
}

TEST(TrapState, reading_and_writing_extreme_values_raises_no_fault) {
  InProcessRun run;
  // The values are a subnormal, the largest float, one too small even for a double and one too
  // large for it.
  run.dir().write("IN.DAT", "1E-45 3.4028234E38 1E-400 1E400\n");
  const int status = run.run([](Runtime& rt) {
    rt.open_unit(5, "IN.DAT");
    rt.open_unit(1, "OUT.RES");
    float a = 0, b = 0, c = 0, d = 0;
    rt.read_list(5, Vars{a, b, c});
    rt.write_formatted(1, Format("(3E12.4)"), Items{a, b, c});
    rt.read_list(5, Vars{d});
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.dir().read("OUT.RES"), "   .1401E-44   .3403E+39   .0000E+00\r\n");
  EXPECT_EQ(run.err(), error_message("run-time error F6501: READ(IN.DAT)",
                                     "end of file encountered after line 1 (still needed: one value)"));
}

struct MathCase {
  const char* name;
  void (*call)();
  const char* message;  // empty: no error
};

// The test runner shows a case by its name.
void PrintTo(const MathCase& c, std::ostream* os) { *os << c.name; }

class MathFunctions : public ::testing::TestWithParam<MathCase> {};

TEST_P(MathFunctions, report_errors_of_the_run_time_library) {
  const MathCase& c = GetParam();
  InProcessRun run;
  // An error leaves the body inside the call, so stop_program is reached only when the call
  // returns.
  const int status = run.run([&](Runtime& rt) {
    c.call();
    rt.stop_program();
  });
  if (std::string(c.message).empty()) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run.err(), "");
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(run.err(), "\r\nrun-time error " + std::string(c.message) + " error\r\n");
  }
}

volatile long double minus_eight = -8, zero_ld = 0;

// The pow limit is that of double although the arguments are long double: 10^309 would fit a long
// double but is an overflow, while 10^308 passes. A result too small, 10^-5000, is quietly 0. For
// cos, 1e15 is accepted and 1e17 is a total loss.
INSTANTIATE_TEST_SUITE_P(
    SqrtPowCos, MathFunctions,
    ::testing::Values(
        MathCase{"sqrt_negative", [] { checked_sqrt(-1.0); }, "M6201: MATH\r\n- sqrt: DOMAIN"},
        MathCase{"sqrt_negative_long", [] { checked_sqrt(-1e-30L); }, "M6201: MATH\r\n- sqrt: DOMAIN"},
        MathCase{"sqrt_minus_zero", [] { EXPECT_EQ(checked_sqrt(-0.0), 0.0); }, ""},
        MathCase{"pow_negative_base_fraction", [] { checked_pow(minus_eight, 1.0L / 3); },
                 "M6201: MATH\r\n- pow: DOMAIN"},
        MathCase{"pow_negative_base_integer", [] { EXPECT_EQ(checked_pow(minus_eight, 3), -512); }, ""},
        MathCase{"pow_zero_negative", [] { checked_pow(zero_ld, -1); }, "M6202: MATH\r\n- pow: SING"},
        MathCase{"pow_zero_zero", [] { EXPECT_EQ(checked_pow(zero_ld, 0), 1); }, ""},
        MathCase{"pow_overflow", [] { checked_pow(10, 400); }, "M6203: MATH\r\n- pow: OVERFLOW"},
        MathCase{"pow_beyond_double", [] { checked_pow(10, 309); }, "M6203: MATH\r\n- pow: OVERFLOW"},
        MathCase{"pow_near_double_max", [] { EXPECT_GT(checked_pow(10, 308), 1e307L); }, ""},
        MathCase{"pow_underflow", [] { EXPECT_EQ(checked_pow(10, -5000), 0); }, ""},
        MathCase{"cos_huge", [] { checked_cos(1e17); }, "M6205: MATH\r\n- cos: TLOSS"},
        MathCase{"cos_infinite", [] { checked_cos(-INFINITY); }, "M6201: MATH\r\n- cos: DOMAIN"},
        MathCase{"cos_large_but_meaningful", [] { EXPECT_LE(std::fabs(checked_cos(1e15)), 1.0); }, ""},
        MathCase{"cos_zero", [] { EXPECT_EQ(checked_cos(0.0), 1.0); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace recio
