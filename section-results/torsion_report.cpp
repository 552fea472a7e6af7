/*
 * Reads a torsion report from top to bottom in a single pass and turns it into a TorsionReport.
 * ReportReader pulls lines through Lines, which holds the position and words the failures. Numbers
 * are taken from fixed columns, and lines are checked by writing them again with the report's own
 * formats; the contour list and the optional band store dump are taken without that check. The
 * order of the reads must stay the order of the report, because counts gathered early, such as
 * NNODE and MM, decide how many lines later sections take. A mismatch or a missing line ends the
 * reading with an exception, so no half-filled report is returned.
 */
#include "section-results/torsion_report.h"

#include <cmath>

#include "companion/error.h"
#include "companion/io/report_lines.h"
#include "companion/solver_facts.h"

namespace section_results {
namespace {

using recio::Format;
using recio::Items;

// The report's lines read in order; every failure names the line last taken.
class Lines {
 public:
  Lines(std::string_view bytes, const std::string& name) : lines_(bytes, name) {}

  bool at_end() const { return pos_ >= lines_.size(); }
  // Shows the next line without taking it, which is how optional parts are recognised. There is no
  // check for the end here, so callers ask at_end() first.
  const std::string& peek() const { return lines_.line(pos_); }
  // The next line, which should hold `what`; the report ends too early when
  // there is none.
  const std::string& next(const std::string& what) {
    // The message joins what was missing to the stage, for example "ends before the torque: the
    // run stopped before the section constants".
    if (at_end()) fail_here("ends before " + what + ": " + stage_);
    return lines_.line(pos_++);
  }
  // What a report cut short at this point says about the run.
  void set_stage(std::string stage) { stage_ = std::move(stage); }
  // Numbers from the columns of the line last taken.
  int integer(std::size_t first, std::size_t width, const std::string& what) const {
    // pos_ already stands one past the line last taken, hence the - 1. At least one next() must
    // come first, or the unsigned position would wrap round.
    return lines_.integer(pos_ - 1, first, width, what);
  }
  // With `asterisks_allowed` a field the report filled with asterisks is accepted and comes back
  // as NaN, the mark that expect_rendered looks for.
  double real(std::size_t first, std::size_t width, const std::string& what,
              bool asterisks_allowed = false) const {
    return lines_.real(pos_ - 1, first, width, what, asterisks_allowed);
  }
  [[noreturn]] void fail(const std::string& message) const { lines_.fail(pos_ - 1, message); }
  // For failures that belong to no taken line, such as an empty report or one that ends too early.
  // It gives the line count instead of a line, so it also works before the first next().
  [[noreturn]] void fail_here(const std::string& message) const {
    throw companion::Refusal(lines_.name() + " (" + std::to_string(lines_.size()) + " lines) " + message);
  }

 private:
  companion::ReportLines lines_;
  std::size_t pos_ = 0;
  // Holds for the whole input echo; read_results replaces it each time a milestone of the run has
  // been passed.
  std::string stage_ = "the run stopped while it read the deck";
};

// Line breaks go between records and not after the last, so a one-record format compares directly
// with a report line, while a format that ends in an empty record leaves a trailing break.
std::string render(const Format& format, const Items& items) {
  std::string text;
  const std::vector<std::string> records = recio::format_records(format, items);
  for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "\n" : "") + records[i];
  return text;
}

// A printed value as the 32-bit real the writer would format again.
float as_float(double v) { return static_cast<float>(v); }

// A line without values must be exactly the line the format writes.
void expect_fixed(Lines& lines, const Format& format, const char* what) {
  const std::string& line = lines.next(std::string("the ") + what);
  if (line != render(format, {})) lines.fail(std::string("expected the ") + what);
}

// A line with values: taken from its columns, it must come back unchanged
// when written again with its format (unless a field held asterisks).
void expect_rendered(Lines& lines, const std::string& line, const Format& format, const Items& items,
                     const char* what) {
  // One NaN drops the comparison for the whole line, since the value behind the asterisks is lost
  // and cannot be written again. The kind is tested first so that real() is asked only of real
  // items.
  for (const recio::Item& item : std::span<const recio::Item>(items))
    if (item.kind() == recio::Item::Kind::r32 && std::isnan(item.real())) return;
  if (line != render(format, items)) lines.fail(std::string("expected the ") + what);
}

const torsion::ReportFormats& layout() { return companion::torsion_formats(); }

}  // namespace

