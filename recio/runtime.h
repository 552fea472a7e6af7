// Units, the console, the normal end and the run-time errors of a solver run.
//
// A whole program run is a function over a working directory and console
// streams: run_program() executes the program's body on a Runtime and returns
// its exit status, so tests and fuzz targets run a job in-process; main() is
// the thin layer that passes the real directory and standard streams.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "recio/console_streams.h"
#include "recio/cp866.h"
#include "recio/format.h"
#include "recio/listin.h"

namespace recio {

// The console unit '*'.
inline constexpr int CON = 0;

// Ends a run; thrown by stop_program() and by the error routines after every
// unit has been closed. Only run_program() catches it.
struct RunEnd {
  int status;
};

// Where the end of a run goes. A run inside a caller (tests, benchmarks,
// fuzz targets) throws RunEnd back to run_program(). A run that is the whole
// process ends it with the run's status as soon as every unit is closed and
// the console written: unwinding the body first would change nothing that
// can be seen and costs more than the rest of the end.
enum class RunEndMode { throw_to_caller, end_process };

// A floating-point fault (raised from the trap handler while run_program's
// body runs, or thrown by code that detects one itself).
enum class FpKind { invalid = 1, divide_by_zero = 3, overflow = 4 };  // M6101, M6103, M6104
struct FpFault {
  FpKind kind;
};

// A math function error: M6201 domain, M6202 singularity, M6203 overflow,
// M6205 total loss of significance; exit status 1.
enum class MathFunc { sqrt, pow, cos };
enum class MathErrorKind { domain = 1, sing = 2, overflow = 3, tloss = 5 };
struct MathFault {
  MathFunc func;
  MathErrorKind kind;
};

enum class IoStatement { read, write, open };

// An item of free-format console output: a string (UTF-8 in the source) or a
// 32-bit integer.
using ListItem = std::variant<std::string_view, std::int32_t>;

class Runtime {
 public:
  Runtime(std::filesystem::path dir, Console console);
  ~Runtime();  // closes every unit (pending output written)
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Connects a unit number to a file of the run's directory by the opening
  // rules: an existing file is kept untouched until its first record, a
  // missing one is created empty. Refusal stops the run with the OPEN error.
  void open_unit(int unit, std::string name);

  // One formatted output statement on a file unit or on CON.
  void write_formatted(int unit, const Format& format, std::span<const Item> items = {});
  // The same statement on a file unit with its records formatted beforehand
  // (by format_records), for a list written more than once.
  void write_records(int unit, std::span<const std::string> records);
  // One formatted input statement of A fields, e.g. (20A4), on a file unit;
  // what names the line read, for the end-of-file message.
  void read_formatted(int unit, const Format& format, std::span<Cell> cells, std::string_view what = {});

  // One free-format read statement on a file unit or on CON; what names the
  // values read ("the node count NNODE"), for the messages of its errors.
  void read_list(int unit, std::span<const Var> vars, std::string_view what = {});
  // One free-format output statement on the console.
  void write_list(std::initializer_list<ListItem> items);

  // The normal end: "Stop - Program terminated.", every unit closed, status 0.
  // Pending file output is written first, so a refused write still ends the
  // run with its WRITE error instead.
  [[noreturn]] void stop_program();
  // Input/output run-time error with its F-number on the named unit.
  [[noreturn]] void io_error(int number, IoStatement statement, int unit);
  [[noreturn]] void fp_error(FpKind kind);
  [[noreturn]] void math_error(MathFunc func, MathErrorKind kind);
  // The system refused memory (std::bad_alloc anywhere in the body).
  [[noreturn]] void memory_error();
  // A refusal of input that the program cannot process (a capacity, a node
  // number out of range): every unit closed, the message (UTF-8) on standard
  // error between line ends like a run-time error, status 1.
  [[noreturn]] void reject(std::string_view message);

  const std::filesystem::path& dir() const { return dir_; }
  void set_end_mode(RunEndMode mode) { end_mode_ = mode; }

  // The state of a file unit and of the console, defined inside the library.
  struct Unit;
  struct ConsoleState;

 private:
  void close_all();
  Unit& file_unit(int unit);
  ListReader& reader_of(int unit);
  [[noreturn]] void fail(int number, IoStatement statement, const std::string& name,
                         const std::string& description);
  [[noreturn]] void read_error(ReadStatus status, int unit, std::string_view what);
  void refuse_a_second_opening(int fd, const std::string& name);
  void flush_console();
  [[noreturn]] void end_with_message(const std::string& message, int status);
  [[noreturn]] void end_run(int status);
  std::filesystem::path dir_;
  Console console_;
  std::map<int, std::unique_ptr<Unit>> units_;
  std::unique_ptr<ConsoleState> con_;
  RunEndMode end_mode_ = RunEndMode::throw_to_caller;
};

// Runs a program body on a runtime with floating-point traps enabled (division
// by zero, overflow, invalid) and returns the exit status: 0 after
// stop_program(), 1 after an input/output or math-function error, a
// rejection or an allocation refused, 128 + n after floating-point fault M61n. A body that returns
// without stopping is a programming error (std::logic_error).
int run_program(Runtime& runtime, const std::function<void(Runtime&)>& body);

// The process layer: runs body in the current directory on the standard
// streams with the console character set of the locale.
int process_main(const std::function<void(Runtime&)>& body);

// What a solver says about itself on its command line.
struct ProgramInfo {
  std::string_view name;   // "torsion"
  std::string_view input;  // its fixed input file, "VORLP1.DAT"
  std::string_view usage;  // the text of --help, lines ended by LF
};

// A solver's main: it takes no arguments. --help alone prints the usage text
// (status 0), any other argument a one-line refusal on standard error
// (status 1); in both cases no file is opened. Without arguments, as above.
int process_main(int argc, char** argv, const ProgramInfo& info, const std::function<void(Runtime&)>& body);

// Checked math functions; they throw MathFault as the run-time library would.
// sqrt: a negative argument is a domain error (-0 is not).
// pow: a negative base with a non-integral exponent is a domain error, zero
// to a negative power the singularity, a result beyond the double range an
// overflow; underflow gives 0 or a denormal.
// cos: an infinite argument is a domain error; beyond pi * 2^52 (where
// adjacent doubles lie 2 or more apart) no digit of the result is
// significant, a total loss of significance.
double checked_sqrt(double x);
long double checked_sqrt(long double x);
long double checked_pow(long double base, long double exponent);
double checked_cos(double x);

}  // namespace recio
