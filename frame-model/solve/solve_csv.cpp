// The CSV files of a solved model, the tables of `frame-model results`
// (joints.csv, reactions.csv, members.csv, equilibrium.csv) and the
// solution along the members (extremes.csv, stations.csv). With every load
// set each file holds them all, each row led by the set's kind ("case" or
// "combination") and name, and envelope_joints.csv, envelope_members.csv
// and warnings.csv follow; with one chosen set the files are that set's,
// as `results` writes them.
#include "companion/number_text.h"
#include "frame-model/results/results_csv.h"
#include "frame-model/solve/results_view.h"
#include "frame-model/solve/solve_output.h"
#include "frame-model/solve/solve_tables.h"

namespace frame_model {
namespace {

using Writer = std::function<void(companion::OutputStream&)>;

// The engine's doubles as they are, in the shortest text that reads back.
std::string csv_number(double v) { return companion::number_text(v, companion::exact()); }
using TableOf = std::function<Table(const engine::LoadSetResult&)>;

std::vector<LoadSetRef> written_sets(const SolveOutput& o) {
  return o.chosen ? std::vector<LoadSetRef>{*o.chosen} : o.solved.load_sets();
}

// The set's kind and name before the table's own keys (none for one chosen set).
std::vector<std::string> set_keys(const SolveOutput& o, LoadSetRef ref) {
  if (o.chosen) return {};
  return {ref.combination ? "combination" : "case", o.solved.result(ref).name};
}

void lead_with(Table& t, const std::vector<std::string>& keys, const std::vector<std::string>& names) {
  t.key_names.insert(t.key_names.begin(), names.begin(), names.end());
  for (Row& row : t.rows) row.keys.insert(row.keys.begin(), keys.begin(), keys.end());
}

const std::vector<std::string> SET_NAMES = {"kind", "name"};

// One table per load set, under one header.
Writer per_set(const SolveOutput& o, TableOf table_of) {
  return [&o, table_of](companion::OutputStream& out) {
    bool first = true;
    for (const LoadSetRef ref : written_sets(o)) {
      Table t = table_of(o.solved.result(ref));
      t.digits = companion::exact();
      if (!o.chosen) lead_with(t, set_keys(o, ref), SET_NAMES);
      if (first) out << table_csv_header(t);
      first = false;
      out << table_csv_rows(t);
    }
  };
}

std::string row_of(const std::vector<std::string>& keys, const std::string& quantity, const Vec3& v) {
  std::string s;
  for (const std::string& k : keys) s += csv_field(k) + ",";
  s += csv_field(quantity);
  for (double x : v) s += "," + csv_number(x);
  return s + "\r\n";
}

Writer equilibrium_file(const SolveOutput& o) {
  return [&o](companion::OutputStream& out) {
    const std::string mu = moment_unit(o.map);
    out << (o.chosen ? "" : "kind,name,") << "quantity,X,Y,Z\r\n";
    for (const LoadSetRef ref : written_sets(o)) {
      const std::vector<std::string> keys = set_keys(o, ref);
      const engine::Equilibrium& eq = o.solved.result(ref).equilibrium;
      out << row_of(keys, o.map.force_unit.empty() ? "force" : "force [" + o.map.force_unit + "]", eq.force);
      out << row_of(keys, mu.empty() ? "moment" : "moment [" + mu + "]", eq.moment);
      std::string relative;
      for (const std::string& k : keys) relative += csv_field(k) + ",";
      out << relative << "relative," << csv_number(eq.relative) << ",,\r\n";
    }
  };
}

// member, x and the ten values of each station, made member by member.
Writer stations_file(const SolveOutput& o) {
  return [&o](companion::OutputStream& out) {
    const std::string force = o.map.force_unit.empty() ? "" : " [" + o.map.force_unit + "]";
    const std::string moment = moment_unit(o.map).empty() ? "" : " [" + moment_unit(o.map) + "]";
    const std::string length = o.map.length_unit.empty() ? "" : " [" + o.map.length_unit + "]";
    out << (o.chosen ? "" : "kind,name,") << "member,x" << csv_field(length);
    const std::array<std::string, engine::QUANTITIES> units = {force,  force,  force,  moment, moment,
                                                               moment, length, length, length};
    for (int q = 0; q < engine::QUANTITIES; ++q)
      out << "," << csv_field(engine::QUANTITY_NAMES[q] + units[q]);
    out << "\r\n";
    std::string line;
    for (const LoadSetRef ref : written_sets(o)) {
      std::string lead;
      for (const std::string& k : set_keys(o, ref)) lead += csv_field(k) + ",";
      for (std::size_t m = 0; m < o.map.members.size(); ++m) {
        const std::string member = lead + csv_field(o.map.members[m].name);
        for (const engine::Station& s : o.stations.stations(ref, m, o.station_count)) {
          line = member + "," + csv_number(s.x);
          for (double v : s.value) line += "," + csv_number(v);
          out << line << "\r\n";
        }
      }
    }
  };
}

// A table made when its file is written.
Writer table_file(std::function<Table()> table_of) {
  return [table_of](companion::OutputStream& out) {
    Table t = table_of();
    t.digits = companion::exact();
    out << table_csv(t);
  };
}

Writer warnings_file(const SolveOutput& o) {
  return [&o](companion::OutputStream& out) {
    out << "kind,text\r\n";
    for (const engine::Warning& w : o.solved.solution.warnings)
      out << csv_field(w.kind) << "," << csv_field(w.text) << "\r\n";
  };
}

}  // namespace

std::vector<std::pair<std::string, Writer>> solve_csv_files(const SolveOutput& o) {
  std::vector<std::pair<std::string, Writer>> files = {
      {"joints.csv", per_set(o, [&o](const auto& s) { return joint_table(o.map, o.frame_results(s)); })},
      {"reactions.csv",
       per_set(o, [&o](const auto& s) { return reaction_table(o.map, o.frame_results(s)); })},
      {"members.csv", per_set(o, [&o](const auto& s) { return member_table(o.map, o.frame_results(s)); })},
      {"equilibrium.csv", equilibrium_file(o)},
      {"extremes.csv", per_set(o, [&o](const auto& s) { return extremes_table(o.map, s); })},
      {"stations.csv", stations_file(o)}};
  if (!o.chosen) {
    files.push_back(
        {"envelope_joints.csv", table_file([&o] { return joint_envelope_table(o.map, o.solved); })});
    files.push_back(
        {"envelope_members.csv", table_file([&o] { return member_envelope_table(o.map, o.solved); })});
    files.push_back({"warnings.csv", warnings_file(o)});
  }
  return files;
}

}  // namespace frame_model
