#include "frame-model/check/model_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/decks/frame_deck.h"
#include "companion/error.h"
#include "frame-model/check/mechanism.h"
#include "frame-model/deck/deck_rods.h"

namespace frame_model {
namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

void check_member_count(const Model& model) {
  const int count = static_cast<int>(model.members.size());
  if (count == 0) throw companion::Refusal("the model has no members");
  if (count > companion::kMaxRods)
    throw companion::Refusal("the model has " + std::to_string(count) +
                             " members; the frame solver takes at most " +
                             std::to_string(companion::kMaxRods));
}

void check_every_joint_reached(const Model& model) {
  std::vector<bool> reached(model.joints.size(), false);
  for (const Member& member : model.members) reached[member.from] = reached[member.to] = true;
  for (std::size_t j = 0; j < model.joints.size(); ++j)
    if (!reached[j])
      throw companion::Refusal(place(model, model.joints[j].line) + "joint " + quoted(model.joints[j].name) +
                               ": no member reaches it");
}

// Two joints closer than this share of the model's extent are one place.
constexpr double SAME_PLACE = 1e-9;

void check_joints_apart(const Model& model) {
  double extent = 0.0;
  for (const Joint& a : model.joints)
    for (int k = 0; k < 3; ++k) extent = std::max(extent, std::fabs(a.xyz[k] - model.joints[0].xyz[k]));
  for (std::size_t i = 0; i < model.joints.size(); ++i)
    for (std::size_t j = i + 1; j < model.joints.size(); ++j) {
      const Vec3& a = model.joints[i].xyz;
      const Vec3& b = model.joints[j].xyz;
      if (length({a[0] - b[0], a[1] - b[1], a[2] - b[2]}) <= SAME_PLACE * extent)
        throw companion::Refusal(place(model, model.joints[j].line) + "joint " +
                                 quoted(model.joints[j].name) + " is at the same place as joint " +
                                 quoted(model.joints[i].name) + " (line " +
                                 std::to_string(model.joints[i].line) + ")");
    }
}

}  // namespace

std::vector<Axes> check_geometry(const Model& model) {
  check_member_count(model);
  check_every_joint_reached(model);
  check_joints_apart(model);
  std::vector<Axes> axes;
  for (const Member& member : model.members) axes.push_back(member_axes(model, member));
  return axes;
}

void check_capacity(const Numbering& numbering) {
  if (numbering.NEQ > companion::kMaxUnknowns)
    throw companion::Refusal("the model has " + std::to_string(numbering.NEQ) +
                             " unknowns; the frame solver takes at most " +
                             std::to_string(companion::kMaxUnknowns));
  if (numbering.NEQ < 2)
    throw companion::Refusal(
        "the model has " + std::to_string(numbering.NEQ) +
        " unknown(s); the frame solver needs at least 2 (the supports hold nearly everything)");
}

std::string check_not_mechanism(const Model& model, const Numbering& numbering,
                                const std::vector<Axes>& axes) {
  const DenseMatrix K = assemble_stiffness(exact_rods(model, numbering, axes), numbering.NEQ);
  const RankTest rank = rank_test(K);
  if (rank.free)
    throw companion::Refusal(
        "the model is a mechanism: " + describe_unknown(model, numbering.unknowns[*rank.free - 1]) +
        " (unknown " + std::to_string(*rank.free) + ") is free to move; add a support or a member");
  if (!rank.weak) return "";
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1E", rank.pivot_ratio);
  return "the model is nearly a mechanism: " + describe_unknown(model, numbering.unknowns[*rank.weak - 1]) +
         " (unknown " + std::to_string(*rank.weak) + ") is held " + ratio +
         " times as stiffly as the stiffest motion; frame's single-precision solution will keep few or none "
         "of "
         "its digits";
}

}  // namespace frame_model
