// A hold of the floating-point traps: everything masked and the SSE flags
// clear inside; the SSE register, the x87 control word and the x87 flags
// exactly as before afterwards, whatever was raised inside.
#include "recio/held_traps.h"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

#if RECIO_HELD_TRAPS_X86
using namespace recio::x86;

// MXCSR bits: flags IE 0x01 ZE 0x04 OE 0x08 UE 0x10 PE 0x20; masks IM 0x80
// ZM 0x200 OM 0x400; rounding toward zero 0x6000. x87 control word: masks
// IM 0x01 ZM 0x04 OM 0x08 (0x3f all); rounding toward zero 0x0c00; the
// default word is 0x037f. x87 status word: flags in the same bit positions
// as the MXCSR ones.
constexpr unsigned kSseDefault = 0x1f80;
constexpr unsigned short kX87Default = 0x037f;

enum Raise : unsigned { none = 0, divide = 1, inexact = 2 };

// Raises the flags in the SSE unit (double) or the x87 unit (long double).
void raise_sse(unsigned what) {
  volatile double one = 1.0, zero = 0.0, three = 3.0;
  [[maybe_unused]] volatile double result = 0;
  if (what & divide) result = one / zero;
  if (what & inexact) result = one / three;
}
void raise_x87(unsigned what) {
  volatile long double one = 1.0L, zero = 0.0L, three = 3.0L;
  [[maybe_unused]] volatile long double result = 0;
  if (what & divide) result = one / zero;
  if (what & inexact) result = one / three;
}

enum Unit { both_units, sse_only, x87_flags_only };

struct HoldCase {
  const char* name;
  Unit held;                   // HeldTraps, HeldSseTraps or KeptX87Flags
  unsigned mxcsr;              // before the hold
  unsigned short x87_control;  // before the hold
  unsigned x87_before;         // x87 flags raised before the hold (all masked then)
  unsigned sse_inside;         // raised inside the hold
  unsigned x87_inside;
  unsigned short x87_flags;  // the x87 status flags raised before, inside and after the hold
};

// Inside, the register is (mxcsr | 0x1f80) & ~0x3f (as before when only the
// x87 flags are kept) and the control word has 0x3f set (as before when
// only the SSE unit is held or the x87 flags kept); after, the
// register and the control word are as before. The x87 flags stay those
// raised before the hold, inside and after it.
const HoldCase kHoldCases[] = {
    {"defaults_nothing_raised", both_units, kSseDefault, kX87Default, none, none, none, 0x00},
    {"defaults_divide_inside_dropped", both_units, kSseDefault, kX87Default, none, divide, divide, 0x00},
    // ZM OM IM cleared: 0x1f80 & ~0x680 = 0x1900, 0x037f & ~0x0d = 0x0372
    {"unmasked_traps_divide_inside_no_fault", both_units, 0x1900, 0x0372, none, divide, divide, 0x00},
    // UE PE flags present: 0x1f80 | 0x30
    {"sse_flags_before_kept_inside_dropped", both_units, 0x1fb0, kX87Default, none, divide | inexact, none,
     0x00},
    {"sse_flags_before_with_unmasked_divide", both_units, 0x1db0, 0x0372, none, divide, divide, 0x00},
    // PE (0x20) from 1/3 before; ZE (0x04) from 1/0 inside
    {"x87_flag_before_kept_inside_dropped", both_units, kSseDefault, kX87Default, inexact, none, divide,
     0x20},
    {"x87_flag_before_raised_again_inside", both_units, kSseDefault, kX87Default, inexact, none, inexact,
     0x20},
    {"x87_flag_before_kept_unmasked_traps", both_units, 0x1900, 0x0372, inexact, divide, divide | inexact,
     0x20},
    // ZE and PE before: 0x04 | 0x20
    {"x87_flags_before_kept_sse_inside_dropped", both_units, 0x1fa0, kX87Default, divide | inexact, divide,
     inexact, 0x24},
    // rounding toward zero in both units: 0x1f80 | 0x6000, 0x037f | 0x0c00
    {"rounding_modes_kept", both_units, 0x7f80, 0x0f7f, none, inexact, inexact, 0x00},
    // the SSE unit alone: the x87 control word stays as it was inside
    {"sse_hold_divide_inside_dropped", sse_only, kSseDefault, kX87Default, none, divide, none, 0x00},
    {"sse_hold_unmasked_flags_before_kept", sse_only, 0x1db0, 0x0372, none, divide | inexact, none, 0x00},
    {"sse_hold_leaves_x87_flags", sse_only, kSseDefault, kX87Default, inexact, divide, none, 0x20},
    // the x87 flags alone: both control words stay as they were inside
    {"x87_flags_kept_inexact_inside_dropped", x87_flags_only, 0x1900, 0x0372, none, none, inexact, 0x00},
    {"x87_flags_kept_before_kept", x87_flags_only, kSseDefault, kX87Default, inexact, none, divide, 0x20},
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HeldTrapsTable : public ::testing::TestWithParam<HoldCase> {
 protected:
  void SetUp() override { std::fegetenv(&saved_); }
  void TearDown() override {
    clear_x87_flags();
    std::fesetenv(&saved_);
  }

 private:
  std::fenv_t saved_;
};

TEST_P(HeldTrapsTable, state_inside_masked_and_restored_exactly_after) {
  const HoldCase& c = GetParam();
  write_mxcsr(kSseDefault);
  clear_x87_flags();
  write_x87_control(kX87Default);
  raise_x87(c.x87_before);
  write_x87_control(c.x87_control);
  write_mxcsr(c.mxcsr);

  unsigned mxcsr_inside = 0;
  unsigned short control_inside = 0, status_inside = 0;
  auto inside = [&] {
    mxcsr_inside = read_mxcsr();
    control_inside = read_x87_control();
    status_inside = read_x87_status();
    raise_sse(c.sse_inside);
    raise_x87(c.x87_inside);
  };
  if (c.held == both_units) {
    recio::HeldTraps held;
    inside();
  } else if (c.held == sse_only) {
    recio::HeldSseTraps held;
    inside();
  } else {
    recio::KeptX87Flags kept;
    inside();
  }
  const unsigned mxcsr_after = read_mxcsr();
  const unsigned short control_after = read_x87_control();
  const unsigned short status_after = read_x87_status();

  EXPECT_EQ(mxcsr_inside, c.held == x87_flags_only ? c.mxcsr : (c.mxcsr | 0x1f80u) & ~0x3fu);
  EXPECT_EQ(control_inside, c.held == both_units ? c.x87_control | 0x3f : c.x87_control);
  EXPECT_EQ(status_inside & 0x3f, c.x87_flags);
  EXPECT_EQ(mxcsr_after, c.mxcsr);
  EXPECT_EQ(control_after, c.x87_control);
  EXPECT_EQ(status_after & 0xff, c.x87_flags);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldTrapsTable, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });
#else
TEST(HeldTraps, register_checks_need_x86_64) { GTEST_SKIP() << "the hold's registers are checked on x86-64"; }
#endif

}  // namespace
