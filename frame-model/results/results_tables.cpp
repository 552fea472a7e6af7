/*
 * Lays out joint displacements, reactions and member end forces as Table values, which carry
 * headings, units and digits but no formatted numbers. Each builder fills in the fixed part first
 * and then appends rows through row_of, taking names from the map and values from the results.
 */
#include "frame-model/results/results_tables.h"

namespace frame_model {
namespace {

// The first three columns take one unit and the last three the other, such as cm for ux to uz and
// rad for rx to rz.
std::vector<Column> six(const std::array<const char*, 6>& names, const std::string& first,
                        const std::string& second) {
  std::vector<Column> c;
  for (std::size_t i = 0; i < 6; ++i) c.push_back({names[i], i < 3 ? first : second});
  return c;
}

// Marks all six values as shown; reaction_table afterwards hides those that do not apply.
Row row_of(std::vector<std::string> keys, const Six& v) {
  return {std::move(keys), std::vector<double>(v.begin(), v.end()), std::vector<bool>(6, true), {}};
}

}  // namespace

std::string moment_unit(const ResultMap& map) {
  if (map.force_unit.empty() || map.length_unit.empty()) return "";
  return map.force_unit + "·" + map.length_unit;
}

Table joint_table(const ResultMap& map, const FrameResults& r) {
  Table t{"joints",
          "Joint displacements (global axes; held components 0)",
          "",
          {"joint"},
          six({"ux", "uy", "uz", "rx", "ry", "rz"}, map.length_unit, "rad"),
          {},
          displacement_digits(),
          {}};
  // joint_u must run parallel to map.joints, since the index alone links name and values.
  for (std::size_t j = 0; j < map.joints.size(); ++j)
    t.rows.push_back(row_of({map.joints[j].name}, r.joint_u[j]));
  return t;
}

Table reaction_table(const ResultMap& map, const FrameResults& r) {
  Table t{"reactions",
          "Support reactions (global axes, acting on the structure; - for a free component)",
          "",
          {"joint"},
          six({"Fx", "Fy", "Fz", "Mx", "My", "Mz"}, map.force_unit, moment_unit(map)),
          {},
          end_force_digits(),
          {}};
  for (const Reaction& x : r.reactions) {
    const MapJoint& joint = map.joints[static_cast<std::size_t>(x.joint)];
    Row row = row_of({joint.name}, x.value);
    // A dof of 0 means held, any other number is an unknown. With dof {0, 0, 0, 4, 5, 6} the three
    // forces are shown and the three moments become dashes.
    for (std::size_t c = 0; c < 6; ++c) row.shown[c] = joint.dof[c] == 0;
    t.rows.push_back(row);
  }
  return t;
}

Table member_table(const ResultMap& map, const FrameResults& r) {
  Table t{"members",
          "Member end forces (member axes x'y'z')",
          MEMBER_SIGN_CONVENTION,
          {"member", "end", "joint"},
          six({"N", "Vy", "Vz", "T", "My", "Mz"}, map.force_unit, moment_unit(map)),
          {},
          end_force_digits(),
          {}};
  // Each member gives two rows, start then end, and each names the joint at that end, so a row can
  // be read by itself.
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const MapMember& member = map.members[m];
    t.rows.push_back(row_of({member.name, "start", map.joints[static_cast<std::size_t>(member.from)].name},
                            r.members[m].start));
    t.rows.push_back(
        row_of({member.name, "end", map.joints[static_cast<std::size_t>(member.to)].name}, r.members[m].end));
  }
  return t;
}

}  // namespace frame_model
