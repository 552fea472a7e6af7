// The run of a program body: floating-point traps turned into FpFault, the
// normal end and the run-time errors turned into an exit status.
#include <fenv.h>
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "recio/fp_flags.h"
#include "recio/runtime.h"

// Only g++ unwinds from a trapping instruction; other compilers take the
// flag-check mode, which the build selects for them.
#if !RECIO_FP_FLAG_CHECKS && (defined(__clang__) || !defined(__GNUC__))
#error "floating-point traps need a compiler that unwinds from them: define RECIO_FP_FLAG_CHECKS=1"
#endif

namespace recio {
namespace {

constexpr int kTrappedExceptions = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

#if !RECIO_FP_FLAG_CHECKS
FpKind fp_kind_of(int si_code) {
  switch (si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV: return FpKind::divide_by_zero;
    case FPE_FLTOVF: return FpKind::overflow;
    default: return FpKind::invalid;
  }
}

// Throws out of the signal frame into the faulting code, which is compiled
// with -fnon-call-exceptions so that it can unwind from the trapping
// instruction. SA_NODEFER keeps SIGFPE unblocked after the jump.
void on_sigfpe(int, siginfo_t* info, void*) { throw FpFault{fp_kind_of(info->si_code)}; }
#endif

// Enables the traps for its lifetime and restores the previous floating-point
// environment, trap mask and SIGFPE action on every way out. In the
// flag-check mode (compilers that cannot unwind from a trap) every trap is
// off instead, and SIGFPE keeps its action: nothing may throw from a signal.
class TrapScope {
 public:
  TrapScope() {
    fegetenv(&saved_env_);
    sigaction(SIGFPE, nullptr, &saved_action_);
    quiet();
#if !RECIO_FP_FLAG_CHECKS
    struct sigaction action{};
    action.sa_sigaction = on_sigfpe;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, nullptr);
    feenableexcept(kTrappedExceptions);
#endif
  }
  TrapScope(const TrapScope&) = delete;
  TrapScope& operator=(const TrapScope&) = delete;
  ~TrapScope() { restore(); }

  // Traps off and flags cleared, for the code that reports a fault.
  static void quiet() {
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
  }

 private:
  // The saved environment holds the trap mask as well as the flags.
  void restore() {
    quiet();
    fesetenv(&saved_env_);
    sigaction(SIGFPE, &saved_action_, nullptr);
  }
  fenv_t saved_env_;
  struct sigaction saved_action_;
};

// The body's run up to the point where it ends the run; a fault becomes the
// matching error statement, which ends the run as well.
int run_body(Runtime& runtime, const std::function<void(Runtime&)>& body) {
  try {
    body(runtime);
    raise_pending_fp_fault();  // flag-check mode: a fault after the last statement
  } catch (const FpFault& fault) {
    TrapScope::quiet();
    runtime.fp_error(fault.kind);
  } catch (const MathFault& fault) {
    const std::optional<FpKind> earlier = take_raised_fp_fault();
    TrapScope::quiet();
    if (earlier) runtime.fp_error(*earlier);
    runtime.math_error(fault.func, fault.kind);
  }
  throw std::logic_error("program body returned without stopping the run");
}

}  // namespace

// Several raised flags: a division by zero or an overflow is taken to come
// first, since an invalid operation mostly follows from their results.
std::optional<FpKind> take_raised_fp_fault() {
#if RECIO_FP_FLAG_CHECKS
  const int raised = fetestexcept(kTrappedExceptions);
  feclearexcept(FE_ALL_EXCEPT);
  if (raised & FE_DIVBYZERO) return FpKind::divide_by_zero;
  if (raised & FE_OVERFLOW) return FpKind::overflow;
  if (raised & FE_INVALID) return FpKind::invalid;
#endif
  return std::nullopt;
}

void raise_pending_fp_fault() {
  if (const std::optional<FpKind> kind = take_raised_fp_fault()) throw FpFault{*kind};
}

int run_program(Runtime& runtime, const std::function<void(Runtime&)>& body) {
  TrapScope traps;
  try {
    return run_body(runtime, body);
  } catch (const RunEnd& end) {
    return end.status;
  }
}

int process_main(const std::function<void(Runtime&)>& body) {
  Runtime runtime(std::filesystem::current_path(),
                  Console{std::cin, std::cout, std::cerr, console_charset_from_locale()});
  const int status = run_program(runtime, body);
  std::cout.flush();
  return status;
}

}  // namespace recio
