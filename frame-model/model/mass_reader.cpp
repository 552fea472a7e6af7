/*
 * Appends the [[masses]] entries of a model file to the model in file order, with joint names
 * resolved to positions; a file without them adds nothing.
 */
#include "frame-model/model/mass_reader.h"

namespace frame_model {

void read_masses(const TomlValues& v, const toml::table& root, const std::map<std::string, int>& joints,
                 Model& model) {
  const toml::node* node = root.get("masses");
  if (!node) return;
  int position = 0;
  for (const toml::node& element : v.array_of_tables(*node, "masses")) {
    const toml::table& table = *element.as_table();
    const std::string item = "mass " + std::to_string(++position);
    v.allow_keys(table, item, {"joint", "m"});
    JointMass mass;
    mass.joint = v.find(joints, v.required(table, "joint", item), item, "joint");
    // Zero is accepted.
    mass.m = v.non_negative(v.required(table, "m", item), item + ": m");
    mass.line = line_of(element);
    // Entries for the same joint stay separate: nothing is merged or refused here.
    model.masses.push_back(mass);
  }
}

}  // namespace frame_model
