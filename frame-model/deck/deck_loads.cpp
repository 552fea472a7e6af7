/*
 * Screens the model for what a deck has no place for, and lists the member loads of a case with
 * the self-weight added. The screening goes through members, supports and then the cases, and
 * throws at the first item found. deck_member_loads does not look at the extent or shape of a load
 * again, so check_deck_can_take must have passed before its result goes into a deck.
 */
#include "frame-model/deck/deck_loads.h"

#include <algorithm>

#include "companion/error.h"
#include "frame-model/model/axes.h"

namespace frame_model {
namespace {

const std::string SOLVE_TAKES_IT = "; \"frame-model solve\" takes it";

[[noreturn]] void refuse(const std::string& path, int line, const std::string& text) {
  throw companion::Refusal(path + (line > 0 ? ":" + std::to_string(line) : "") + ": " + text +
                           SOLVE_TAKES_IT);
}

// An exact test without tolerance: an offset of 1e-12 is refused too, while -0.0 counts as zero.
bool is_zero(const Vec3& v) { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0; }

std::string case_prefix(const Model& model, const LoadCase& c) {
  return model.has_named_cases ? "case \"" + c.name + "\": " : "";
}

void check_members(const Model& model, const std::string& path) {
  for (const Member& m : model.members) {
    const std::string item = "member \"" + m.name + "\": ";
    if (!is_zero(m.offset_start)) refuse(path, m.line, item + "offset_start: frame has no rigid end offsets");
    if (!is_zero(m.offset_end)) refuse(path, m.line, item + "offset_end: frame has no rigid end offsets");
  }
}

void check_supports(const Model& model, const std::string& path) {
  // In the order of Support::spring, since the index k picks both the value and its name.
  static const char* const keys[] = {"kx", "ky", "kz", "rx", "ry", "rz"};
  for (const Support& s : model.supports)
    for (int k = 0; k < 6; ++k)
      if (s.spring[k] != 0.0)
        refuse(
            path, s.line,
            "support \"" + model.joints[s.joint].name + "\": " + keys[k] + ": frame has no support springs");
}

void check_case(const Model& model, const LoadCase& c, const std::string& path) {
  const std::string prefix = case_prefix(model, c);
  for (std::size_t i = 0; i < c.member_loads.size(); ++i) {
    const MemberLoad& w = c.member_loads[i];
    const Member& member = model.members[w.member];
    if (w.whole_and_uniform(member_length(model, member))) continue;
    // Names the first key that breaks the rule: a w_end different from w, then a start other than
    // 0, and otherwise the end. A w_end equal to w is not blamed, so with from = 1 the message
    // says "from".
    const std::string key = w.w_end && *w.w_end != w.w ? "w_end" : (w.from != 0.0 ? "from" : "to");
    refuse(path, w.line,
           prefix + "member load " + std::to_string(i + 1) + " on member \"" + member.name + "\": " + key +
               ": frame takes member loads only uniform over the whole member");
  }
  // One point load is enough to refuse the case, so the first is named and the number in the
  // message is fixed at 1.
  if (!c.point_loads.empty()) {
    const MemberPointLoad& p = c.point_loads.front();
    refuse(path, p.line,
           prefix + "member point load 1 on member \"" + model.members[p.member].name +
               "\": member_point_loads: frame takes no point loads on members (a joint there carries them)");
  }
  if (!c.settlements.empty()) {
    const Settlement& s = c.settlements.front();
    refuse(path, s.line,
           prefix + "settlement 1 of joint \"" + model.joints[s.joint].name + "\": " +
               COMPONENT_NAMES[s.component] + ": frame has no settlements (prescribed displacements)");
  }
}

}  // namespace

void check_deck_can_take(const Model& model, const std::string& model_path) {
  check_members(model, model_path);
  check_supports(model, model_path);
  for (const LoadCase& c : model.cases) check_case(model, c, model_path);
}

std::vector<MemberLoad> deck_member_loads(const Model& model, const LoadCase& load_case) {
  // A copy, so that the self-weight is appended without changing the case.
  std::vector<MemberLoad> loads = load_case.member_loads;
  if (is_zero(load_case.gravity)) return loads;
  for (std::size_t m = 0; m < model.members.size(); ++m) {
    const Member& member = model.members[m];
    // weight per length ρ A g along the gravity, global
    const double rho_A = model.materials[member.material].density * model.sections[member.section].A;
    if (rho_A == 0.0) continue;
    // Only the member and w are set here; the other fields keep their defaults, which must go on
    // meaning a uniform global load over the whole member.
    MemberLoad w;
    w.member = static_cast<int>(m);
    // With density 7850, A = 0.01 and gravity (0, 0, -9.81), rho_A is 78.5 and w is (0, 0,
    // -770.085).
    for (int k = 0; k < 3; ++k) w.w[k] = rho_A * load_case.gravity[k];
    loads.push_back(w);
  }
  return loads;
}

}  // namespace frame_model
