/*
 * Reads a printed frame report back into numbers by walking it from top to bottom. The bytes are
 * first cut into records; a line index then moves down them, and each block read hands on the line
 * where the next one begins. Headings are compared with what the report's own formats write, so a
 * wrong count or a lost line shows up at the next heading. The order of the steps is the layout of
 * the report, and NEQ, NROD and MM must be read before the blocks whose length they set.
 */
#include "frame-model/solved_report.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "frame/report_formats.h"
#include "recio/format.h"

namespace frame_model {
namespace {

// Empty records are kept, since the layout counts them. A final line end adds no extra record, and
// a last record without one is still taken: "a\r\n\r\nb" gives "a", "", "b".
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

// The records a heading format writes (text and its empty lines).
std::vector<std::string> heading(const recio::Format& format) { return recio::format_records(format, {}); }

class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Line indexes count from 0 in the code and from 1 in the message.
  [[noreturn]] void fail(std::size_t line, const std::string& what) const {
    throw std::runtime_error("report line " + std::to_string(line + 1) + ": " + what);
  }
  const std::string& at(std::size_t line, const char* what) const {
    if (line >= lines_.size()) fail(line, std::string("the report ends before ") + what);
    return lines_[line];
  }
  bool has(std::size_t line) const { return line < lines_.size(); }
  std::size_t size() const { return lines_.size(); }

  // The field in columns first..first+width-1 (1-based), blanks allowed.
  std::string_view field(std::size_t line, int first, int width, const char* what) const {
    // A record that stops before the field gives an empty view, one that stops inside it a shorter
    // view. The view points into lines_.
    const std::string& s = at(line, what);
    const std::size_t begin = static_cast<std::size_t>(first - 1);
    if (begin >= s.size()) return {};
    return std::string_view(s).substr(begin, static_cast<std::size_t>(width));
  }

  int integer(std::size_t line, int first, int width, const char* what) const {
    std::string_view f = trim(field(line, first, width, what));
    int v = 0;
    // from_chars takes no leading blanks, hence the trim. The whole field must be used up, so "1
    // 2" fails, as does a number too large for int.
    const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (f.empty() || ec != std::errc() || p != f.data() + f.size())
      fail(line, std::string(what) + " in columns " + columns(first, width) + " does not read as an integer");
    return v;
  }

  double real(std::size_t line, int first, int width, const char* what) const {
    // Copied into a string because strtod needs a terminating null; on the record itself it could
    // read on into the next field.
    const std::string f(trim(field(line, first, width, what)));
    char* end = nullptr;
    const double v = f.empty() ? 0.0 : std::strtod(f.c_str(), &end);
    if (f.empty() || end != f.c_str() + f.size())
      fail(line, std::string(what) + " in columns " + columns(first, width) +
                     " does not read as a number (\"" + f + "\")");
    return v;
  }

  // The lines at `line` must be the records of a heading format.
  std::size_t expect(std::size_t line, const recio::Format& format, const char* what) const {
    for (const std::string& record : heading(format)) {
      if (at(line, what) != record) fail(line, std::string("expected ") + what);
      ++line;
    }
    return line;
  }
  // Tests only the first record of a heading and moves nothing, for lines that may or may not be
  // there; past the end it is false.
  bool is(std::size_t line, const recio::Format& format) const {
    const auto records = heading(format);
    return has(line) && lines_[line] == records.front();
  }

  // Lines from..to-1, as far as the report goes.
  std::vector<std::string> slice(std::size_t from, std::size_t to) const {
    // The end is clamped first, then the start to it, so a range past the report gives an empty
    // list instead of a bad iterator.
    to = std::min(to, lines_.size());
    from = std::min(from, to);
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from),
            lines_.begin() + static_cast<std::ptrdiff_t>(to)};
  }

 private:
  static std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }
  static std::string columns(int first, int width) {
    return std::to_string(first) + "-" + std::to_string(first + width - 1);
  }
  std::vector<std::string> lines_;
};

// Division rounded up: 23 values at 10 per line take 3 lines, 0 values take none.
std::size_t lines_of(int values, int per_line) {
  return static_cast<std::size_t>((values + per_line - 1) / per_line);
}

// Ten E12.4 values to a line from `line` on; returns the line after them.
std::size_t read_reals(const Lines& lines, std::size_t line, int count, std::vector<double>& out,
                       const char* what) {
  // Value 13 (i = 12) stands on the second line in columns 26-37.
  for (int i = 0; i < count; ++i)
    out.push_back(lines.real(line + static_cast<std::size_t>(i / 10), 2 + 12 * (i % 10), 12, what));
  return line + lines_of(count, 10);
}