// The initialisers follow the member order of ReportDigits. TXY takes its digits from the node
// table format because the stress table is printed with that same format, and it stands for TXZ
// too. The static is built on the first call, so the reference stays valid afterwards.
const ReportDigits& report_digits() {
  using companion::field_digits;
  static const ReportDigits digits{field_digits(layout().reals),
                                   field_digits(layout().node_table),
                                   field_digits(layout().maximum_stress),
                                   field_digits(layout().torque),
                                   field_digits(layout().section_constants, 0),
                                   field_digits(layout().section_constants, 1)};
  return digits;
}

namespace {

bool is_separator(const std::string& line) { return line == render(layout().separator, {}); }

// Rounds up, so 22 items at 21 per line take (22 + 20) / 21 = 2 lines. A count of zero or less
// still gives 1, as an empty list takes up one line in the report.
int lines_for(int count, int per_line) { return count <= 0 ? 1 : (count + per_line - 1) / per_line; }

// Good for one read(): the position and the counts in report_ build up from call to call and are
// not reset, so another report needs a new reader.
class ReportReader {
 public:
  ReportReader(std::string_view bytes, const std::string& name) : lines_(bytes, name) {}

  TorsionReport read() {
    if (lines_.at_end()) lines_.fail_here("is empty: the run wrote no report");
    read_input_echo();
    read_results();
    if (!lines_.at_end()) {
      // Taking the extra line first makes fail() name that line and not the section constants
      // before it.
      lines_.next("more text");
      lines_.fail("text after the section constants, which end the report");
    }
    return report_;
  }

 private:
  void read_input_echo() {
    expect_fixed(lines_, layout().input_heading, "input-data heading");
    // The counts line is optional and is recognised by elimination: if the line under the heading
    // is not the separator, it must be the counts line, and read_counts_line refuses it if it is
    // something else.
    if (!lines_.at_end() && !is_separator(lines_.peek())) read_counts_line();
    expect_fixed(lines_, layout().separator, "separator under the heading");
    expect_fixed(lines_, layout().node_heading, "node table heading");
    read_node_table();
    expect_fixed(lines_, layout().element_heading, "element table heading");
    expect_fixed(lines_, layout().separator, "separator under the element heading");
    read_element_table();
    read_contour();
    expect_fixed(lines_, layout().separator, "separator after the contour list");
    expect_fixed(lines_, layout().results_heading, "results heading");
    // The comparison has to wait until both tables are read, because NNODE and NTRI are counted
    // from the tables and not taken from the counts line.
    if (report_.has_counts_line && (counts_[0] != report_.NNODE || counts_[1] != report_.NTRI))
      throw companion::Refusal("the counts line gives " + std::to_string(counts_[0]) + " nodes and " +
                               std::to_string(counts_[1]) + " triangles, the tables " +
                               std::to_string(report_.NNODE) + " and " + std::to_string(report_.NTRI));
  }

  void read_counts_line() {
    const std::string& line = lines_.next("the counts line");
    counts_[0] = lines_.integer(2, 5, "node count");
    counts_[1] = lines_.integer(7, 5, "triangle count");
    expect_rendered(lines_, line, layout().integers, Items{counts_[0], counts_[1]}, "counts line");
    report_.has_counts_line = true;
  }

  // Five 27-column groups per line: node in columns 3-5, Y in 8-15, Z in 18-25.
  void read_node_table() {
    for (;;) {
      const std::string& line = lines_.next("the end of the node table");
      if (is_separator(line)) break;
      // The last group on a line lacks the two blank columns that part it from the next, so adding
      // 2 gives a multiple of 27. A line of 52 columns holds (52 + 2) / 27 = 2 groups; an empty
      // line fails here.
      if ((line.size() + 2) % 27 != 0) lines_.fail("expected a line of the node table");
      Items items;
      for (std::size_t g = 0; g < (line.size() + 2) / 27; ++g) {
        const int node = lines_.integer(27 * g + 3, 3, "node number");
        // Numbers must run 1, 2, 3 and so on across line ends, so NNODE is both the count so far
        // and the last number seen. Later code can then use the position in the table as the node
        // number.
        if (node != report_.NNODE + 1) lines_.fail("node " + std::to_string(node) + " out of order");
        ++report_.NNODE;
        items.add(node).add(as_float(lines_.real(27 * g + 8, 8, "Y", true)));
        items.add(as_float(lines_.real(27 * g + 18, 8, "Z", true)));
      }
      expect_rendered(lines_, line, layout().node_table, items, "node table");
      // The text is kept as printed, and only after its check, because the comparison with the
      // deck works on the lines and not on parsed values.
      report_.node_lines.push_back(line);
    }
    if (report_.NNODE == 0) lines_.fail("the node table is empty");
  }

