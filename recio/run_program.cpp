// The run of a program body: floating-point traps turned into FpFault, the
// normal end and the run-time errors turned into an exit status.
#include <fcntl.h>
#include <fenv.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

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
    struct sigaction action {};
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
  } catch (const std::bad_alloc&) {
    TrapScope::quiet();
    runtime.memory_error();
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

namespace {

// A closed standard descriptor would be taken by the first file the run
// opens, and console text would go into that file: each one is opened on
// /dev/null, so a closed console reads end of file and writes nowhere.
void open_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened > fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

// A refused write is reported as its run-time error, with whole records
// kept, instead of killing the run: a console pipe closed by its reader, a
// file beyond the file-size limit.
void ignore_write_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

// Memory held back from the start of the run and released when an allocation
// is refused, so that ending the run (the exception, the message, closing the
// units) has memory to work with.
constexpr std::size_t kMemoryReserve = 256 * 1024;
void* memory_reserve = nullptr;

void on_memory_refused() {
  std::free(memory_reserve);
  memory_reserve = nullptr;
  throw std::bad_alloc();
}

constexpr char kOutOfMemory[] =
    "\r\nrun-time error: out of memory\r\n- the system refused memory to the run\r\n";

int out_of_memory() {
  [[maybe_unused]] const ssize_t n = ::write(2, kOutOfMemory, sizeof kOutOfMemory - 1);
  return 1;
}

int run_in_current_directory(const std::function<void(Runtime&)>& body) {
  Runtime runtime(std::filesystem::current_path(),
                  Console{std::cin, std::cout, std::cerr, console_charset_from_locale()});
  runtime.set_end_mode(RunEndMode::end_process);
  const int status = run_program(runtime, body);
  std::cout.flush();
  return status;
}

}  // namespace

int process_main(int argc, char** argv, const ProgramInfo& info, const std::function<void(Runtime&)>& body) {
  if (argc <= 1) return process_main(body);
  open_closed_standard_descriptors();
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << info.usage << std::flush;
    return std::cout ? 0 : 1;
  }
  std::cerr << info.name << ": takes no arguments; it reads " << info.input << " from the current directory ("
            << info.name << " --help tells more)\n";
  return 1;
}

int process_main(const std::function<void(Runtime&)>& body) {
  open_closed_standard_descriptors();
  ignore_write_signals();
  memory_reserve = std::malloc(kMemoryReserve);
  if (!memory_reserve) return out_of_memory();
  std::set_new_handler(on_memory_refused);
  try {
    return run_in_current_directory(body);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

}  // namespace recio
