// Free-format input: scanning values from the lines of a unit and handing
// them, classified and converted, to the variables of a read statement.
#include "recio/listin.h"

#include <algorithm>
#include <cstring>

#include "recio/input_cursor.h"
#include "recio/list_values.h"
#include "recio/vector_room.h"

namespace recio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

}  // namespace

std::ptrdiff_t MemoryLines::read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

Vars& Vars::add(std::span<float> values) {
  make_room(v_, values.size());
  for (float& v : values) v_.emplace_back(v);
  return *this;
}
Vars& Vars::add(std::span<std::int32_t> values) {
  make_room(v_, values.size());
  for (std::int32_t& v : values) v_.emplace_back(v);
  return *this;
}
Vars& Vars::add(std::span<std::int16_t> values) {
  make_room(v_, values.size());
  for (std::int16_t& v : values) v_.emplace_back(v);
  return *this;
}

ListReader::ListReader(LineSource& source, bool console)
    : cursor_(std::make_unique<InputCursor>(source, console)) {}

ListReader::~ListReader() = default;

int ListReader::os_error() const { return cursor_->os_error(); }

// After a statement the next one starts on a new line (an error ends the run).
ReadStatus ListReader::read(std::span<const Var> vars) {
  fault_ = ReadFault{};
  fault_.count = vars.size();
  const ReadStatus status = run_statement(vars);
  if (status == ReadStatus::ok) cursor_->skip_line();
  return status;
}

bool ListReader::read_record(std::string& record, bool& read_refused) {
  record.clear();
  read_refused = false;
  fault_ = ReadFault{};
  fault_.line = cursor_->line();
  fault_.column = cursor_->column();
  for (;;) {
    const int c = cursor_->peek();
    if (c == InputCursor::kRefused) {
      read_refused = true;
      return false;
    }
    if (c == InputCursor::kEnd) return !record.empty();
    if (c == InputCursor::kLineEnd || record.size() == kMaxValueLength) break;
    record += static_cast<char>(c);
    cursor_->advance();
  }
  cursor_->skip_line();
  return true;
}

// Separators: blanks and line ends between values; one comma with blanks
// around it is one separator, a further comma (or one before the first
// value) gives a null value; a slash ends the statement.
ReadStatus ListReader::run_statement(std::span<const Var> vars) {
  if (vars.empty()) {
    const int c = cursor_->peek();
    if (c == InputCursor::kRefused) return fail(ReadStatus::read_refused, {}, cursor_->column());
    if (c == InputCursor::kEnd) return fail(ReadStatus::end_of_file, {}, cursor_->column());
    return ReadStatus::ok;
  }
  bool after_comma = true;
  std::size_t& next = fault_.needed;
  while (next < vars.size()) {
    fault_.kind = vars[next].kind();
    int c = 0;
    if (const ReadStatus st = next_nonblank(c); st != ReadStatus::ok) return st;
    if (c == ',') {
      cursor_->advance();
      if (after_comma) ++next;
      after_comma = true;
      continue;
    }
    if (c == '/') {
      cursor_->advance();
      return ReadStatus::ok;
    }
    const bool ok_length = scan_value();
    if (!ok_length) {
      const ReadStatus invalid =
          fault_.kind == Var::Kind::r32 ? ReadStatus::invalid_real : ReadStatus::invalid_integer;
      return fail(invalid, value_, value_column_, true);
    }
    const ListValue value = classify_value(value_);
    if (value.status != ReadStatus::ok) return fail(value.status, value_, value_column_);
    const long body_column = value_column_ + static_cast<long>(value.body.data() - value_.data());
    after_comma = false;
    for (std::uint64_t k = 0; k < value.count && next < vars.size(); ++k, ++next) {
      if (value.null) continue;
      fault_.kind = vars[next].kind();
      if (const ReadStatus st = store_value(value.body, vars[next]); st != ReadStatus::ok)
        return fail(st, value.body, body_column);
    }
  }
  return ReadStatus::ok;
}

// Skips blanks and line ends up to the next character of a value or separator.
ReadStatus ListReader::next_nonblank(int& c) {
  for (;;) {
    cursor_->skip_blanks();
    c = cursor_->peek();
    if (c == InputCursor::kEnd) return fail(ReadStatus::end_of_file, {}, cursor_->column());
    if (c == InputCursor::kRefused) return fail(ReadStatus::read_refused, {}, cursor_->column());
    if (c != InputCursor::kLineEnd && !is_blank(static_cast<char>(c))) return ReadStatus::ok;
    cursor_->advance();
  }
}

// The characters of one value, up to a separator, a line end or the end of
// the input; false when it is longer than kMaxValueLength (its first
// characters are kept).
bool ListReader::scan_value() {
  value_.clear();
  value_column_ = cursor_->column();
  for (;;) {
    value_.append(cursor_->take_while(ends_value, kMaxValueLength - value_.size()));
    const int c = cursor_->peek();
    if (c < 0 || c == InputCursor::kLineEnd || ends_value(static_cast<char>(c))) return true;
    if (value_.size() == kMaxValueLength) return false;
    value_ += static_cast<char>(c);
    cursor_->advance();
  }
}

ReadStatus ListReader::fail(ReadStatus status, std::string_view text, long column, bool too_long) {
  fault_.line = cursor_->line();
  fault_.column = column;
  fault_.text.assign(text);
  fault_.too_long = too_long;
  return status;
}

}  // namespace recio
