// frame-model results: model file, map file and report -> checks that they
// belong together -> joint displacements, reactions, equilibrium and member
// forces on the console, and as CSV and JSON files on request.
#pragma once
#include <optional>
#include <ostream>
#include <string>

namespace frame_model {

struct ResultsRequest {
  std::string model_path;
  std::string report_path;  // empty: VORLP0.RES where "deck" writes by default
  std::string case_name;    // empty: the only case, or the map's
  std::string csv_dir;      // empty: no CSV files
  std::string json_path;    // empty: no JSON file
};

// Prints the results to out and writes the files asked for, all or nothing.
// Returns 0, or 2 when the numbers are printed but not to be trusted (the
// structure is not held, or loads and reactions do not balance). Throws
// ModelError (nothing written) for input that does not belong together.
int run_results(const ResultsRequest& request, std::ostream& out);

}  // namespace frame_model
