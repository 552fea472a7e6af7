/*
 * Splits a report into records once, at construction, then reads numbers out of them by column.
 * Both number readers go the same way: at() finds the line or refuses, report_field cuts and trims
 * the field, and reads_whole converts it. What cannot be read ends in fail(), which throws
 * Refusal.
 */
#include "companion/io/report_lines.h"

#include <charconv>
#include <limits>

#include "companion/error.h"

namespace companion {
namespace {

// A line end closes a record and opens none: "a\r\n\nb\n" gives "a", "" and "b", and empty bytes
// give no records.
std::vector<std::string> split_records(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string columns(std::size_t first, std::size_t width) {
  return std::to_string(first) + "-" + std::to_string(first + width - 1);
}

template <class Number>
bool reads_whole(std::string_view field, Number& value) {
  // from_chars stops at the first character it cannot use, so the end is compared too: "12.5" read
  // as an int stops at the point and is refused.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return !field.empty() && error == std::errc() && end == field.data() + field.size();
}

}  // namespace

ReportLines::ReportLines(std::string_view bytes, std::string name)
    : lines_(split_records(bytes)), name_(std::move(name)) {}

const std::string& ReportLines::at(std::size_t index, const std::string& what) const {
  if (!has(index)) fail(index, "the report ends before " + what);
  return lines_[index];
}

std::vector<std::string> ReportLines::slice(std::size_t from, std::size_t to) const {
  // With 10 lines, 12..15 becomes 10..10; cutting `to` first also makes a reversed range empty.
  to = std::min(to, lines_.size());
  from = std::min(from, to);
  return {lines_.begin() + static_cast<std::ptrdiff_t>(from),
          lines_.begin() + static_cast<std::ptrdiff_t>(to)};
}

void ReportLines::fail(std::size_t index, const std::string& message) const {
  throw Refusal(name_ + " line " + std::to_string(index + 1) + ": " + message);
}

int ReportLines::integer(std::size_t index, std::size_t first, std::size_t width,
                         const std::string& what) const {
  int value = 0;
  if (!reads_whole(report_field(at(index, what), first, width), value))
    fail(index, "no " + what + " in columns " + columns(first, width));
  return value;
}

double ReportLines::real(std::size_t index, std::size_t first, std::size_t width, const std::string& what,
                         bool asterisks_allowed) const {
  const std::string_view f = report_field(at(index, what), first, width);
  // The search finds nothing in an empty field either, so without the empty test a blank field
  // would pass for asterisks.
  if (asterisks_allowed && !f.empty() && f.find_first_not_of('*') == std::string_view::npos)
    return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  if (!reads_whole(f, value)) fail(index, "no " + what + " in columns " + columns(first, width));
  return value;
}

std::string_view report_field(const std::string& line, std::size_t first, std::size_t width) {
  // Tested before substr, which throws when it starts beyond the line's end.
  if (first - 1 >= line.size()) return {};
  std::string_view f = std::string_view(line).substr(first - 1, width);
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

std::vector<std::string> heading_records(const recio::Format& format) {
  return recio::format_records(format, {});
}

}  // namespace companion
