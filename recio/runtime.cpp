// The statements of a run on its units, its normal end and its run-time
// errors.
#include "recio/runtime.h"

#include <fenv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

#include "recio/console.h"
#include "recio/file_unit.h"
#include "recio/fp_flags.h"
#include "recio/read_messages.h"

namespace recio {
namespace {

const char* statement_name(IoStatement s) {
  switch (s) {
    case IoStatement::read: return "READ";
    case IoStatement::write: return "WRITE";
    case IoStatement::open: return "OPEN";
  }
  return "";
}

const char* io_error_text(int number) {
  switch (number) {
    case 6100: return "integer overflow";
    case 6101: return "invalid integer";
    case 6103: return "invalid real";
    case 6104: return "real value out of range";
    case 6412: return "invalid file name";
    case 6414: return "access denied";
    case 6417: return "too many open files";
    case 6421: return "write refused";
    case 6422: return "disk full";
    case 6500: return "file read error";
    case 6501: return "end of file encountered";
    case 6502: return "zero repetition factor";
    case 6503: return "multiple repeat field";
    case 6504: return "invalid number in input";
  }
  return "input/output error";
}

int read_error_number(ReadStatus status) {
  switch (status) {
    case ReadStatus::ok: break;
    case ReadStatus::end_of_file: return 6501;
    case ReadStatus::read_refused: return 6500;
    case ReadStatus::invalid_integer: return 6101;
    case ReadStatus::integer_overflow: return 6100;
    case ReadStatus::invalid_real: return 6103;
    case ReadStatus::real_out_of_range: return 6104;
    case ReadStatus::zero_repeat: return 6502;
    case ReadStatus::second_star: return 6503;
    case ReadStatus::quoted_value: return 6504;
  }
  throw std::logic_error("read_error_number: not an error");
}

const char* fp_kind_text(FpKind kind) {
  switch (kind) {
    case FpKind::invalid: return "invalid";
    case FpKind::divide_by_zero: return "divide by 0";
    case FpKind::overflow: return "overflow";
  }
  return "";
}

const char* math_func_name(MathFunc f) {
  switch (f) {
    case MathFunc::sqrt: return "sqrt";
    case MathFunc::pow: return "pow";
    case MathFunc::cos: return "cos";
  }
  return "";
}

const char* math_kind_text(MathErrorKind k) {
  switch (k) {
    case MathErrorKind::domain: return "DOMAIN";
    case MathErrorKind::sing: return "SING";
    case MathErrorKind::overflow: return "OVERFLOW";
    case MathErrorKind::tloss: return "TLOSS";
  }
  return "";
}

// The short description with the system's reason, when it gave one.
std::string with_reason(int number, int os_error) {
  std::string text = io_error_text(number);
  if (os_error != 0) text.append(" (").append(std::strerror(os_error)).append(")");
  return text;
}

std::string two_digits(int n) {
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

class FileSink : public RecordSink {
 public:
  FileSink(Runtime& rt, Runtime::Unit& unit, int number) : rt_(rt), unit_(unit), number_(number) {}
  void record(std::string_view bytes) override {
    if (const int err = unit_.write_record(bytes); err != 0) rt_.io_error(err, IoStatement::write, number_);
  }

 private:
  Runtime& rt_;
  Runtime::Unit& unit_;
  int number_;
};

class ConsoleSink : public RecordSink {
 public:
  explicit ConsoleSink(Runtime::ConsoleState& con) : con_(con) {}
  void record(std::string_view bytes) override { con_.record(bytes); }

 private:
  Runtime::ConsoleState& con_;
};

}  // namespace

Runtime::Runtime(std::filesystem::path dir, Console console)
    : dir_(std::move(dir)), console_(console), con_(std::make_unique<ConsoleState>(console_)) {}

Runtime::~Runtime() { close_all(); }

void Runtime::open_unit(int unit, std::string name) {
  if (unit == CON) throw std::logic_error("open_unit: the console unit is always connected");
  if (const auto it = units_.find(unit); it != units_.end()) {
    if (const int err = it->second->close(); err != 0) io_error(err, IoStatement::write, unit);
    units_.erase(it);
  }
  OpenedFile file;
  if (const int err = open_unit_file(dir_ / name, file); err != 0)
    fail(err, IoStatement::open, name, with_reason(err, file.os_error));
  refuse_a_second_opening(file.fd, name);
  units_.emplace(unit, std::make_unique<Unit>(std::move(name), file));
}

// An output linked to the input (or to another output) would be cut on its
// first record, destroying the other: it is refused while nothing is written.
void Runtime::refuse_a_second_opening(int fd, const std::string& name) {
  for (const auto& [number, other] : units_) {
    if (!same_regular_file(fd, other->fd)) continue;
    ::close(fd);
    fail(6414, IoStatement::open, name,
         std::string(io_error_text(6414)) + ": " + name + " is the same file as " + other->name +
             ", left unchanged");
  }
}

void Runtime::write_formatted(int unit, const Format& format, std::span<const Item> items) {
  raise_pending_fp_fault();
  if (unit == CON) {
    ConsoleSink sink(*con_);
    recio::write_formatted(sink, format, items);
    return;
  }
  FileSink sink(*this, file_unit(unit), unit);
  recio::write_formatted(sink, format, items);
}

void Runtime::write_records(int unit, std::span<const std::string> records) {
  raise_pending_fp_fault();
  FileSink sink(*this, file_unit(unit), unit);
  for (const std::string& record : records) sink.record(record);
}

void Runtime::read_formatted(int unit, const Format& format, std::span<Cell> cells, std::string_view what) {
  raise_pending_fp_fault();
  std::string record;
  bool refused = false;
  if (!reader_of(unit).read_record(record, refused))
    read_error(refused ? ReadStatus::read_refused : ReadStatus::end_of_file, unit, what);
  recio::read_formatted(record, format, cells);
}

void Runtime::read_list(int unit, std::span<const Var> vars, std::string_view what) {
  raise_pending_fp_fault();
  const ReadStatus status = reader_of(unit).read(vars);
  if (status != ReadStatus::ok) read_error(status, unit, what);
}

// The message names the place of the value at fault and the value itself.
void Runtime::read_error(ReadStatus status, int unit, std::string_view what) {
  const int number = read_error_number(status);
  ReadPlace place;
  place.console = unit == CON;
  place.what = what;
  std::string name = "CON";
  if (!place.console) {
    const Unit& u = file_unit(unit);
    name = u.name;
    place.created_empty = u.created;
  }
  place.file_name = name;
  const ListReader& reader = place.console ? con_->reader : file_unit(unit).reader;
  place.os_error = reader.os_error();
  fail(number, IoStatement::read, name,
       read_error_description(status, io_error_text(number), reader.fault(), place, console_.charset));
}

void Runtime::write_list(std::initializer_list<ListItem> items) {
  raise_pending_fp_fault();
  for (const std::string& record : list_records(items)) con_->record(record);
}

// A flush refused at the end is reported like the refused write it stands for.
void Runtime::stop_program() {
  raise_pending_fp_fault();
  for (auto& [number, unit] : units_)
    if (const int err = unit->flush(); err != 0) io_error(err, IoStatement::write, number);
  const bool line_was_open = con_->end_line();
  con_->write("Stop - Program terminated.\r\n");
  close_all();
  if (line_was_open) con_->write("\r\n");
  flush_console();
  end_run(0);
}

void Runtime::io_error(int number, IoStatement statement, int unit) {
  if (unit == CON) fail(number, statement, "CON", with_reason(number, con_->os_error));
  const Unit& u = file_unit(unit);
  if (statement == IoStatement::write && u.read_only)
    fail(number, statement, u.name,
         std::string(io_error_text(number)) + " (the file could only be opened for reading)");
  fail(number, statement, u.name, with_reason(number, statement == IoStatement::write ? u.os_error : 0));
}

void Runtime::fail(int number, IoStatement statement, const std::string& name,
                   const std::string& description) {
  end_with_message("run-time error F" + std::to_string(number) + ": " + statement_name(statement) + "(" +
                       name + ")\r\n- " + description,
                   1);
}

// A console that refuses its output (a closed pipe, a full device) ends the
// run with the WRITE error of CON.
void Runtime::flush_console() {
  if (!con_->flush()) io_error(6421, IoStatement::write, CON);
}

void Runtime::fp_error(FpKind kind) {
  const int n = static_cast<int>(kind);
  end_with_message(
      "run-time error M61" + two_digits(n) + ": MATH\r\n- floating-point error: " + fp_kind_text(kind),
      128 + n);
}

void Runtime::math_error(MathFunc func, MathErrorKind kind) {
  end_with_message("run-time error M62" + two_digits(static_cast<int>(kind)) + ": MATH\r\n- " +
                       math_func_name(func) + ": " + math_kind_text(kind) + " error",
                   1);
}

void Runtime::memory_error() {
  end_with_message("run-time error: out of memory\r\n- the system refused memory to the run", 1);
}

// The refusal goes where the run-time errors go, in the console's character
// set.
void Runtime::reject(std::string_view message) {
  raise_pending_fp_fault();
  close_all();
  con_->end_line();
  con_->flush();
  const std::string cp866 = utf8_to_cp866(message);
  const std::string text = console_.charset == Charset::utf8 ? cp866_to_utf8(cp866) : cp866;
  console_.err << "\r\n" << text << "\r\n";
  console_.err.flush();
  end_run(1);
}

// Every unit is closed and the console line ended before the message, so the
// records written so far are in their files when the run ends.
void Runtime::end_with_message(const std::string& message, int status) {
  close_all();
  con_->end_line();
  con_->flush();
  console_.err << "\r\n" << message << "\r\n";
  console_.err.flush();
  end_run(status);
}

// The traps are off before the process ends: the C library's exit code is
// no place for a floating-point fault.
void Runtime::end_run(int status) {
  if (end_mode_ == RunEndMode::end_process) {
    fedisableexcept(FE_ALL_EXCEPT);
    std::exit(status);
  }
  throw RunEnd{status};
}

// A run that ends its process keeps the closed units: their memory goes back
// with the rest of the process, instead of one mapping at a time.
void Runtime::close_all() {
  for (auto& [number, unit] : units_) unit->close();
  if (end_mode_ == RunEndMode::throw_to_caller) units_.clear();
}

Runtime::Unit& Runtime::file_unit(int unit) {
  const auto it = units_.find(unit);
  if (it == units_.end()) throw std::logic_error("unit " + std::to_string(unit) + " is not connected");
  return *it->second;
}

ListReader& Runtime::reader_of(int unit) {
  if (unit != CON) return file_unit(unit).reader;
  con_->end_line();
  flush_console();
  return con_->reader;
}

}  // namespace recio
