/*
 * Ties a map to a model and a report to a deck before results are shown in the model's names.
 * Aligning looks up each model joint and member in the map by name, checks place and connectivity,
 * and rewrites the map in the model's order with its joint indices renumbered. The report check
 * compares two lists of text lines, the input echo and then the matrix. Every mismatch throws a
 * Refusal.
 */
#include "frame-model/results/report_match.h"

#include <algorithm>
#include <cmath>

#include "companion/error.h"

namespace frame_model {
namespace {

std::string triple(const Vec3& v) {
  return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ")";
}

bool same_place(const Vec3& a, const Vec3& b) {
  // The allowed difference is 1e-9 times the larger coordinate, but at least 1e-9, so values
  // around zero are not held to exact equality.
  for (std::size_t c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 1e-9 * std::max({1.0, std::abs(a[c]), std::abs(b[c])})) return false;
  return true;
}

}  // namespace

void align_map_to_model(ResultMap& map, const Model& model, const std::string& map_path) {
  const auto refuse = [&](const std::string& what) {
    throw companion::Refusal(map_path + " was written for another model (" + what +
                             "); write the deck again with \"frame-model deck\" and run frame on it");
  };
  if (map.joints.size() != model.joints.size())
    refuse(std::to_string(map.joints.size()) + " joints in the map, " + std::to_string(model.joints.size()) +
           " in the model");
  if (map.members.size() != model.members.size())
    refuse(std::to_string(map.members.size()) + " members in the map, " +
           std::to_string(model.members.size()) + " in the model");
  // joint_at[map position] = model position
  std::vector<int> joint_at(map.joints.size(), -1);
  // The reordered lists are built aside and moved into the map only after the last check, so a
  // refusal leaves the map as it was.
  std::vector<MapJoint> joints(model.joints.size());
  for (std::size_t j = 0; j < model.joints.size(); ++j) {
    const Joint& joint = model.joints[j];
    const auto found = std::find_if(map.joints.begin(), map.joints.end(),
                                    [&](const MapJoint& x) { return x.name == joint.name; });
    if (found == map.joints.end()) refuse("joint \"" + joint.name + "\" is not in the map");
    if (!same_place(found->xyz, joint.xyz))
      refuse("joint \"" + joint.name + "\" is at " + triple(joint.xyz) + " in the model, " +
             triple(found->xyz) + " in the map");
    // Records where each map joint went. With map order B, A and model order A, B, joint_at
    // becomes {1, 0}, and a member starting at map joint 0 (B) then starts at model joint 1.
    joint_at[static_cast<std::size_t>(found - map.joints.begin())] = static_cast<int>(j);
    // The copy keeps its dof numbers, so displacements are still found in the report after the
    // reordering.
    joints[j] = *found;
  }
  std::vector<MapMember> members(model.members.size());
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    const auto found = std::find_if(map.members.begin(), map.members.end(),
                                    [&](const MapMember& x) { return x.name == member.name; });
    if (found == map.members.end()) refuse("member \"" + member.name + "\" is not in the map");
    MapMember aligned = *found;
    // The ends are translated to model positions before the comparison; the map's own indices
    // follow another order and could not be compared with the model's.
    aligned.from = joint_at[static_cast<std::size_t>(found->from)];
    aligned.to = joint_at[static_cast<std::size_t>(found->to)];
    if (aligned.from != member.from || aligned.to != member.to)
      refuse("member \"" + member.name + "\" joins other joints in the model");
    // The rod number travels with the member. After this step members[m].rod need not be m + 1, so
    // report values have to be looked up through rod.
    members[m] = aligned;
  }
  // Loads keep their own order; only the joint index changes, and it has to change together with
  // map.joints.
  for (MapJointLoad& load : map.joint_loads) load.joint = joint_at[static_cast<std::size_t>(load.joint)];
  map.joints = std::move(joints);
  map.members = std::move(members);
}

void check_report_matches_deck(const SolvedReport& report, const companion::DeckRecords& deck,
                               const std::string& report_path, const std::string& deck_name) {
  const auto first_difference = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Returns the length of the common beginning, which equals both sizes only when the lists are
    // identical; a list that merely stops early therefore differs at its first absent line.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
  };
  const auto refuse = [&](const std::string& where) {
    throw companion::Refusal(report_path + " does not belong to " + deck_name + ": " + where +
                             " differs; write the deck again and run frame on it");
  };
  const std::size_t echo = first_difference(report.echo, deck.echo);
  if (echo < std::max(report.echo.size(), deck.echo.size()))
    refuse("line " + std::to_string(echo + 1) + " of its input echo");
  const std::size_t matrix = first_difference(report.matrix, deck.matrix);
  if (matrix < std::max(report.matrix.size(), deck.matrix.size()))
    refuse("line " + std::to_string(matrix + 1) + " of its stiffness matrix");
}

}  // namespace frame_model
