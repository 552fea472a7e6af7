/*
 * Renders the result tables as CSV text, each headed by the deck's digest and with CRLF line ends;
 * nothing is written to disk here. Joints, reactions and members go through the shared header and
 * row functions, while equilibrium has a fixed layout of its own.
 */
#include "frame-model/results/results_csv.h"

#include "companion/number_text.h"
#include "frame-model/results/results_tables.h"

namespace frame_model {

std::string csv_field(const std::string& s) {
  // Plain text passes unchanged; otherwise the field is wrapped in quotes and inner quotes are
  // doubled, so a"b becomes "a""b".
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string table_csv(const Table& t) { return table_csv_header(t) + table_csv_rows(t); }

std::string table_csv_header(const Table& t) {
  std::string s;
  // Only the first key goes without a leading comma. Columns and notes always add one, so a table
  // needs at least one key for its lines to start with a field.
  for (std::size_t k = 0; k < t.key_names.size(); ++k) s += (k ? "," : "") + csv_field(t.key_names[k]);
  for (const Column& c : t.columns)
    s += "," + csv_field(c.unit.empty() ? c.name : c.name + " [" + c.unit + "]");
  for (const std::string& name : t.note_names) s += "," + csv_field(name);
  return s + "\r\n";
}

std::string table_csv_rows(const Table& t) {
  std::string s;
  for (const Row& row : t.rows) {
    for (std::size_t k = 0; k < row.keys.size(); ++k) s += (k ? "," : "") + csv_field(row.keys[k]);
    // A value not shown still gets its comma, which keeps the later fields under their headers.
    for (std::size_t c = 0; c < row.values.size(); ++c)
      s += "," + (row.shown[c] ? companion::number_text(row.values[c], t.digits) : "");
    for (const std::string& note : row.notes) s += "," + csv_field(note);
    s += "\r\n";
  }
  return s;
}

namespace {


// Every row has four fields to match the header; the relative measure is a single number, so it
// sits under X and leaves Y and Z empty.
std::string equilibrium_csv(const ResultMap& map, const Equilibrium& eq) {
  const std::string mu = moment_unit(map);
  std::string s = "quantity,X,Y,Z\r\n";
  s += csv_field(map.force_unit.empty() ? "force" : "force [" + map.force_unit + "]");
  for (double v : eq.force) s += "," + companion::number_text(v, equilibrium_digits());
  s += "\r\n" + csv_field(mu.empty() ? "moment" : "moment [" + mu + "]");
  for (double v : eq.moment) s += "," + companion::number_text(v, equilibrium_digits());
  s += "\r\nrelative," + companion::number_text(eq.relative, RELATIVE_DIGITS) + ",,\r\n";
  return s;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> results_csv(const ResultMap& map, const FrameResults& r) {
  // Added here rather than in table_csv, whose text therefore starts directly with the header row.
  const std::string identity = "# deck_sha256 " + map.deck_identity + "\r\n";
  return {{"joints.csv", identity + table_csv(joint_table(map, r))},
          {"reactions.csv", identity + table_csv(reaction_table(map, r))},
          {"members.csv", identity + table_csv(member_table(map, r))},
          {"equilibrium.csv", identity + equilibrium_csv(map, r.equilibrium)}};
}

}  // namespace frame_model
