// The JSON document of a solved model. Its keys are a contract:
//   {"cases": {NAME: R}, "combinations": {NAME: R}, "envelopes": E,
//    "warnings": [{"kind", "text"}], "solver": {"unknowns", "kind",
//    "pivot_ratio"}, and with --legacy "legacy": {NAME: {"indicator",
//    "largest_displacement", "largest_difference", "relative", "worst"}}},
// where R is the object `frame-model results --json` writes ("indicator"
// 0, "case" (the case's or combination's name), "deck_sha256" (of the
// case's deck when --legacy wrote it, else null), "units", "joints",
// "reactions", "equilibrium", "members", "warnings" (the model's, as at the
// top)), each member gaining
//   "extremes": {Q: {"least", "least_x", "greatest", "greatest_x"}} for Q in
//     N Vy Vz T My Mz ux uy uz,
//   "chord_deflection": {"value", "x"}: the largest sqrt(uy² + uz²),
//   "stations": [{"x", "N", "Vy", "Vz", "T", "My", "Mz", "ux", "uy", "uz"}]
// (member axes, x from the from joint, deflections from the chord), and
//   E = {"over": "combinations"|"cases", "joints": {NAME: {"least": [6],
//   "greatest": [6], "least_by": [6 names], "greatest_by": [...]}},
//   "members": {NAME: the same with 12 (start N Vy Vz T My Mz, then end)}}.
// With one chosen load set the document is that set's R alone.
#include <algorithm>

#include "companion/identity.h"
#include "frame-model/solve/in_order.h"
#include "frame-model/solve/json_stream.h"
#include "frame-model/solve/results_view.h"
#include "frame-model/solve/solve_output.h"
#include "frame-model/solve/solve_tables.h"

