// frame-model results: model file, map file and report -> checks that they
// belong together -> joint displacements, reactions, equilibrium and member
// forces on the console, and as CSV and JSON files on request.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>

#include "frame-model/model/model.h"
#include "frame-model/results/frame_results.h"

namespace frame_model {

// A load case's report read back and checked against its map and the model.
struct CaseResults {
  ResultMap map;
  SolvedReport report;
  FrameResults results;
};

// Where "frame-model deck" writes a case's folder by default, with the
// report that frame writes there: VORLP0.RES, or CASE/VORLP0.RES when the
// model has several cases. case_name empty: the only case (refused when
// there are several).
std::string default_report_path(const Model& model, const std::string& case_name);

// The map file next to a report.
std::filesystem::path map_path_of(const std::filesystem::path& report_path);

// Reads the map next to the report and the report; refuses (Refusal) a map
// or report that does not belong to the model and case.
CaseResults read_case_results(const Model& model, const std::string& model_path,
                              const std::string& report_path, const std::string& case_name);

struct ResultsRequest {
  std::string model_path;
  std::string report_path;  // empty: VORLP0.RES where "deck" writes by default
  std::string case_name;    // empty: the only case, or the map's
  std::string csv_dir;      // empty: no CSV files
  std::string json_path;    // empty: no JSON file
};

// Prints the results to out and writes the files asked for, all or nothing.
// Returns 0, or 2 when the numbers are printed but not to be trusted (the
// structure is not held, or loads and reactions do not balance). Refuses
// (Refusal, nothing written) input that does not belong together, and an
// output that is one of the inputs.
int run_results(const ResultsRequest& request, std::ostream& out);

}  // namespace frame_model
