// The free-format (list-directed) reader, split by stage: scanning one value's
// characters, classifying it (null, repeat, slash, value), converting it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace recio {

// One variable of a read statement.
class Var {
 public:
  enum class Kind : std::uint8_t { i16, i32, r32 };
  Var(std::int16_t& v) : kind_(Kind::i16), p_(&v) {}
  Var(std::int32_t& v) : kind_(Kind::i32), p_(&v) {}
  Var(float& v) : kind_(Kind::r32), p_(&v) {}
  Kind kind() const { return kind_; }
  void* target() const { return p_; }

 private:
  Kind kind_;
  void* p_;
};

// A variable list built piecewise (whole arrays, the first n elements of one).
class Vars {
 public:
  Vars() = default;
  Vars(std::initializer_list<Var> vars) : v_(vars) {}
  Vars& add(Var v) {
    v_.push_back(v);
    return *this;
  }
  Vars& add(std::span<float> values);
  Vars& add(std::span<std::int32_t> values);
  Vars& add(std::span<std::int16_t> values);
  operator std::span<const Var>() const { return v_; }

 private:
  std::vector<Var> v_;
};

// How a read statement ended. Everything but ok is a run-time error.
enum class ReadStatus {
  ok,
  end_of_file,        // F6501
  read_refused,       // F6500
  invalid_integer,    // F6101
  integer_overflow,   // F6100
  invalid_real,       // F6103
  real_out_of_range,  // F6104
  zero_repeat,        // F6502
  second_star,        // F6503
  quoted_value,       // F6504
};

// The bytes of one input unit.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Up to size bytes into buffer: their count, 0 at the end of the input, -1
  // when the system refuses the read.
  virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
  // The system's reason of the last refused read (errno), 0 when none.
  virtual int os_error() const { return 0; }
};

// A LineSource over bytes held in memory (a file's contents, a test string).
class MemoryLines : public LineSource {
 public:
  explicit MemoryLines(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// The longest value a read statement takes; a longer one is the invalid
// value error of its variable's type. A record (a title line) keeps as many
// characters; the rest of its line is skipped.
inline constexpr std::size_t kMaxValueLength = 64 * 1024;

// Where and why the last read statement failed.
struct ReadFault {
  long line = 0, column = 0;        // of the value at fault, or where the input ended
  std::string text;                 // the value as typed, at most kMaxValueLength bytes
  bool too_long = false;            // longer than kMaxValueLength
  Var::Kind kind = Var::Kind::i32;  // the type of the variable it was for
  std::size_t needed = 0;           // 0-based index of the variable not filled
  std::size_t count = 0;            // variables of the statement
};

class InputCursor;

// Executes read statements on one source, keeping the position between them.
// Memory stays bounded and time linear whatever the input. At the console
// (console true) a line that starts with Ctrl-Z ends the input, and Ctrl-Z
// or NUL bytes are never end-of-file padding.
class ListReader {
 public:
  explicit ListReader(LineSource& source, bool console = false);
  ~ListReader();
  ListReader(const ListReader&) = delete;
  ListReader& operator=(const ListReader&) = delete;
  // Fills vars in order by the rules of free-format input; the rest of the
  // last line is skipped. Variables not reached keep their values. A
  // statement without variables skips one line.
  ReadStatus read(std::span<const Var> vars);
  // For (20A4): the rest of the current line if a statement stopped inside
  // one is never used; this takes the next whole line (its data before a
  // CR, at most kMaxValueLength bytes). False at end of input.
  bool read_record(std::string& record, bool& read_refused);

  // The place and text of the last error.
  const ReadFault& fault() const { return fault_; }
  int os_error() const;

 private:
  ReadStatus run_statement(std::span<const Var> vars);
  ReadStatus next_nonblank(int& c);
  bool scan_value();
  ReadStatus fail(ReadStatus status, std::string_view text, long column, bool too_long = false);

  std::unique_ptr<InputCursor> cursor_;
  std::string value_;
  long value_column_ = 0;
  ReadFault fault_;
};

}  // namespace recio
