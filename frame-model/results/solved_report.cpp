/*
 * Reads a frame report from top to bottom with one running line index. Headings are compared with
 * the records that the report formats themselves produce, and blocks in between are skipped or
 * read by line counts worked out from NROD, NEQ and MM. Each step returns or advances to the line
 * after its block, so the steps must keep the report's order: one wrong count makes the next
 * heading fail to match.
 */
#include "frame-model/results/solved_report.h"

#include "companion/decks/frame_deck.h"
#include "companion/io/report_lines.h"

namespace frame_model {
namespace {

using companion::heading_records;

class Lines : public companion::ReportLines {
 public:
  explicit Lines(std::string_view bytes) : ReportLines(bytes, "report") {}

  // The lines at `line` must be the records of a heading format.
  std::size_t expect(std::size_t line, const recio::Format& format, const std::string& what) const {
    // Every record of the heading must match exactly; the result is the line after the last of
    // them.
    for (const std::string& record : heading_records(format)) {
      if (at(line, what) != record) fail(line, "expected " + what);
      ++line;
    }
    return line;
  }
  bool is(std::size_t line, const recio::Format& format) const {
    // Compares only the first record and does not fail, not even past the end of the report, so it
    // suits lines that may be absent.
    return has(line) && this->line(line) == heading_records(format).front();
  }
};

// Rounds up: 23 values at 10 to a line take 3 lines, and 0 values take none.
std::size_t lines_of(int values, int per_line) {
  return static_cast<std::size_t>((values + per_line - 1) / per_line);
}

// Ten E12.4 values to a line from `line` on; returns the line after them.
std::size_t read_reals(const Lines& lines, std::size_t line, int count, std::vector<double>& out,
                       const char* what) {
  // Value i = 13 stands on the second line, starting at column 2 + 12 * 3 = 38.
  for (int i = 0; i < count; ++i)
    out.push_back(lines.real(line + static_cast<std::size_t>(i / 10), 2 + 12 * (i % 10), 12, what));
  return line + lines_of(count, 10);
}

std::size_t read_rod(const Lines& lines, std::size_t line, int L, std::array<double, 12>& FLOC) {
  const std::string what = "the end forces of rod " + std::to_string(L);
  // The expected heading is formatted with this rod's own number, so a missing or misplaced rod is
  // noticed.
  const recio::Item number[] = {recio::Item(static_cast<std::int32_t>(L))};
  if (lines.at(line, what) != recio::format_records(companion::frame_formats().rod_heading, number).front())
    lines.fail(line, "expected the heading of rod " + std::to_string(L));
  ++line;
  // Six forces to a line in steps of 20 columns, each after its position number. For i = 7 that is
  // the second line with first = 21: the number at column 26 must read 8, and the force starts at
  // column 29.
  for (int i = 0; i < 12; ++i) {
    const std::size_t l = line + static_cast<std::size_t>(i / 6);
    const int first = 1 + 20 * (i % 6);
    if (lines.integer(l, first + 5, 2, what) != i + 1)
      lines.fail(l, what + ": position " + std::to_string(i + 1) + " is not where it belongs");
    FLOC[static_cast<std::size_t>(i)] = lines.real(l, first + 8, 12, what);
  }
  return line + 2;
}

}  // namespace

// Digits are taken from the report's own formats, so the tables follow if a format changes.
companion::Digits displacement_digits() { return companion::field_digits(companion::frame_formats().reals); }
companion::Digits end_force_digits() {
  return companion::field_digits(companion::frame_formats().rod_forces);
}

SolvedReport read_solved_report(std::string_view bytes) {
  const frame::ReportFormats& fmt = companion::frame_formats();
  const Lines lines(bytes);
  SolvedReport r;
  std::size_t line = 2;  // the title and its empty line
  line = lines.expect(line, fmt.input_heading, "the heading of the input echo");
  r.NEQ = lines.integer(line, 2, 3, "NEQ");
  r.NROD = lines.integer(line, 5, 3, "NROD");
  // Checked before use, because these counts determine how many lines are skipped and how large
  // the vectors grow.
  if (r.NROD < 1 || r.NROD > companion::kMaxRods || r.NEQ < 1 || r.NEQ > companion::kMaxUnknowns)
    lines.fail(line, "the counts NEQ = " + std::to_string(r.NEQ) + ", NROD = " + std::to_string(r.NROD) +
                         " are not those of a completed run");
  ++line;
  // Steps over the echoed input: four blocks of NROD values at ten to a line, one line per rod,
  // and 3 * NROD values at nine to a line. For NROD = 12 that is 8 + 12 + 4 = 24 lines.
  line += 4 * lines_of(r.NROD, 10) + static_cast<std::size_t>(r.NROD) + lines_of(3 * r.NROD, 9);
  line = lines.expect(line, fmt.index_heading, "the heading of the index matrix");
  line += static_cast<std::size_t>(r.NROD);
  line = lines.expect(line, fmt.load_heading, "the heading of the load vector");
  line += lines_of(r.NEQ, 10);
  // Asks for the block's last line, so that a report ending inside the load vector is refused
  // before the echo is sliced.
  lines.at(line - 1, "the end of the load vector");
  r.echo = lines.slice(0, line);
  line = lines.expect(line, fmt.results_heading, "the heading of the results");
  // This message would stand where the JH= line is expected, so it is tested first to give the
  // real cause.
  if (lines.is(line, fmt.index_error)) lines.fail(line, "the run found code numbers outside 1..NEQ");
  if (lines.at(line, "JH").compare(0, 8, "     JH=") != 0) lines.fail(line, "expected the JH= line");
  r.JH = lines.integer(line, 9, 3, "JH");
  r.MM = lines.integer(line, 15, 4, "MM");
  ++line;
  // This record is optional and is passed over when present.
  if (lines.is(line, fmt.wide_band)) ++line;
  line = lines.expect(line, fmt.matrix_heading, "the heading of the stiffness matrix");
  r.matrix = lines.slice(line, line + lines_of(r.MM, 10));
  line += lines_of(r.MM, 10);
  line += 2;  // the queried coefficient and its empty line
  line = lines.expect(line, fmt.displacement_heading, "the heading of the displacements");
  r.IER = lines.integer(line, 22, 2, "the error parameter");
  ++line;
  line = read_reals(lines, line, r.NEQ, r.PVEC, "a displacement");
  r.FLOC.resize(static_cast<std::size_t>(r.NROD));
  // Rods are numbered from 1 in the report but stored from 0.
  for (int L = 1; L <= r.NROD; ++L) line = read_rod(lines, line, L, r.FLOC[static_cast<std::size_t>(L - 1)]);
  return r;
}

}  // namespace frame_model
