/*
 * Builds one JSON document from the map's names and units and the computed results, rounding the
 * numbers on the way in. Names come from the map and values from FrameResults, matched by index,
 * so both must describe the same run in the same order.
 */
#include "frame-model/results/results_json.h"

#include "companion/json.h"
#include "companion/number_text.h"
#include "frame-model/results/results_tables.h"

namespace frame_model {
namespace {

// Each value with the digits it carries.
template <std::size_t N>
std::array<double, N> kept(const std::array<double, N>& values, companion::Digits digits) {
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = companion::kept(values[i], digits);
  return out;
}

}  // namespace

std::string results_json(const ResultMap& map, const FrameResults& r) {
  using ordered_json = companion::Json;
  // Displacements, forces and equilibrium sums each keep their own number of digits, so that the
  // JSON claims no more precision than the report has.
  const companion::Digits u = displacement_digits(), f = end_force_digits(), eq = equilibrium_digits();
  ordered_json doc;
  doc["indicator"] = r.IER;
  doc["case"] = map.case_name;
  doc["deck_sha256"] = map.deck_identity;
  doc["units"] = {{"force", map.force_unit}, {"length", map.length_unit}};
  // Made an object explicitly, so that it stays one even when the loop adds nothing. Entries are
  // keyed by name, so names must be unique.
  ordered_json joints = ordered_json::object();
  for (std::size_t j = 0; j < map.joints.size(); ++j)
    joints[map.joints[j].name] = {{"u", kept(r.joint_u[j], u)}};
  doc["joints"] = joints;
  ordered_json reactions = ordered_json::object();
  // Reactions carry a joint index and are not parallel to map.joints. A free component appears as
  // the stored number, which support_reactions leaves at 0, not as a dash.
  for (const Reaction& x : r.reactions)
    reactions[map.joints[static_cast<std::size_t>(x.joint)].name] = kept(x.value, f);
  doc["reactions"] = reactions;
  doc["equilibrium"] = {{"force", kept(r.equilibrium.force, eq)},
                        {"moment", kept(r.equilibrium.moment, eq)},
                        {"relative", companion::kept(r.equilibrium.relative, RELATIVE_DIGITS)},
                        {"holds", r.equilibrium.holds()}};
  ordered_json members = ordered_json::object();
  for (std::size_t m = 0; m < map.members.size(); ++m)
    members[map.members[m].name] = {{"start", kept(r.members[m].start, f)},
                                    {"end", kept(r.members[m].end, f)}};
  doc["members"] = members;
  ordered_json warnings = ordered_json::array();
  for (const companion::frame_engine::Warning& w : r.warnings)
    warnings.push_back({{"kind", w.kind}, {"text", w.text}});
  doc["warnings"] = warnings;
  return companion::json_text(doc);
}

}  // namespace frame_model
