// A solver's report read back by its fixed columns: the records as written
// (CP866 bytes, lines ended by CR LF or LF), a field by its columns, a number
// from a field. Messages name the report and the line ("VORLP1.RES line 18:
// no solver indicator in columns 2-6"). Lines are indexed from 0 here and
// numbered from 1 in messages.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "recio/format.h"

namespace companion {

class ReportLines {
 public:
  ReportLines(std::string_view bytes, std::string name);

  std::size_t size() const { return lines_.size(); }
  bool has(std::size_t index) const { return index < lines_.size(); }
  const std::string& line(std::size_t index) const { return lines_[index]; }
  const std::string& name() const { return name_; }
  // The line, which should hold `what`; the report ends before it when there is none.
  const std::string& at(std::size_t index, const std::string& what) const;
  // Lines from..to-1, as far as the report goes.
  std::vector<std::string> slice(std::size_t from, std::size_t to) const;

  // "NAME line N: message" for the line at index.
  [[noreturn]] void fail(std::size_t index, const std::string& message) const;

  // The whole number or the decimal number in columns first..first+width-1
  // of the line (counted from 1), blanks around it allowed; refused with
  // "no WHAT in columns A-B" otherwise. A real field of asterisks (a value
  // too large for its field) gives NaN where `asterisks_allowed`.
  int integer(std::size_t index, std::size_t first, std::size_t width, const std::string& what) const;
  double real(std::size_t index, std::size_t first, std::size_t width, const std::string& what,
              bool asterisks_allowed = false) const;

 private:
  std::vector<std::string> lines_;
  std::string name_;
};

// The field in columns first..first+width-1 (counted from 1), the blanks
// around it trimmed; empty beyond the line's end.
std::string_view report_field(const std::string& line, std::size_t first, std::size_t width);

// The records that a format without values writes (a heading, a separator).
std::vector<std::string> heading_records(const recio::Format& format);

}  // namespace companion
