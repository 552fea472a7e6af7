/*
 * Copies the model into the engine's types entry by entry, without checking or converting a value.
 * Joints, members, cases and combinations keep their order, because loads, supports and members
 * refer to each other by position and those positions are copied unchanged. The code sits in the
 * engine's namespace, so an unqualified Member or Release is the engine's and the model's carries
 * frame_model::.
 */
#include "frame-model/solve/structure_from_model.h"

namespace companion::frame_engine {
namespace {

Release release_of(frame_model::Release release) {
  switch (release) {
    case frame_model::Release::none: return Release::none;
    case frame_model::Release::start: return Release::start;
    case frame_model::Release::end: return Release::end;
    case frame_model::Release::both: return Release::both;
  }
  // Reached only by a value outside the four enumerators, which then counts as no release.
  return Release::none;
}

Member member_of(const frame_model::Model& model, const frame_model::Member& m) {
  // m.material and m.section are used as positions without a range check, so the model must hold
  // valid ones.
  const frame_model::Material& material = model.materials[m.material];
  const frame_model::Section& section = model.sections[m.section];
  Member member;
  member.name = m.name;
  member.from = m.from;
  member.to = m.to;
  member.E = material.E;
  member.G = material.G;
  member.density = material.density;
  member.A = section.A;
  member.Jt = section.Jt;
  member.Iy = section.Iy;
  member.Iz = section.Iz;
  member.roll = m.roll;
  member.towards = m.towards;
  member.release = release_of(m.release);
  member.offset_start = m.offset_start;
  member.offset_end = m.offset_end;
  return member;
}

LoadCase case_of(const frame_model::LoadCase& c) {
  LoadCase load_case;
  load_case.name = c.name;
  // The braces fill the engine's fields by position, here and in the loops below: reordering
  // fields in the engine's struct would put values in the wrong place, without an error where the
  // types agree.
  for (const frame_model::JointLoad& p : c.loads) load_case.joint_loads.push_back({p.joint, p.F, p.M});
  for (const frame_model::MemberLoad& w : c.member_loads)
    load_case.member_loads.push_back({w.member, w.w, w.w_end, w.from, w.to, w.local});
  for (const frame_model::MemberPointLoad& p : c.point_loads)
    load_case.point_loads.push_back({p.member, p.at, p.F, p.M, p.local});
  for (const frame_model::Settlement& s : c.settlements)
    load_case.settlements.push_back({s.joint, s.component, s.value});
  load_case.gravity = c.gravity;
  return load_case;
}

}  // namespace

Structure structure_from_model(const frame_model::Model& model) {
  Structure s;
  s.title = model.title;
  s.units = {model.units.force, model.units.length};
  s.joints.reserve(model.joints.size());
  for (const frame_model::Joint& j : model.joints) s.joints.push_back({j.name, j.xyz});
  s.members.reserve(model.members.size());
  // The third member here is still the third in the model, which keeps the member positions in the
  // loads right.
  for (const frame_model::Member& m : model.members) s.members.push_back(member_of(model, m));
  for (const frame_model::Support& support : model.supports)
    s.supports.push_back({support.joint, support.fixed, support.spring});
  for (const frame_model::LoadCase& c : model.cases) s.cases.push_back(case_of(c));
  for (const frame_model::Combination& c : model.combinations) s.combinations.push_back({c.name, c.factors});
  return s;
}

}  // namespace companion::frame_engine
