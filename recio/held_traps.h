// Floating-point traps held for a scope: inside it every exception is
// masked and the SSE flags are clear; at its end the SSE control and status
// register (masks and flags) and the x87 control word and exception flags
// are exactly as they were at its start, so no flag raised inside survives.
// HeldSseTraps holds the SSE unit alone, for code that does not use the x87
// unit.
//
// On x86-64 the hold is a few register moves. The x87 flags are not cleared
// for the scope (that would need the whole x87 environment to set them back);
// only when the scope raised an x87 flag that was not raised before are they
// set back: cleared when none was raised before (the common case of the
// builds with traps), else through the saved x87 environment.
#pragma once
#include <cfenv>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RECIO_HELD_TRAPS_X86 1
#else
#define RECIO_HELD_TRAPS_X86 0
#endif

namespace recio {

#if RECIO_HELD_TRAPS_X86
namespace x86 {

constexpr unsigned kSseFlags = 0x003f;          // IE DE ZE OE UE PE
constexpr unsigned kSseMasks = 0x1f80;          // their masks
constexpr unsigned short kX87Masks = 0x003f;    // control word: IM DM ZM OM UM PM
constexpr unsigned short kX87Pending = 0x00ff;  // status word: the flags, stack fault, summary

inline unsigned read_mxcsr() {
  unsigned v;
  asm volatile("stmxcsr %0" : "=m"(v)::"memory");
  return v;
}
inline void write_mxcsr(unsigned v) { asm volatile("ldmxcsr %0" ::"m"(v) : "memory"); }
inline unsigned short read_x87_control() {
  unsigned short v;
  asm volatile("fnstcw %0" : "=m"(v)::"memory");
  return v;
}
inline void write_x87_control(unsigned short v) { asm volatile("fldcw %0" ::"m"(v) : "memory"); }
inline unsigned short read_x87_status() {
  unsigned short v;
  asm volatile("fnstsw %0" : "=m"(v)::"memory");
  return v;
}
inline void clear_x87_flags() { asm volatile("fnclex" ::: "memory"); }

// The x87 environment as fnstenv stores it in 64-bit mode: control word,
// status word, tag word, each in the low half of a 32-bit slot, then the
// last instruction's and operand's addresses.
struct X87Env {
  unsigned short control, unused0, status, unused1, rest[10];
};

// Sets the x87 flags, stack fault and summary bits to those of `status`.
inline void set_x87_pending(unsigned short status) {
  if ((status & kX87Pending) == 0) {
    clear_x87_flags();
    return;
  }
  X87Env env;
  asm volatile("fnstenv %0" : "=m"(env)::"memory");
  env.status = static_cast<unsigned short>((env.status & ~kX87Pending) | (status & kX87Pending));
  asm volatile("fldenv %0" ::"m"(env) : "memory");
}

// Takes back the x87 flags raised since `saved` was read, if any.
inline void restore_x87_pending(unsigned short saved) {
  if (read_x87_status() & kX87Pending & ~saved) set_x87_pending(saved);
}

}  // namespace x86

// The SSE unit's part: the hold of code that computes in SSE registers
// only (the double functions, the decimal conversion). It leaves the x87
// unit alone, which that code does not use: changing the x87 trap masks is
// slow on some processors (some 170 ns for the pair, where the rest of a
// hold takes a few), and the builds with traps unmask them.
class HeldSseTraps {
 public:
  HeldSseTraps() : mxcsr_(x86::read_mxcsr()) {
    x86::write_mxcsr((mxcsr_ | x86::kSseMasks) & ~x86::kSseFlags);
  }
  HeldSseTraps(const HeldSseTraps&) = delete;
  HeldSseTraps& operator=(const HeldSseTraps&) = delete;
  ~HeldSseTraps() { x86::write_mxcsr(mxcsr_); }

 private:
  unsigned mxcsr_;
};

// Both units: the hold of code that may compute on the x87 unit (the long
// double functions).
class HeldTraps {
 public:
  HeldTraps() : x87_control_(x86::read_x87_control()), x87_status_(x86::read_x87_status()) {
    x86::write_x87_control(x87_control_ | x86::kX87Masks);
  }
  HeldTraps(const HeldTraps&) = delete;
  HeldTraps& operator=(const HeldTraps&) = delete;
  // The x87 flags come back before the old control word does: a flag raised
  // inside and pending under an unmasked trap would fault at the next x87
  // instruction.
  ~HeldTraps() {
    x86::restore_x87_pending(x87_status_);
    x86::write_x87_control(x87_control_);
  }

 private:
  HeldSseTraps sse_;
  unsigned short x87_control_;
  unsigned short x87_status_;
};

// The x87 flags alone, for one x87 instruction whose only possible
// exceptions are masked: the flags it raises are taken back at the end.
class KeptX87Flags {
 public:
  KeptX87Flags() : x87_status_(x86::read_x87_status()) {}
  KeptX87Flags(const KeptX87Flags&) = delete;
  KeptX87Flags& operator=(const KeptX87Flags&) = delete;
  ~KeptX87Flags() { x86::restore_x87_pending(x87_status_); }

  // Whether all the exceptions of `masks` (control word bits) are masked.
  static bool masked(unsigned short masks) { return (x86::read_x87_control() & masks) == masks; }

 private:
  unsigned short x87_status_;
};
#else
class HeldTraps {
 public:
  HeldTraps() { std::feholdexcept(&env_); }
  HeldTraps(const HeldTraps&) = delete;
  HeldTraps& operator=(const HeldTraps&) = delete;
  ~HeldTraps() { std::fesetenv(&env_); }

 private:
  std::fenv_t env_;
};
using HeldSseTraps = HeldTraps;

class KeptX87Flags : public HeldTraps {
 public:
  static bool masked(unsigned short) { return false; }
};
#endif

// Makes the compiler take the value as read and written here, so that the
// arithmetic on it stays inside the hold it is pinned in (the compiler does
// not see the floating-point state as a dependency of the arithmetic).
template <class T>
inline void pin_in_hold(T& value) {
  asm volatile("" : "+m"(value)::"memory");
}

}  // namespace recio
