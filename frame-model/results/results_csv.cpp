#include "frame-model/results/results_csv.h"

#include <charconv>

#include "frame-model/results/results_tables.h"

namespace frame_model {

std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string csv_number(double v) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;  // shortest form that reads back
  return std::string(buf, end);
}

std::string table_csv(const Table& t) { return table_csv_header(t) + table_csv_rows(t); }

std::string table_csv_header(const Table& t) {
  std::string s;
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
    for (std::size_t c = 0; c < row.values.size(); ++c)
      s += "," + (row.shown[c] ? csv_number(row.values[c]) : "");
    for (const std::string& note : row.notes) s += "," + csv_field(note);
    s += "\r\n";
  }
  return s;
}

namespace {

std::string equilibrium_csv(const ResultMap& map, const Equilibrium& eq) {
  const std::string mu = moment_unit(map);
  std::string s = "quantity,X,Y,Z\r\n";
  s += csv_field(map.force_unit.empty() ? "force" : "force [" + map.force_unit + "]");
  for (double v : eq.force) s += "," + csv_number(v);
  s += "\r\n" + csv_field(mu.empty() ? "moment" : "moment [" + mu + "]");
  for (double v : eq.moment) s += "," + csv_number(v);
  s += "\r\nrelative," + csv_number(eq.relative) + ",,\r\n";
  return s;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> results_csv(const ResultMap& map, const FrameResults& r) {
  return {{"joints.csv", table_csv(joint_table(map, r))},
          {"reactions.csv", table_csv(reaction_table(map, r))},
          {"members.csv", table_csv(member_table(map, r))},
          {"equilibrium.csv", equilibrium_csv(map, r.equilibrium)}};
}

}  // namespace frame_model
