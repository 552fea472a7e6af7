#include "frame-model/results/results_json.h"

#include "companion/json.h"

namespace frame_model {

std::string results_json(const ResultMap& map, const FrameResults& r) {
  using ordered_json = companion::Json;
  ordered_json doc;
  doc["indicator"] = r.IER;
  doc["case"] = map.case_name;
  doc["deck_sha256"] = map.deck_identity;
  doc["units"] = {{"force", map.force_unit}, {"length", map.length_unit}};
  ordered_json joints = ordered_json::object();
  for (std::size_t j = 0; j < map.joints.size(); ++j) joints[map.joints[j].name] = {{"u", r.joint_u[j]}};
  doc["joints"] = joints;
  ordered_json reactions = ordered_json::object();
  for (const Reaction& x : r.reactions)
    reactions[map.joints[static_cast<std::size_t>(x.joint)].name] = x.value;
  doc["reactions"] = reactions;
  doc["equilibrium"] = {{"force", r.equilibrium.force},
                        {"moment", r.equilibrium.moment},
                        {"relative", r.equilibrium.relative},
                        {"holds", r.equilibrium.holds()}};
  ordered_json members = ordered_json::object();
  for (std::size_t m = 0; m < map.members.size(); ++m)
    members[map.members[m].name] = {{"start", r.members[m].start}, {"end", r.members[m].end}};
  doc["members"] = members;
  return companion::json_text(doc);
}

}  // namespace frame_model