std::size_t read_rod(const Lines& lines, std::size_t line, int L, std::array<double, 12>& FLOC) {
  const std::string what = "the end forces of rod " + std::to_string(L);
  const recio::Item number[] = {recio::Item(static_cast<std::int32_t>(L))};
  if (lines.at(line, what.c_str()) !=
      recio::format_records(frame::report_formats().rod_heading, number).front())
    lines.fail(line, "expected the heading of rod " + std::to_string(L));
  ++line;
  for (int i = 0; i < 12; ++i) {
    // Six positions to a line, 20 columns each. Position 8 (i = 7) is on the second line from
    // column 21: its number in columns 26-27, its value in 29-40. Checking the printed number
    // catches shifted columns before a value lands in the wrong place.
    const std::size_t l = line + static_cast<std::size_t>(i / 6);
    const int first = 1 + 20 * (i % 6);
    if (lines.integer(l, first + 5, 2, what.c_str()) != i + 1)
      lines.fail(l, what + ": position " + std::to_string(i + 1) + " is not where it belongs");
    FLOC[static_cast<std::size_t>(i)] = lines.real(l, first + 8, 12, what.c_str());
  }
  return line + 2;
}

}  // namespace

SolvedReport read_solved_report(std::string_view bytes) {
  const frame::ReportFormats& fmt = frame::report_formats();
  const Lines lines(split_records(bytes));
  SolvedReport r;
  std::size_t line = 2;  // the title and its empty line
  line = lines.expect(line, fmt.input_heading, "the heading of the input echo");
  r.NEQ = lines.integer(line, 2, 3, "NEQ");
  r.NROD = lines.integer(line, 5, 3, "NROD");
  // Checked before use, because these counts set how many lines are skipped and how much is
  // allocated.
  if (r.NROD < 1 || r.NROD > 30 || r.NEQ < 1 || r.NEQ > 100)
    lines.fail(line, "the counts NEQ = " + std::to_string(r.NEQ) + ", NROD = " + std::to_string(r.NROD) +
                         " are not those of a completed run");
  ++line;
  // Passed over unread. With NROD = 12 this is 4 * 2 + 12 + 4 = 24 lines.
  line += 4 * lines_of(r.NROD, 10) + static_cast<std::size_t>(r.NROD) + lines_of(3 * r.NROD, 9);
  line = lines.expect(line, fmt.index_heading, "the heading of the index matrix");
  line += static_cast<std::size_t>(r.NROD);
  line = lines.expect(line, fmt.load_heading, "the heading of the load vector");
  line += lines_of(r.NEQ, 10);
  // slice() shortens silently, so the last line of the echo is first shown to exist.
  lines.at(line - 1, "the end of the load vector");
  r.echo = lines.slice(0, line);
  line = lines.expect(line, fmt.results_heading, "the heading of the results");
  // This message stands where the JH= line would be, so it is tested first.
  if (lines.is(line, fmt.index_error)) lines.fail(line, "the run found code numbers outside 1..NEQ");
  if (lines.field(line, 1, 8, "JH") != "     JH=") lines.fail(line, "expected the JH= line");
  r.JH = lines.integer(line, 9, 3, "JH");
  r.MM = lines.integer(line, 15, 4, "MM");
  ++line;
  if (lines.is(line, fmt.wide_band)) ++line;
  line = lines.expect(line, fmt.matrix_heading, "the heading of the stiffness matrix");
  // Kept as text. If the report ends inside the block, the next heading check throws.
  r.matrix = lines.slice(line, line + lines_of(r.MM, 10));
  line += lines_of(r.MM, 10);
  line += 2;  // the queried coefficient and its empty line
  line = lines.expect(line, fmt.displacement_heading, "the heading of the displacements");
  r.IER = lines.integer(line, 22, 2, "the error parameter");
  ++line;
  line = read_reals(lines, line, r.NEQ, r.PVEC, "a displacement");
  r.FLOC.resize(static_cast<std::size_t>(r.NROD));
  for (int L = 1; L <= r.NROD; ++L) line = read_rod(lines, line, L, r.FLOC[static_cast<std::size_t>(L - 1)]);
  return r;
}

}  // namespace frame_model