namespace frame_model {
namespace {

void joints_json(JsonStream& j, const ResultMap& map, const engine::LoadSetResult& set) {
  j.key("joints").begin_object();
  for (std::size_t k = 0; k < map.joints.size(); ++k) {
    j.key(map.joints[k].name).begin_object(true);
    j.key("u").numbers(set.joint_u[k]);
    j.end_object();
  }
  j.end_object();
}

void reactions_json(JsonStream& j, const ResultMap& map, const engine::LoadSetResult& set) {
  j.key("reactions").begin_object();
  for (const engine::Reaction& r : set.reactions) j.key(map.joints[r.joint].name).numbers(r.value);
  j.end_object();
}

void equilibrium_json(JsonStream& j, const FrameResults& r) {
  j.key("equilibrium").begin_object();
  j.key("force").numbers(r.equilibrium.force);
  j.key("moment").numbers(r.equilibrium.moment);
  j.key("relative").value(r.equilibrium.relative);
  j.key("holds").value(r.equilibrium.holds());
  j.end_object();
}

void extremes_json(JsonStream& j, const engine::MemberResult& m) {
  j.key("extremes").begin_object();
  for (int q = 0; q < engine::QUANTITIES; ++q) {
    j.key(engine::QUANTITY_NAMES[q]).begin_object(true);
    j.key("least").value(m.least[q].value);
    j.key("least_x").value(m.least[q].x);
    j.key("greatest").value(m.greatest[q].value);
    j.key("greatest_x").value(m.greatest[q].x);
    j.end_object();
  }
  j.end_object();
  j.key("chord_deflection").begin_object(true);
  j.key("value").value(m.chord_deflection.value);
  j.key("x").value(m.chord_deflection.x);
  j.end_object();
}

void stations_json(JsonStream& j, const std::vector<engine::Station>& stations) {
  j.key("stations").begin_array();
  for (const engine::Station& s : stations) {
    j.begin_object(true);
    j.key("x").value(s.x);
    for (int q = 0; q < engine::QUANTITIES; ++q) j.key(engine::QUANTITY_NAMES[q]).value(s.value[q]);
    j.end_object();
  }
  j.end_array();
}

void member_json(JsonStream& j, const SolveOutput& o, LoadSetRef ref, const engine::LoadSetResult& set,
                 std::size_t m) {
  const engine::MemberResult& r = set.members[m];
  j.key(o.map.members[m].name).begin_object();
  j.key("start").numbers(r.ends.start);
  j.key("end").numbers(r.ends.end);
  extremes_json(j, r);
  stations_json(j, o.stations.stations(ref, m, o.station_count));
  j.end_object();
}

// The members in parts of MEMBERS_PER_PART, each part's text (its stations
// made and its numbers written) on a thread of its own.
constexpr std::size_t MEMBERS_PER_PART = 128;

void members_json(JsonStream& j, const SolveOutput& o, LoadSetRef ref, const engine::LoadSetResult& set) {
  j.key("members").begin_object();
  const std::size_t n = o.map.members.size(), parts = (n + MEMBERS_PER_PART - 1) / MEMBERS_PER_PART;
  const int depth = j.depth();
  const auto part_text = [&](std::size_t k) {
    std::string text;
    JsonStream fragment([&text](std::string_view bytes) { text += bytes; }, depth, k == 0 ? 0 : 1);
    for (std::size_t m = k * MEMBERS_PER_PART; m < std::min(n, (k + 1) * MEMBERS_PER_PART); ++m)
      member_json(fragment, o, ref, set, m);
    fragment.finish();
    return text;
  };
  in_order(parts, output_threads(), part_text, [&](std::size_t k, const std::string& text) {
    j.raw(text, static_cast<int>(std::min(n, (k + 1) * MEMBERS_PER_PART) - k * MEMBERS_PER_PART));
  });
  j.end_object();
}

void warnings_json(JsonStream& j, const SolveOutput& o) {
  j.key("warnings").begin_array();
  for (const engine::Warning& w : o.solved.solution.warnings) {
    j.begin_object(true);
    j.key("kind").value(w.kind);
    j.key("text").value(w.text);
    j.end_object();
  }
  j.end_array();
}

// The SHA-256 of the case's deck when --legacy wrote it, else null.
void deck_identity_json(JsonStream& j, const SolveOutput& o, LoadSetRef ref) {
  j.key("deck_sha256");
  if (o.legacy && !ref.combination)
    j.value(companion::sha256_hex(o.legacy->decks.files[2 * ref.index].bytes));
  else
    j.null();
}

void load_set_json(JsonStream& j, const SolveOutput& o, LoadSetRef ref) {
  const engine::LoadSetResult& set = o.solved.result(ref);
  j.begin_object();
  j.key("indicator").value(0);
  j.key("case").value(set.name);
  deck_identity_json(j, o, ref);
  j.key("units").begin_object(true);
  j.key("force").value(o.map.force_unit);
  j.key("length").value(o.map.length_unit);
  j.end_object();
  joints_json(j, o.map, set);
  reactions_json(j, o.map, set);
  equilibrium_json(j, o.frame_results(set));
  members_json(j, o, ref, set);
  warnings_json(j, o);
  j.end_object();
}

template <std::size_t n>
void range_json(JsonStream& j, const std::array<engine::Range, n>& ranges,
                const std::vector<engine::LoadSetResult>& sets) {
  j.begin_object();
  std::array<double, n> least, greatest;
  for (std::size_t k = 0; k < n; ++k) least[k] = ranges[k].least, greatest[k] = ranges[k].greatest;
  j.key("least").numbers(least);
  j.key("greatest").numbers(greatest);
  j.key("least_by").begin_array(true);
  for (const engine::Range& r : ranges) j.value(sets[r.least_by].name);
  j.end_array();
  j.key("greatest_by").begin_array(true);
  for (const engine::Range& r : ranges) j.value(sets[r.greatest_by].name);
  j.end_array();
  j.end_object();
}

void envelopes_json(JsonStream& j, const SolveOutput& o) {
  const engine::Solution& s = o.solved.solution;
  const auto& sets = s.envelopes.over_combinations ? s.combinations : s.cases;
  j.key("envelopes").begin_object();
  j.key("over").value(enveloped_sets(o.solved));
  j.key("joints").begin_object();
  for (std::size_t k = 0; k < o.map.joints.size(); ++k)
    range_json(j.key(o.map.joints[k].name), s.envelopes.joint_u[k], sets);
  j.end_object();
  j.key("members").begin_object();
  for (std::size_t m = 0; m < o.map.members.size(); ++m)
    range_json(j.key(o.map.members[m].name), s.envelopes.member_ends[m], sets);
  j.end_object();
  j.end_object();
}

void solver_json(JsonStream& j, const SolveOutput& o) {
  const engine::Solution& s = o.solved.solution;
  j.key("solver").begin_object(true);
  j.key("unknowns").value(s.unknowns);
  j.key("kind").value(engine::solver_name(s.solver));
  j.key("pivot_ratio").value(s.pivot_ratio);
  j.end_object();
}

void legacy_json(JsonStream& j, const LegacyCheck& legacy) {
  j.key("legacy").begin_object();
  for (const LegacyCase& c : legacy.cases) {
    j.key(c.name).begin_object(true);
    j.key("indicator").value(c.IER);
    j.key("largest_displacement").value(c.largest_displacement);
    j.key("largest_difference").value(c.largest_difference);
    j.key("relative").value(c.relative());
    j.key("worst").value(c.worst);
    j.end_object();
  }
  j.end_object();
}

void sets_json(JsonStream& j, const SolveOutput& o, const char* key, bool combinations) {
  j.key(key).begin_object();
  for (const LoadSetRef ref : o.solved.load_sets()) {
    if (ref.combination != combinations) continue;
    j.key(o.solved.result(ref).name);
    load_set_json(j, o, ref);
  }
  j.end_object();
}

}  // namespace

void write_solve_json(companion::OutputStream& out, const SolveOutput& o) {
  write_solve_json(o, [&out](std::string_view bytes) { out.write(bytes); });
}

void write_solve_json(const SolveOutput& o, const std::function<void(std::string_view)>& sink) {
  JsonStream j(sink);
  if (o.chosen) {
    load_set_json(j, o, *o.chosen);
  } else {
    j.begin_object();
    sets_json(j, o, "cases", false);
    sets_json(j, o, "combinations", true);
    envelopes_json(j, o);
    warnings_json(j, o);
    solver_json(j, o);
    if (o.legacy) legacy_json(j, *o.legacy);
    j.end_object();
  }
  j.finish();
}

}  // namespace frame_model
