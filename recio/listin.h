// The free-format (list-directed) reader, split by stage: scanning one value's
// characters, classifying it (null, repeat, slash, value), converting it.
#pragma once
#include <cstdint>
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
  Vars& add(Var v) { v_.push_back(v); return *this; }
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

// The lines of one input unit, with its read position.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line's data (without LF; the caller drops what follows a CR),
  // false at the end of the input. read_refused set when the system refuses.
  virtual bool next_line(std::string& line, bool& read_refused) = 0;
};

// A LineSource over bytes held in memory (a file's contents, a test string).
// Ctrl-Z and NUL bytes at the very end are ignored.
class MemoryLines : public LineSource {
 public:
  explicit MemoryLines(std::string bytes);
  bool next_line(std::string& line, bool& read_refused) override;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Executes read statements on one source, keeping the position between them.
class ListReader {
 public:
  explicit ListReader(LineSource& source) : source_(source) {}
  // Fills vars in order by the rules of free-format input; the rest of the
  // last line is skipped. Variables not reached keep their values. A
  // statement without variables skips one line.
  ReadStatus read(std::span<const Var> vars);
  // For (20A4): the rest of the current line if a statement stopped inside
  // one is never used; this takes the next whole line. False at end of input.
  bool read_record(std::string& record, bool& read_refused);

 private:
  ReadStatus run_statement(std::span<const Var> vars);
  ReadStatus fetch_line();
  ReadStatus next_nonblank(char& c);
  std::string_view scan_value();

  LineSource& source_;
  std::string line_;
  std::size_t pos_ = 0;
  bool have_line_ = false;
};

}  // namespace recio
