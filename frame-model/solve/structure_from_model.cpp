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
  return Release::none;
}

Member member_of(const frame_model::Model& model, const frame_model::Member& m) {
  const frame_model::Material& material = model.materials[m.material];
  const frame_model::Section& section = model.sections[m.section];
  Member member;
  member.name = m.name;
  member.from = m.from;
  member.to = m.to;
  member.E = material.E;
  member.G = material.G;
  member.A = section.A;
  member.Jt = section.Jt;
  member.Iy = section.Iy;
  member.Iz = section.Iz;
  member.roll = m.roll;
  member.towards = m.towards;
  member.release = release_of(m.release);
  return member;
}

LoadCase case_of(const frame_model::LoadCase& c) {
  LoadCase load_case;
  load_case.name = c.name;
  for (const frame_model::JointLoad& p : c.loads) load_case.joint_loads.push_back({p.joint, p.F, p.M});
  for (const frame_model::MemberLoad& w : c.member_loads) {
    DistributedLoad load;
    load.member = w.member;
    load.w = w.w;
    load.local = w.local;
    load_case.member_loads.push_back(load);
  }
  return load_case;
}

}  // namespace

Structure structure_from_model(const frame_model::Model& model) {
  Structure s;
  s.title = model.title;
  s.units = {model.units.force, model.units.length};
  for (const frame_model::Joint& j : model.joints) s.joints.push_back({j.name, j.xyz});
  for (const frame_model::Member& m : model.members) s.members.push_back(member_of(model, m));
  for (const frame_model::Support& support : model.supports)
    s.supports.push_back({support.joint, support.fixed, {}});
  for (const frame_model::LoadCase& c : model.cases) s.cases.push_back(case_of(c));
  return s;
}

}  // namespace companion::frame_engine
