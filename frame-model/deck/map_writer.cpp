// The map file, one JSON object:
//   "format": "frame-model map", "version": 1,
//   "model": the model path as given, "case": the case name ("default"
//     without [[cases]]), "deck_sha256": the SHA-256 of the VORLP0.DAT
//     written with it, as sha256sum prints it: the mark that deck and map
//     are of one run, "title", "units": {"force", "length"} (empty
//     strings when the model gives none),
//   "neq", "jh", "mm": the deck's counts; "jh_input_order": JH had the joints
//     been numbered in the order of the model file,
//   "joints": in deck order (the numbering's joint order), each
//     {"name", "xyz": [X, Y, Z], "dof": [ux, uy, uz, rx, ry, rz]} with the
//     unknown numbers 1 .. NEQ of the deck and 0 for a held component (a
//     support, or the rotations of a joint where every member is hinged),
//   "members": in model order = rod order, each {"name", "rod": 1 .., "from",
//     "to", "length", "axes": [x', y', z'] (rows of global components, double
//     precision), "codes": the rod's 12 code numbers, "release":
//     "none"|"start"|"end"|"both", "fixed_end": 12 numbers, the forces that
//     fixed ends apply to the member under its member loads, in member axes,
//     start N Vy Vz T My Mz then end, the sign of the solver's end forces (0
//     when it has none); the member's true end forces are the solver's plus
//     these, "section_constants": [Jt, Iy, Iz] as the deck carries them},
//   "joint_loads": the case's joint loads as in the model (global),
//     [{"joint", "F": [3], "M": [3]}],
//   "unknowns": for n = 1 .. NEQ, {"joint", "component", "member"}: what
//     unknown n moves; "member" is the member's name for the own end rotation
//     of a member hinged at one end, else null,
//   "load_vector": the deck's loads on the unknowns (joint loads plus the
//     joint loads equivalent to the member loads),
//   "shape_sections": only when the model gives sections by shape, each
//     {"name", "shape", "units", "A", "Jt", "Iy", "Iz", "principal_turn"}:
//     the constants computed from the shape, about its principal axes, in the
//     model's units, and the degrees that turn y' from the shape's y onto
//     them, added to the roll of every member of the section (its "axes"
//     carry the turn).
// A hinge at one end gives the member three own rotation unknowns there, used
// in its "codes" in place of the joint's rotations; a member hinged at both
// ends keeps the joint numbers and carries section constants 0 in the deck
// (so its fixed-end forces are those of a simply supported span).
#include "frame-model/deck/map_writer.h"

#include "companion/json.h"

#include "frame-model/deck/deck_rods.h"

namespace frame_model {
namespace {

using json = companion::Json;

json joints_json(const MapInput& in) {
  json joints = json::array();
  for (int j : in.numbering.joint_order) {
    const Joint& joint = in.model.joints[j];
    joints.push_back({{"name", joint.name}, {"xyz", joint.xyz}, {"dof", in.numbering.joint_codes[j]}});
  }
  return joints;
}

json members_json(const MapInput& in) {
  json members = json::array();
  for (std::size_t m = 0; m < in.model.members.size(); ++m) {
    const Member& member = in.model.members[m];
    members.push_back({{"name", member.name},
                       {"rod", m + 1},
                       {"from", in.model.joints[member.from].name},
                       {"to", in.model.joints[member.to].name},
                       {"length", member_length(in.model, member)},
                       {"axes", in.axes[m].row},
                       {"codes", in.numbering.member_codes[m]},
                       {"release", release_name(member.release)},
                       {"fixed_end", in.case_deck.fixed_end[m]},
                       {"section_constants", deck_section_constants(in.model, member)}});
  }
  return members;
}

json shape_sections_json(const Model& model) {
  json sections = json::array();
  for (const Section& s : model.sections)
    if (!s.shape.empty())
      sections.push_back({{"name", s.name},
                          {"shape", s.shape},
                          {"units", s.units},
                          {"A", s.A},
                          {"Jt", s.Jt},
                          {"Iy", s.Iy},
                          {"Iz", s.Iz},
                          {"principal_turn", s.turn_degrees}});
  return sections;
}

json joint_loads_json(const MapInput& in) {
  json loads = json::array();
  for (const JointLoad& load : in.load_case.loads)
    loads.push_back({{"joint", in.model.joints[load.joint].name}, {"F", load.F}, {"M", load.M}});
  return loads;
}

json unknowns_json(const MapInput& in) {
  json unknowns = json::array();
  for (const Unknown& unknown : in.numbering.unknowns)
    unknowns.push_back(
        {{"joint", in.model.joints[unknown.joint].name},
         {"component", COMPONENT_NAMES[unknown.component]},
         {"member", unknown.member < 0 ? json(nullptr) : json(in.model.members[unknown.member].name)}});
  return unknowns;
}

}  // namespace

std::string map_text(const MapInput& in) {
  json map = {{"format", "frame-model map"},
              {"version", 1},
              {"model", in.model_path},
              {"case", in.load_case.name},
              {"deck_sha256", in.deck_identity},
              {"title", in.model.title},
              {"units", {{"force", in.model.units.force}, {"length", in.model.units.length}}},
              {"neq", in.numbering.NEQ},
              {"jh", in.numbering.JH},
              {"mm", in.numbering.MM},
              {"jh_input_order", in.input_JH},
              {"joints", joints_json(in)},
              {"members", members_json(in)},
              {"joint_loads", joint_loads_json(in)},
              {"unknowns", unknowns_json(in)},
              {"load_vector", in.case_deck.deck.loads}};
  const json shape_sections = shape_sections_json(in.model);
  if (!shape_sections.empty()) map["shape_sections"] = shape_sections;
  return companion::json_text(map, 1);
}

}  // namespace frame_model
