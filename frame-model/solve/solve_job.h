// frame-model solve: model file -> checks -> the engine's structure -> every
// load case and combination solved from one factorisation -> text on the
// console, JSON and CSV files on request, plausibility warnings; with
// --legacy also the decks, solved by frame in this process and compared.
#pragma once
#include <ostream>
#include <string>

namespace frame_model {

struct SolveRequest {
  std::string model_path;
  std::string json_path;         // empty: no JSON file; "-": the JSON on `out` instead of the text
  std::string csv_dir;           // empty: no CSV files
  std::string case_name;         // one load case only
  std::string combination_name;  // or one combination only
  int stations = 11;             // equal spaces along each member; 0: none
  bool summary = false;          // one line per load set on the console
  bool legacy = false;           // the decks too, and frame's solution of them compared
  std::string deck_dir = ".";    // where --legacy writes the decks
};

// Writes every file asked for, all or nothing, then prints the results to
// out and the warnings to err. Returns 0, or 2 when a load set is printed
// but not in equilibrium. Refuses (Refusal, nothing written) bad input, an
// unknown case or combination, an output that is an input, and with
// --legacy a model the deck refuses.
int run_solve(const SolveRequest& request, std::ostream& out, std::ostream& err);

}  // namespace frame_model
