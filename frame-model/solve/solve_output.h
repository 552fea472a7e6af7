// The writers of a solved model: text for the console, one JSON document,
// and CSV files. Each takes the load sets to write: every case and
// combination (with envelopes and warnings), or the one chosen, which then
// takes the shape of `frame-model results`.
#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "companion/io/staged_outputs.h"
#include "frame-model/results/frame_results.h"
#include "frame-model/results/result_map.h"
#include "frame-model/solve/legacy_check.h"
#include "frame-model/solve/station_source.h"

namespace frame_model {

struct SolveOutput {
  const SolvedModel& solved;
  const StationSource& stations;
  const ResultMap& map;  // the model's names and units (results_view.h)
  int station_count = 11;
  std::optional<LoadSetRef> chosen;     // one load set only
  const LegacyCheck* legacy = nullptr;  // with --legacy
  double stiffest = 0;                  // stiffest_member of the model

  // A load set in the shape of `results`, in equilibrium within the model's tolerance.
  FrameResults frame_results(const engine::LoadSetResult& set) const;
};

// Per load set: joint displacements, reactions, equilibrium, member end
// forces and the extremes along the members (summary: one line each); then
// the envelopes; then the legacy check's lines.
void write_solve_text(std::ostream& out, const SolveOutput& o, bool summary);

// {"cases": {NAME: R}, "combinations": {NAME: R}, "envelopes": {...},
//  "warnings": [...]} (and "legacy" with --legacy), or the chosen set's R.
void write_solve_json(companion::OutputStream& out, const SolveOutput& o);
// The same to any sink of bytes (the standard output).
void write_solve_json(const SolveOutput& o, const std::function<void(std::string_view)>& sink);

// The CSV files: (name, writer) each.
std::vector<std::pair<std::string, std::function<void(companion::OutputStream&)>>> solve_csv_files(
    const SolveOutput& o);

// Whether every written load set is in equilibrium (exit status 0, else 2).
bool all_in_equilibrium(const SolveOutput& o);

}  // namespace frame_model
