// Free-format input: scanning values from the lines of a unit and handing
// them, classified and converted, to the variables of a read statement.
#include "recio/listin.h"

#include "recio/list_values.h"

namespace recio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

}  // namespace

MemoryLines::MemoryLines(std::string bytes) : bytes_(std::move(bytes)) {
  while (!bytes_.empty() && (bytes_.back() == '\x1a' || bytes_.back() == '\0')) bytes_.pop_back();
}

bool MemoryLines::next_line(std::string& line, bool& read_refused) {
  read_refused = false;
  if (pos_ >= bytes_.size()) return false;
  const std::size_t lf = bytes_.find('\n', pos_);
  const std::size_t end = lf == std::string::npos ? bytes_.size() : lf;
  line.assign(bytes_, pos_, end - pos_);
  pos_ = end + 1;
  return true;
}

Vars& Vars::add(std::span<float> values) {
  for (float& v : values) v_.emplace_back(v);
  return *this;
}
Vars& Vars::add(std::span<std::int32_t> values) {
  for (std::int32_t& v : values) v_.emplace_back(v);
  return *this;
}
Vars& Vars::add(std::span<std::int16_t> values) {
  for (std::int16_t& v : values) v_.emplace_back(v);
  return *this;
}

// Whatever the statement's outcome, the next one starts on a new line.
ReadStatus ListReader::read(std::span<const Var> vars) {
  const ReadStatus status = run_statement(vars);
  have_line_ = false;
  return status;
}

bool ListReader::read_record(std::string& record, bool& read_refused) {
  have_line_ = false;
  return source_.next_line(record, read_refused);
}

// Separators: blanks and line ends between values; one comma with blanks
// around it is one separator, a further comma (or one before the first
// value) gives a null value; a slash ends the statement.
ReadStatus ListReader::run_statement(std::span<const Var> vars) {
  if (vars.empty()) return fetch_line();
  bool after_comma = true;
  std::size_t next = 0;
  while (next < vars.size()) {
    char c = 0;
    if (const ReadStatus st = next_nonblank(c); st != ReadStatus::ok) return st;
    if (c == ',') {
      ++pos_;
      if (after_comma) ++next;
      after_comma = true;
      continue;
    }
    if (c == '/') {
      ++pos_;
      return ReadStatus::ok;
    }
    const ListValue value = classify_value(scan_value());
    if (value.status != ReadStatus::ok) return value.status;
    after_comma = false;
    for (std::uint64_t k = 0; k < value.count && next < vars.size(); ++k, ++next) {
      if (value.null) continue;
      if (const ReadStatus st = store_value(value.body, vars[next]); st != ReadStatus::ok) return st;
    }
  }
  return ReadStatus::ok;
}

// The next line's data: a CR ends it.
ReadStatus ListReader::fetch_line() {
  bool refused = false;
  if (!source_.next_line(line_, refused)) return refused ? ReadStatus::read_refused : ReadStatus::end_of_file;
  if (const std::size_t cr = line_.find('\r'); cr != std::string::npos) line_.resize(cr);
  pos_ = 0;
  have_line_ = true;
  return ReadStatus::ok;
}

// Skips blanks and line ends up to the next character of a value or separator.
ReadStatus ListReader::next_nonblank(char& c) {
  for (;;) {
    if (!have_line_) {
      if (const ReadStatus st = fetch_line(); st != ReadStatus::ok) return st;
    }
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) {
      c = line_[pos_];
      return ReadStatus::ok;
    }
    have_line_ = false;
  }
}

std::string_view ListReader::scan_value() {
  const std::size_t start = pos_;
  while (pos_ < line_.size() && !ends_value(line_[pos_])) ++pos_;
  return std::string_view(line_).substr(start, pos_ - start);
}

}  // namespace recio
