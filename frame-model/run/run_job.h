// frame-model run: model file -> a deck and map file per load case (as
// "deck" writes them) -> frame run on each deck in its folder -> each
// report read back (as "results" reads it) -> one summary line per case,
// and the CSV and JSON files of "results" beside each report on request.
#pragma once
#include <ostream>
#include <string>

#include "frame-model/results/frame_results.h"

namespace frame_model {

struct RunRequest {
  std::string model_path;
  std::string out_dir = ".";
  bool csv = false;   // joints.csv, reactions.csv, members.csv, equilibrium.csv beside each report
  bool json = false;  // results.json beside each report
};

// The console answer run gives frame's coefficient query: any pair within
// the band will do, and (1, 1) is within every band.
inline constexpr const char* FRAME_ANSWERS = "1 1\n";

// One line for a case and its report: the solver's indicator, the largest
// joint translation and where, and whether loads and reactions balance.
std::string case_summary(const ResultMap& map, const FrameResults& results, const std::string& report_path);

// Returns 0, or 2 when the numbers of some case must not be trusted (as
// "results" does). Refuses (Refusal) what "deck" or "results" refuse, and a
// frame run that does not end normally, naming the case and frame's message.
int run_model(const RunRequest& request, std::ostream& out, std::ostream& err);

}  // namespace frame_model
