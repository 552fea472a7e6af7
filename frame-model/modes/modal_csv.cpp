// The CSV files of a buckling or vibration analysis: the factors and the
// effective length factors of every mode, or the frequencies with their
// participation; the mode shapes at the joints and at the stations along
// the members (the forces of the mode's motion and its deflections from
// the chord, member axes, as solve's stations.csv).
#include "companion/number_text.h"
#include "frame-model/modes/modal_output.h"
#include "frame-model/results/results_csv.h"

namespace frame_model {
namespace {

using Writer = std::function<void(companion::OutputStream&)>;

Writer table_file(std::function<Table()> table_of) {
  return [table_of](companion::OutputStream& out) { out << table_csv(table_of()); };
}

// Every mode's table under one header.
Writer effective_lengths_file(const ModalOutput& o) {
  return [&o](companion::OutputStream& out) {
    for (std::size_t k = 0; k < o.buckling->modes.size(); ++k) {
      const Table t = effective_length_table(o, k);
      if (k == 0) out << table_csv_header(t);
      out << table_csv_rows(t);
    }
  };
}

Writer mode_stations_file(const ModalOutput& o) {
  return [&o](companion::OutputStream& out) {
    out << "mode,member,x";
    for (const char* q : engine::QUANTITY_NAMES) out << "," << q;
    out << "\r\n";
    const std::vector<const engine::ModeShape*> shapes = o.shapes();
    std::string line;
    for (std::size_t k = 0; k < shapes.size(); ++k)
      for (std::size_t m = 0; m < o.model.members.size(); ++m)
        for (const engine::Station& s : shapes[k]->members[m].stations) {
          line = std::to_string(k + 1) + "," + csv_field(o.model.members[m].name) + "," +
                 companion::number_text(s.x, companion::exact());
          for (double v : s.value) line += "," + companion::number_text(v, companion::exact());
          out << line << "\r\n";
        }
  };
}

}  // namespace

std::vector<std::pair<std::string, Writer>> modal_csv_files(const ModalOutput& o) {
  std::vector<std::pair<std::string, Writer>> files;
  if (o.buckling) {
    files.push_back({"factors.csv", table_file([&o] { return factor_table(o); })});
    files.push_back({"effective_lengths.csv", effective_lengths_file(o)});
  } else {
    files.push_back({"frequencies.csv", table_file([&o] { return frequency_table(o); })});
  }
  files.push_back({"mode_joints.csv", table_file([&o] { return mode_joint_table(o); })});
  files.push_back({"mode_stations.csv", mode_stations_file(o)});
  return files;
}

}  // namespace frame_model
