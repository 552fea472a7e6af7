/*
 * Prints the results as aligned console text. write_results_text sets the order: title, units,
 * solver verdict, warnings, joints, reactions, equilibrium, members. The three tables go through
 * write_table, which measures its columns before it prints, and the small helpers above it pad by
 * visible width instead of bytes.
 */
#include "frame-model/results/results_text.h"

#include <algorithm>
#include <cstdio>

#include "frame-model/results/results_tables.h"
#include "frame-model/results/solver_indicator.h"

namespace frame_model {
namespace {

// Characters on the screen: UTF-8 continuation bytes take no place.
std::size_t width_of(const std::string& s) {
  // The middle dot in "kg·cm" is two bytes in UTF-8, so the string has six bytes but a width of 5.
  // Without this, headings with such units would shift out of line.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Text wider than the column is returned whole, never cut.
std::string pad_left(const std::string& s, std::size_t width) {
  const std::size_t w = width_of(s);
  return w >= width ? s : std::string(width - w, ' ') + s;
}

std::string pad_right(const std::string& s, std::size_t width) {
  const std::size_t w = width_of(s);
  return w >= width ? s : s + std::string(width - w, ' ');
}

// The report prints displacements with four significant digits and forces
// with five; the tables show what it holds, no more.
std::string number(double v, int digits) {
  // Negative zero compares equal to 0 as well, so "-0" is never printed.
  if (v == 0) return "0";
  char buf[40];
  // With 4 digits 1234.56 becomes 1235, and 12345.6 becomes 1.235e+04 because its exponent reaches
  // the precision.
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

std::string heading(const Column& c) { return c.unit.empty() ? c.name : c.name + " [" + c.unit + "]"; }

std::string triple(const Vec3& v) {
  return "(" + number(v[0], 4) + ", " + number(v[1], 4) + ", " + number(v[2], 4) + ")";
}

}  // namespace

void write_table(std::ostream& out, const Table& t) {
  const int digits = t.digits.count;
  // Each key column is as wide as its heading or its longest key. Every row must hold at least one
  // key per key name, or the indexing runs past its end.
  std::vector<std::size_t> key_width;
  for (std::size_t k = 0; k < t.key_names.size(); ++k) {
    std::size_t w = width_of(t.key_names[k]);
    for (const Row& row : t.rows) w = std::max(w, width_of(row.keys[k]));
    key_width.push_back(w);
  }
  // Eleven places hold a five-digit value at its longest with a two-digit exponent, such as
  // -1.2346e-05. All value columns share one width, which only a longer heading increases.
  std::size_t value_width = 11;
  for (const Column& c : t.columns) value_width = std::max(value_width, width_of(heading(c)));
  out << t.title << "\n";
  if (!t.note.empty()) {
    std::string note = "  " + t.note;
    // Indents each further line of the note by two spaces. The search resumes three characters on,
    // past the newline and the two spaces just inserted; resuming at the newline itself would find
    // it again forever.
    for (std::size_t at = note.find('\n'); at != std::string::npos; at = note.find('\n', at + 3))
      note.insert(at + 1, "  ");
    out << note << "\n";
  }
  for (std::size_t k = 0; k < t.key_names.size(); ++k)
    out << (k ? "  " : "") << pad_right(t.key_names[k], key_width[k]);
  for (const Column& c : t.columns) out << "  " << pad_left(heading(c), value_width);
  for (const std::string& name : t.note_names) out << "  " << name;
  out << "\n";
  for (const Row& row : t.rows) {
    for (std::size_t k = 0; k < row.keys.size(); ++k)
      out << (k ? "  " : "") << pad_right(row.keys[k], key_width[k]);
    // A hidden value prints as a dash, which keeps a free component apart from a reaction that is
    // really 0.
    for (std::size_t c = 0; c < row.values.size(); ++c)
      out << "  " << pad_left(row.shown[c] ? number(row.values[c], digits) : "-", value_width);
    // Notes are padded to their heading's width except for the last, which would only gain
    // trailing blanks.
    for (std::size_t n = 0; n < row.notes.size(); ++n)
      out << "  "
          << (n + 1 < row.notes.size() ? pad_right(row.notes[n], width_of(t.note_names[n])) : row.notes[n]);
    out << "\n";
  }
  out << "\n";
}

std::string equilibrium_words(const Equilibrium& eq) {
  char rel[32];
  std::snprintf(rel, sizeof rel, "%.2g", eq.relative);
  // Decided before the verdict, since without a load there is nothing for the ratio to relate to.
  if (eq.largest_load == 0) return "no loads: nothing to balance.";
  if (eq.holds())
    return std::string("relative to the largest load ") + rel +
           ": in equilibrium to the report's printing precision.";
  return std::string("relative to the largest load ") + rel +
         ": NOT in equilibrium beyond the report's printing precision; do not trust these results.";
}

void write_results_text(std::ostream& out, const ResultMap& map, const FrameResults& r) {
  out << (map.title.empty() ? std::string("Frame") : map.title) << ", load case \"" << map.case_name
      << "\"\n";
  if (map.force_unit.empty() || map.length_unit.empty())
    out << "Units: as in the model (it names none); rotations in rad\n";
  else
    out << "Units: force " << map.force_unit << ", length " << map.length_unit << ", rotations in rad\n";
  out << "Solver: " << indicator_words(map, r.IER) << "\n";
  // The full stop is added here, so warning texts must come without one.
  for (const companion::frame_engine::Warning& w : r.warnings) out << "Warning: " << w.text << ".\n";
  out << "\n";
  write_table(out, joint_table(map, r));
  write_table(out, reaction_table(map, r));
  const Equilibrium& eq = r.equilibrium;
  const std::string force_unit = map.force_unit.empty() ? "" : " [" + map.force_unit + "]";
  const std::string mu = moment_unit(map);
  out << "Equilibrium (sum of reactions and loads; moments about the origin)\n"
      << "  force" << force_unit << ": " << triple(eq.force) << "\n"
      << "  moment" << (mu.empty() ? "" : " [" + mu + "]") << ": " << triple(eq.moment) << "\n"
      << "  " << equilibrium_words(eq) << "\n\n";
  write_table(out, member_table(map, r));
  // Repeats the solver's verdict below the tables, so that output too long for the screen still
  // ends with the warning.
  if (indicator_trust(r.IER) == Trust::meaningless) out << "WARNING: " << indicator_words(map, r.IER) << "\n";
}

}  // namespace frame_model
