/*
 * Refuses to pair a map with a model, or a report with a deck, when the two disagree. The map
 * check compares counts first, then joints position by position, then members by name. Joints have
 * to be settled before members, because a member's ends are compared as joint indices, and those
 * mean the same joint only when both lists share one order. Both checks throw ModelError at the
 * first difference and return quietly otherwise.
 */
#include "frame-model/report_match.h"

#include <algorithm>
#include <cmath>

#include "frame-model/model_error.h"

namespace frame_model {
namespace {

std::string triple(const Vec3& v) {
  return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ")";
}

bool same_place(const Vec3& a, const Vec3& b) {
  // The tolerance is relative with a floor of 1: near zero a coordinate may differ by 1e-9, at
  // 2000 by 2e-6.
  for (std::size_t c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > 1e-9 * std::max({1.0, std::abs(a[c]), std::abs(b[c])})) return false;
  return true;
}

}  // namespace

void check_map_matches_model(const ResultMap& map, const Model& model, const std::string& map_path) {
  const auto refuse = [&](const std::string& what) {
    throw ModelError(map_path + " was written for another model (" + what +
                     "); write the deck again with \"frame-model deck\" and run frame on it");
  };
  if (map.joints.size() != model.joints.size())
    refuse(std::to_string(map.joints.size()) + " joints in the map, " + std::to_string(model.joints.size()) +
           " in the model");
  if (map.members.size() != model.members.size())
    refuse(std::to_string(map.members.size()) + " members in the map, " + std::to_string(model.members.size()) +
           " in the model");
  // The count check above is what makes model.joints[j] valid for every j here.
  for (std::size_t j = 0; j < map.joints.size(); ++j) {
    const Joint& joint = model.joints[j];
    if (map.joints[j].name != joint.name) refuse("joint " + std::to_string(j + 1) + " is \"" + joint.name +
                                                 "\" in the model, \"" + map.joints[j].name + "\" in the map");
    if (!same_place(map.joints[j].xyz, joint.xyz))
      refuse("joint \"" + joint.name + "\" is at " + triple(joint.xyz) + " in the model, " +
             triple(map.joints[j].xyz) + " in the map");
  }
  for (const MapMember& m : map.members) {
    const auto found = std::find_if(model.members.begin(), model.members.end(),
                                    [&](const Member& x) { return x.name == m.name; });
    // refuse throws, so found is dereferenced below only when it points at a member.
    if (found == model.members.end()) refuse("member \"" + m.name + "\" is not in the model");
    if (found->from != m.from || found->to != m.to)
      refuse("member \"" + m.name + "\" joins other joints in the model");
  }
}

void check_echo_matches_deck(const std::vector<std::string>& report_echo, const std::vector<std::string>& deck_echo,
                             const std::string& report_path, const std::string& deck_path) {
  for (std::size_t i = 0; i < std::max(report_echo.size(), deck_echo.size()); ++i) {
    if (i < report_echo.size() && i < deck_echo.size() && report_echo[i] == deck_echo[i]) continue;
    throw ModelError(report_path + " does not belong to " + deck_path + ": line " + std::to_string(i + 1) +
                     " of its input echo differs from that deck; run frame on the deck again");
  }
}

}  // namespace frame_model
