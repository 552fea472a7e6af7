// The tables that only a solution along the members gives, in the shape of
// the results tables (results_tables.h), for the text and the CSV files:
// each member's least and greatest force and deflection with where they
// are, and the envelopes over the combinations (or the cases) with the load
// set that governs each bound.
#pragma once
#include "frame-model/results/results_tables.h"
#include "frame-model/solve/solved_model.h"

namespace frame_model {

// Per member, a row for each of N Vy Vz T My Mz and the deflections ux uy uz
// from the chord (the quantity's unit in its key), least and greatest with
// their x; then "deflection", the largest sqrt(uy² + uz²) and its x.
Table extremes_table(const ResultMap& map, const engine::LoadSetResult& set);

// Per joint and component, or per member, end and component: the least and
// the greatest over the enveloped load sets, and the set of each.
Table joint_envelope_table(const ResultMap& map, const SolvedModel& solved);
Table member_envelope_table(const ResultMap& map, const SolvedModel& solved);

// The load sets the envelopes run over: "combinations" or "cases".
const char* enveloped_sets(const SolvedModel& solved);

}  // namespace frame_model