  // Eight 19-column groups: triangle in columns 2-5, ")" in 6, nodes in 7-18.
  void read_element_table() {
    for (;;) {
      const std::string& line = lines_.next("the end of the element table");
      if (is_separator(line)) break;
      // Groups are parted by one column, which the last group lacks: two groups take 2 * 19 - 1 =
      // 37 columns.
      if ((line.size() + 1) % 19 != 0) lines_.fail("expected a line of the element table");
      Items items;
      for (std::size_t g = 0; g < (line.size() + 1) / 19; ++g) {
        const int e = lines_.integer(19 * g + 2, 4, "triangle number");
        if (e != report_.NTRI + 1) lines_.fail("triangle " + std::to_string(e) + " out of order");
        ++report_.NTRI;
        items.add(e);
        // The three node numbers are 4 columns wide and start at 7, 11 and 15 of the group. They
        // are checked for their form only, not against NNODE.
        for (int k = 0; k < 3; ++k) items.add(lines_.integer(19 * g + 7 + 4 * k, 4, "node number"));
      }
      expect_rendered(lines_, line, layout().element_table, items, "element table");
      report_.element_lines.push_back(line);
    }
    if (report_.NTRI == 0) lines_.fail("the element table is empty");
  }

  // The count decides how many list lines follow, 21 numbers to a line. The list lines are stored
  // as they stand; their content is not examined here.
  void read_contour() {
    const std::string& count = lines_.next("the contour count");
    report_.NCONT = lines_.integer(2, 5, "contour count");
    expect_rendered(lines_, count, layout().integers, Items{report_.NCONT}, "contour count");
    expect_fixed(lines_, layout().contour_heading, "contour heading");
    for (int l = 0; l < lines_for(report_.NCONT, 21); ++l)
      report_.contour_lines.push_back(lines_.next("the contour list"));
  }

  void read_results() {
    const std::string& band = lines_.next("the band figures");
    report_.JH = lines_.integer(5, 5, "JH");
    report_.MM = lines_.integer(31, 5, "MM");
    expect_rendered(lines_, band, layout().band_figures, Items{report_.JH, report_.MM}, "band figures");
    // From here on the report has shown its band figures, so an early end means the run got past
    // the deck and stopped in the solution.
    lines_.set_stage("the run stopped before the stress function was solved");
    read_element_checks();
    read_solver_indicator();
    expect_fixed(lines_, layout().stress_function_heading, "stress function heading");
    expect_fixed(lines_, layout().separator, "separator under the stress function heading");
    report_.PHI = read_reals(report_.NNODE, "the stress function");
    lines_.set_stage("the run stopped before the stresses");
    expect_fixed(lines_, layout().separator, "separator after the stress function");
    read_maximum();
    expect_fixed(lines_, layout().stress_heading, "shear stress heading");
    expect_fixed(lines_, layout().stress_column_heading, "shear stress column heading");
    expect_fixed(lines_, layout().separator, "separator under the shear stress heading");
    lines_.set_stage("the run stopped before the section constants");
    read_stress_table();
    expect_fixed(lines_, layout().separator, "separator after the shear stresses");
    read_constants();
  }

  // Element check messages stand before the queried coefficient; the
  // queried coefficient line is followed by an empty line.
  void read_element_checks() {
    // Rendering with a dummy triangle 0 and keeping the first 45 columns leaves the fixed wording,
    // since the number itself stands in columns 46-48. Any line that starts with this text is a
    // check message.
    const std::string check_text = render(layout().element_check, Items{0}).substr(0, 10 + 35);
    for (;;) {
      const std::string& line = lines_.next("the queried coefficient");
      if (line.compare(0, check_text.size(), check_text) == 0) {
        const int e = lines_.integer(46, 3, "triangle number");
        expect_rendered(lines_, line, layout().element_check, Items{e}, "element check message");
        report_.checked_triangles.push_back(e);
        continue;
      }
      // These three values serve only to check the line and are not stored in the report.
      const int IQ = lines_.integer(29, 3, "I");
      const int JQ = lines_.integer(35, 3, "J");
      const float K = as_float(lines_.real(43, 12, "[K]"));
      const std::string rendered = render(layout().queried_coefficient, Items{IQ, JQ, K});
      // The format gives a second, empty record, so the rendered text ends in a line break that
      // the single line lacks. The empty record is then taken as a line of its own.
      if (line + "\n" != rendered) lines_.fail("expected the queried coefficient");
      if (!lines_.next("the solver indicator").empty()) lines_.fail("expected an empty line");
      return;
    }
  }

