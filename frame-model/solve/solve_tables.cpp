/*
 * Turns a solved model into tables: the extremes along each member of one load set, and the
 * envelopes of joint displacements and member end forces over many sets. The envelope tables share
 * one empty frame and one row builder, which turns the indices of the governing sets into names.
 * Rows are matched to names by position, so the result map and the solution must list joints and
 * members in the same order.
 */
#include "frame-model/solve/solve_tables.h"

namespace frame_model {
namespace {

constexpr std::array<const char*, 6> FORCE_NAMES = {"N", "Vy", "Vz", "T", "My", "Mz"};

std::string with_unit(const std::string& name, const std::string& unit) {
  return unit.empty() ? name : name + " [" + unit + "]";
}

// The unit of quantity q along a member.
std::string quantity_unit(const ResultMap& map, int q) {
  // Compares positions, so it depends on the order N Vy Vz T My Mz ux uy uz: My (4) is past Vz (2)
  // but not past Mz (5) and gets the moment unit, while uy (7) falls through to the length unit.
  if (q <= engine::Vz) return map.force_unit;
  if (q <= engine::Mz) return moment_unit(map);
  return map.length_unit;
}

const std::vector<engine::LoadSetResult>& enveloped(const SolvedModel& solved) {
  return solved.solution.envelopes.over_combinations ? solved.solution.combinations : solved.solution.cases;
}

Row range_row(std::vector<std::string> keys, const engine::Range& r, const SolvedModel& solved) {
  // least_by and greatest_by are positions in the list the envelopes ran over; looked up in the
  // other list, the same position would name a different set.
  const auto& sets = enveloped(solved);
  return {std::move(keys),
          {r.least, r.greatest},
          {true, true},
          {sets[r.least_by].name, sets[r.greatest_by].name}};
}

// The value columns carry no unit because one table mixes forces with moments, or translations
// with rotations; the row keys or the note give it instead.
Table envelope_frame(const char* title, std::vector<std::string> keys, const std::string& unit_note) {
  return {"envelope",
          title,
          unit_note,
          std::move(keys),
          {{"least", ""}, {"greatest", ""}},
          {},
          companion::exact(),
          {"least by", "greatest by"}};
}

}  // namespace

const char* enveloped_sets(const SolvedModel& solved) {
  return solved.solution.envelopes.over_combinations ? "combinations" : "cases";
}

Table extremes_table(const ResultMap& map, const engine::LoadSetResult& set) {
  Table t{
      "extremes",
      "Along the members: least and greatest values and where they are (member axes, x from the from joint)",
      "forces on the cut face whose outward normal is +x' (N > 0 in tension); deflections from the chord "
      "through the member's displaced ends",
      {"member", "quantity"},
      {{"least", ""}, {"at x", map.length_unit}, {"greatest", ""}, {"at x", map.length_unit}},
      {},
      companion::exact(),
      {}};
  for (std::size_t m = 0; m < map.members.size(); ++m) {
    const engine::MemberResult& r = set.members[m];
    for (int q = 0; q < engine::QUANTITIES; ++q)
      t.rows.push_back({{map.members[m].name, with_unit(engine::QUANTITY_NAMES[q], quantity_unit(map, q))},
                        {r.least[q].value, r.least[q].x, r.greatest[q].value, r.greatest[q].x},
                        {true, true, true, true},
                        {}});
    // This quantity is a magnitude with no least recorded, so the two zeros only fill the columns
    // and are flagged false, unlike a real 0.
    t.rows.push_back({{map.members[m].name, with_unit("deflection", map.length_unit)},
                      {0.0, 0.0, r.chord_deflection.value, r.chord_deflection.x},
                      {false, false, true, true},
                      {}});
  }
  return t;
}

Table joint_envelope_table(const ResultMap& map, const SolvedModel& solved) {
  Table t = envelope_frame(
      "Envelope of the joint displacements (global axes)", {"joint", "component"},
      "translations in " +
          (map.length_unit.empty() ? std::string("the model's length unit") : map.length_unit) +
          ", rotations in rad");
  const auto& joints = solved.solution.envelopes.joint_u;
  for (std::size_t j = 0; j < joints.size(); ++j)
    for (int k = 0; k < 6; ++k)
      t.rows.push_back(range_row({map.joints[j].name, COMPONENT_NAMES[k]}, joints[j][k], solved));
  return t;
}

Table member_envelope_table(const ResultMap& map, const SolvedModel& solved) {
  Table t = envelope_frame("Envelope of the member end forces (member axes, as the joints act on the member)",
                           {"member", "end", "component"}, MEMBER_SIGN_CONVENTION);
  const auto& members = solved.solution.envelopes.member_ends;
  // Of a member's twelve values, k from 0 to 5 belong to the start and 6 to 11 to the end: k = 10
  // gives "end" and 10 % 6 = 4, so My in the moment unit.
  for (std::size_t m = 0; m < members.size(); ++m)
    for (int k = 0; k < 12; ++k)
      t.rows.push_back(range_row({map.members[m].name, k < 6 ? "start" : "end",
                                  with_unit(FORCE_NAMES[k % 6], quantity_unit(map, k % 6))},
                                 members[m][k], solved));
  return t;
}

}  // namespace frame_model
