/*
 * Assembles one case's deck: a rod for each member, then a load for each unknown. Members, axes,
 * member codes and fixed-end forces are matched by index, so they must all be in the model's
 * member order. Joint loads and the equivalents of member loads are summed in one double-precision
 * vector, while the fixed-end forces are kept apart in member axes. The model's indexes are used
 * unchecked, so its checks must have run before.
 */
#include "frame-model/deck/deck_builder.h"

#include <cmath>
#include <sstream>

#include "companion/error.h"
#include "frame-model/deck/deck_angles.h"
#include "frame-model/deck/deck_loads.h"
#include "frame-model/deck/deck_rods.h"
#include "frame-model/deck/fixed_end.h"
#include "recio/cp866.h"

namespace frame_model {
namespace {

float single(double value, const std::string& item) {
  const float f = static_cast<float>(value);
  // Refuses both ends of the range: 1e39 would become infinite and 1e-50 would become 0, which
  // could turn a stiffness into nothing. A value that is 0 from the start passes.
  if (!std::isfinite(f) || (value != 0.0 && f == 0.0f)) {
    std::ostringstream text;
    text << item << ": " << value << " is outside the single precision of the deck";
    throw companion::Refusal(text.str());
  }
  return f;
}

companion::FrameRod deck_rod(const Model& model, const Member& member, const Axes& axes,
                             const std::array<int, 12>& codes) {
  const std::string item = "member \"" + member.name + "\"";
  const Material& material = model.materials[member.material];
  companion::FrameRod rod;
  rod.E = single(material.E, "material \"" + material.name + "\": E");
  rod.G = single(material.G, "material \"" + material.name + "\": G");
  rod.A =
      single(model.sections[member.section].A, "section \"" + model.sections[member.section].name + "\": A");
  rod.L = single(member_length(model, member), item + ": length");
  const std::array<double, 3> sect = deck_section_constants(model, member);
  for (int k = 0; k < 3; ++k)
    rod.sect[k] = single(sect[k], "section \"" + model.sections[member.section].name + "\"");
  // Row r is a member axis and column c a global one, so r = 1, c = 2 fills angle[5], the angle
  // between y' and Z.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rod.angle[r * 3 + c] = deck_angle(axes.row[r][c]);
  rod.codes = codes;
  return rod;
}

// Adds each component of the load to its unknown. A component without an unknown is either taken
// by a support, and leaves the deck's loads unchanged, or refused.
void add_joint_load(const Model& model, const Numbering& numbering, const LoadCase& load_case,
                    const JointLoad& load, std::vector<double>& loads) {
  const std::array<int, 6>& codes = numbering.joint_codes[load.joint];
  for (int c = 0; c < 6; ++c) {
    const double value = c < 3 ? load.F[c] : load.M[c - 3];
    // Skipped before the support test, so a joint hinged in every member can still carry forces as
    // long as its moment there is zero.
    if (value == 0.0) continue;
    if (codes[c] != 0) {
      // Codes count from 1 and the vector from 0. Adding, not assigning, lets several loads act on
      // one joint.
      loads[codes[c] - 1] += value;
      continue;
    }
    // Code 0 alone does not tell a supported component from a rotation that no member holds, so
    // the supports are searched.
    bool supported = false;
    for (const Support& support : model.supports)
      if (support.joint == load.joint && support.fixed[c]) supported = true;
    if (!supported)
      throw companion::Refusal(
          "case \"" + load_case.name + "\": joint \"" + model.joints[load.joint].name + "\": a moment " +
          COMPONENT_NAMES[c] +
          " where every member is hinged: nothing holds it (support that rotation or stiffen a member end)");
  }
}

}  // namespace

CaseDeck build_case_deck(const Model& model, const Numbering& numbering, const std::vector<Axes>& axes,
                         const LoadCase& load_case) {
  CaseDeck result;
  companion::FrameDeck& deck = result.deck;
  deck.title = recio::utf8_to_cp866(model.title);
  deck.NEQ = numbering.NEQ;
  for (std::size_t m = 0; m < model.members.size(); ++m)
    deck.rods.push_back(deck_rod(model, model.members[m], axes[m], numbering.member_codes[m]));

  std::vector<double> loads(numbering.NEQ, 0.0);
  for (const JointLoad& load : load_case.loads) add_joint_load(model, numbering, load_case, load, loads);
  // Every member gets twelve zeros first, so one without loads still has its entry.
  result.fixed_end.assign(model.members.size(), {});
  for (const MemberLoad& load : deck_member_loads(model, load_case)) {
    const Member& member = model.members[load.member];
    // The load is turned into member axes before the fixed-end forces are formed, and these depend
    // on whether both ends are released.
    const std::array<double, 12> fixed_end = fixed_end_forces(
        local_load(load, axes[load.member]), member_length(model, member), member.release == Release::both);
    for (int k = 0; k < 12; ++k) result.fixed_end[load.member][k] += fixed_end[k];
    const std::array<double, 12> equivalent = equivalent_joint_loads(fixed_end, axes[load.member]);
    const std::array<int, 12>& codes = numbering.member_codes[load.member];
    // A component with code 0 has no unknown to load; its share remains in result.fixed_end only.
    for (int k = 0; k < 12; ++k)
      if (codes[k] != 0) loads[codes[k] - 1] += equivalent[k];
  }
  // Narrowed only after all loads are summed, so each unknown is rounded once and large loads that
  // cancel are judged by their sum.
  for (int n = 0; n < numbering.NEQ; ++n)
    deck.loads.push_back(
        single(loads[n], "case \"" + load_case.name + "\": load on unknown " + std::to_string(n + 1)));
  return result;
}

}  // namespace frame_model