  // The optional band store dump, then IER alone on a 6-column line.
  void read_solver_indicator() {
    // The indicator line is exactly 6 columns wide, so any other width means a dump comes first.
    // Its length follows from MM at 10 values per line: MM = 23 skips 3 lines, whose content is
    // not looked at.
    if (!lines_.at_end() && lines_.peek().size() != 6)
      for (int l = 0; l < lines_for(report_.MM, 10); ++l) lines_.next("the solver indicator");
    const std::string& line = lines_.next("the solver indicator");
    report_.IER = lines_.integer(2, 5, "solver indicator");
    expect_rendered(lines_, line, layout().integers, Items{report_.IER}, "solver indicator");
  }

  // Reads `count` values, 10 to a line, each 12 columns wide after one leading column. For 23
  // values the lines hold 10, 10 and 3, and the last is 1 + 12 * 3 = 37 columns wide. Values are
  // returned as doubles; the conversion to float serves only the check.
  std::vector<double> read_reals(int count, const char* what) {
    std::vector<double> values;
    for (int l = 0; l < lines_for(count, 10); ++l) {
      const std::string& line = lines_.next(what);
      const int on_line = std::min(10, count - 10 * l);
      if (line.size() != static_cast<std::size_t>(1 + 12 * on_line))
        lines_.fail(std::string("expected ") + what);
      Items items;
      for (int k = 0; k < on_line; ++k) {
        values.push_back(lines_.real(2 + 12 * k, 12, "value"));
        items.add(as_float(values.back()));
      }
      expect_rendered(lines_, line, layout().reals, items, what);
    }
    return values;
  }

  void read_maximum() {
    const std::string& line = lines_.next("the maximum shear stress");
    report_.TAUMAX = lines_.real(17, 12, "maximum stress");
    report_.IMAX = lines_.integer(37, 3, "node of the maximum stress");
    expect_rendered(lines_, line, layout().maximum_stress, Items{as_float(report_.TAUMAX), report_.IMAX},
                    "maximum shear stress");
    // Checked here so that users of the report can take IMAX as a node number from 1 to NNODE.
    if (report_.IMAX < 1 || report_.IMAX > report_.NNODE)
      lines_.fail("the node of the maximum stress is not a node");
  }

  // The length comes from NNODE and not from a search for the separator, so a short table fails at
  // the line where it breaks off. With NNODE = 12 the third line holds nodes 11 and 12 in 27 * 2 -
  // 2 = 52 columns. On return TXY and TXZ have one entry per node.
  void read_stress_table() {
    for (int l = 0; l < lines_for(report_.NNODE, 5); ++l) {
      const std::string& line = lines_.next("the end of the shear stress table");
      const int on_line = std::min(5, report_.NNODE - 5 * l);
      if (line.size() != static_cast<std::size_t>(27 * on_line - 2))
        lines_.fail("expected the shear stress table");
      Items items;
      for (int g = 0; g < on_line; ++g) {
        const int node = lines_.integer(27 * g + 3, 3, "node number");
        if (node != 5 * l + g + 1) lines_.fail("node " + std::to_string(node) + " out of order");
        report_.TXY.push_back(lines_.real(27 * g + 8, 8, "TXY", true));
        report_.TXZ.push_back(lines_.real(27 * g + 18, 8, "TXZ", true));
        items.add(node).add(as_float(report_.TXY.back())).add(as_float(report_.TXZ.back()));
      }
      expect_rendered(lines_, line, layout().node_table, items, "shear stress table");
    }
  }

  // Asterisks are not accepted in these three fields, unlike in the stress table, so the values
  // returned are ones the report really printed.
  void read_constants() {
    const std::string& torque = lines_.next("the torque");
    report_.TORQ = lines_.real(23, 12, "torque");
    expect_rendered(lines_, torque, layout().torque, Items{as_float(report_.TORQ)}, "torque");
    const std::string& constants = lines_.next("the torsion constant and the section modulus");
    report_.TINERT = lines_.real(30, 12, "torsion constant");
    report_.TMOD = lines_.real(60, 12, "section modulus");
    expect_rendered(lines_, constants, layout().section_constants,
                    Items{as_float(report_.TINERT), as_float(report_.TMOD)},
                    "torsion constant and section modulus");
  }

  Lines lines_;
  TorsionReport report_;
  int counts_[2] = {0, 0};
};

}  // namespace

TorsionReport read_torsion_report(std::string_view bytes, const std::string& name) {
  return ReportReader(bytes, name).read();
}

}  // namespace section_results
