// The math functions of the solvers, with the errors of the run-time library
// instead of NaNs and infinities. Each one computes with the floating-point
// traps held (a square root that cannot trap with its flags taken back), so
// the library's own arithmetic never raises a fault.
#include <cfloat>
#include <cmath>

#include "recio/held_traps.h"
#include "recio/runtime.h"

namespace recio {
namespace {

// f(args...) with the traps held; the arguments enter the hold and the
// result leaves it only through memory, so no part of the computation
// moves out of it. The double functions compute in SSE registers alone and
// hold that unit; the long double ones compute on the x87 unit and hold both.
template <class Hold, class F, class... Args>
auto held_call(F f, Args... args) {
  Hold held;
  (pin_in_hold(args), ...);
  auto result = f(args...);
  pin_in_hold(result);
  return result;
}

// Beyond pi * 2^52 adjacent doubles lie at least 2 apart, a third of a
// period: the argument no longer fixes an angle and no digit of the cosine
// is significant.
constexpr double kCosineTotalLoss = 3.14159265358979323846 * 4503599627370496.0;

[[noreturn]] void fault(MathFunc f, MathErrorKind k) { throw MathFault{f, k}; }

}  // namespace

double checked_sqrt(double x) {
  if (x < 0) fault(MathFunc::sqrt, MathErrorKind::domain);
  return held_call<HeldSseTraps>([](double v) { return std::sqrt(v); }, x);
}

// The square root of a number neither negative nor a NaN raises at most the
// inexact and denormal-operand flags. While those two are masked (always, in
// these programs) it needs no hold of the traps, which is slow on the x87
// unit: only the flags it raises are taken back.
long double checked_sqrt(long double x) {
  if (x < 0) fault(MathFunc::sqrt, MathErrorKind::domain);
  constexpr unsigned short kInexactAndDenormal = 0x20 | 0x02;
  if (!std::isnan(x) && KeptX87Flags::masked(kInexactAndDenormal))
    return held_call<KeptX87Flags>([](long double v) { return std::sqrt(v); }, x);
  return held_call<HeldTraps>([](long double v) { return std::sqrt(v); }, x);
}

// A negative base needs an integral exponent; zero to a negative power is the
// singularity; a result beyond the double range is an overflow.
long double checked_pow(long double base, long double exponent) {
  if (base < 0 && std::isfinite(exponent) && std::trunc(exponent) != exponent)
    fault(MathFunc::pow, MathErrorKind::domain);
  if (base == 0 && exponent < 0) fault(MathFunc::pow, MathErrorKind::sing);
  const long double result =
      held_call<HeldTraps>([](long double b, long double e) { return std::pow(b, e); }, base, exponent);
  if (std::isinf(result) && std::isfinite(base) && std::isfinite(exponent))
    fault(MathFunc::pow, MathErrorKind::overflow);
  if (std::fabs(result) > DBL_MAX && std::isfinite(result)) fault(MathFunc::pow, MathErrorKind::overflow);
  return result;
}

double checked_cos(double x) {
  if (std::isinf(x)) fault(MathFunc::cos, MathErrorKind::domain);
  if (std::fabs(x) > kCosineTotalLoss) fault(MathFunc::cos, MathErrorKind::tloss);
  return held_call<HeldSseTraps>([](double v) { return std::cos(v); }, x);
}

}  // namespace recio
