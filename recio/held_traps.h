// Floating-point traps held for a scope: inside it every exception is
// masked and no flag raised there survives; at its end the SSE control and
// status register (masks and flags) and the x87 control word and exception
// flags are exactly as they were at its start.
//
// On x86-64 the hold is a few register moves. The x87 exception flags are
// all clear at the start of nearly every hold; in the rare one where some
// are raised (a build without traps, before a statement checks them), the
// whole environment is saved and restored by the library instead.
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

constexpr unsigned kSseFlags = 0x003f;    // IE DE ZE OE UE PE
constexpr unsigned kSseMasks = 0x1f80;    // their masks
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

}  // namespace x86

class HeldTraps {
 public:
  HeldTraps() : mxcsr_(x86::read_mxcsr()), x87_control_(x86::read_x87_control()) {
    if (x86::read_x87_status() & x86::kX87Pending) {
      full_env_ = true;
      std::feholdexcept(&env_);
      return;
    }
    x86::write_mxcsr((mxcsr_ | x86::kSseMasks) & ~x86::kSseFlags);
    x86::write_x87_control(x87_control_ | x86::kX87Masks);
  }
  HeldTraps(const HeldTraps&) = delete;
  HeldTraps& operator=(const HeldTraps&) = delete;
  // The x87 flags raised inside go before the old control word comes back:
  // a flag pending under an unmasked trap would fault at the next x87
  // instruction.
  ~HeldTraps() {
    if (full_env_) {
      std::fesetenv(&env_);
      return;
    }
    x86::clear_x87_flags();
    x86::write_x87_control(x87_control_);
    x86::write_mxcsr(mxcsr_);
  }

 private:
  unsigned mxcsr_;
  unsigned short x87_control_;
  bool full_env_ = false;
  std::fenv_t env_;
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
#endif

// Makes the compiler take the value as read and written here, so that the
// arithmetic on it stays inside the hold it is pinned in (the compiler does
// not see the floating-point state as a dependency of the arithmetic).
template <class T>
inline void pin_in_hold(T& value) {
  asm volatile("" : "+m"(value)::"memory");
}

}  // namespace recio
