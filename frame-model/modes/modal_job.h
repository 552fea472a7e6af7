// frame-model buckle and frame-model modes: model file -> checks -> the
// engine's structure -> the lowest elastic critical load factors of one
// load set (buckle) or the lowest natural frequencies (modes), with their
// mode shapes -> text on the console, JSON and CSV files on request.
#pragma once
#include <ostream>
#include <string>

namespace frame_model {

struct ModalRequest {
  std::string model_path;
  int modes = 1;          // the lowest this many
  std::string json_path;  // empty: no JSON file; "-": the JSON on `out` instead of the text
  std::string csv_dir;    // empty: no CSV files
  int stations = 11;      // equal spaces along each member in the CSV mode shapes; 0: none
};

struct BuckleRequest : ModalRequest {
  std::string case_name;         // the load case that grows (default: the only load set)
  std::string combination_name;  // or the combination
};

// Write every file asked for, all or nothing, then print the results to out
// and the engine's warnings to err; return 0. Refuse (Refusal, nothing
// written) bad input, an unknown case, a load set without axial force or
// compression, a model without mass, and more modes than unknowns.
int run_buckle(const BuckleRequest& request, std::ostream& out, std::ostream& err);
int run_modes(const ModalRequest& request, std::ostream& out, std::ostream& err);

}  // namespace frame_model
