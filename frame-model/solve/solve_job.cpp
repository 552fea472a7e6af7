/*
 * Carries one solve request from its options to the exit status: the request is checked, the model
 * read and solved and the load set chosen before anything is written. One SolveOutput then holds
 * the results by reference, and the file writers, the console writers and the exit status share
 * it. Files are committed before the console output starts, so a refusal while writing them leaves
 * nothing printed on `out`.
 */
#include "frame-model/solve/solve_job.h"

#include <filesystem>
#include <optional>

#include "companion/error.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/solve/results_view.h"
#include "frame-model/solve/solve_output.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

void check_request(const SolveRequest& r) {
  if (!r.case_name.empty() && !r.combination_name.empty())
    throw companion::Refusal("--case and --combination: choose one load set, not two");
  // Lets 0, 2 and 11 through and refuses -3 and 1: a single station could not mark both ends.
  if (r.stations < 0 || r.stations == 1)
    throw companion::Refusal("--stations: " + std::to_string(r.stations) +
                             " is not 0 (none) or a number of stations from 2 (the two ends) up");
}

// nullopt stands for every load set. An unknown name is refused inside the find functions, before
// any file is staged.
std::optional<LoadSetRef> chosen_set(const SolveRequest& r, const SolvedModel& solved) {
  if (!r.case_name.empty()) return find_case(solved, r.case_name);
  if (!r.combination_name.empty()) return find_combination(solved, r.combination_name);
  return std::nullopt;
}

// Every file of the run staged, then all renamed into place together.
void write_files(const SolveRequest& r, const SolveOutput& o) {
  companion::StagedOutputs staged({r.model_path}, companion::StagedOutputs::Folders::made);
  std::vector<std::pair<fs::path, std::function<void(companion::OutputStream&)>>> files;
  if (!r.json_path.empty() && r.json_path != "-")
    files.push_back({r.json_path, [&o](companion::OutputStream& out) { write_solve_json(out, o); }});
  if (!r.csv_dir.empty())
    for (auto& [name, write] : solve_csv_files(o)) files.push_back({fs::path(r.csv_dir) / name, write});
  // Each lambda refers to the deck inside o.legacy, not to a copy, so the legacy check must live
  // until the last stage call.
  if (o.legacy)
    for (const companion::Output& deck : o.legacy->decks.files)
      files.push_back({deck.path, [&deck](companion::OutputStream& out) { out << deck.bytes; }});
  for (const auto& file : files) staged.plan(file.first);
  // A writer that throws here leaves the function before commit is reached.
  for (const auto& [path, write] : files) staged.stage(path, write);
  staged.commit();
}

}  // namespace

int run_solve(const SolveRequest& r, std::ostream& out, std::ostream& err) {
  check_request(r);
  const Model model = read_model(r.model_path);
  const SolvedModel solved = solve_model(model, r.model_path);
  const std::optional<LoadSetRef> chosen = chosen_set(r, solved);
  std::optional<LegacyCheck> legacy;
  if (r.legacy) legacy = check_against_frame(solved, r.model_path, r.deck_dir);
  const StationSource stations(solved);
  const ResultMap map = result_map_of(model, r.model_path);
  // Keeps references and a pointer to the locals above, so these must outlive the last writer.
  const SolveOutput o{
      solved, stations, map, r.stations, chosen, legacy ? &*legacy : nullptr, stiffest_member(model)};
  write_files(r, o);
  if (r.json_path == "-")
    write_solve_json(o, [&out](std::string_view bytes) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
  else
    write_solve_text(out, o, r.summary);
  for (const auto& w : solved.solution.warnings) err << "frame-model: warning: " << w.text << "\n";
  if (legacy && !legacy->decks.warning.empty())
    err << "frame-model: warning: " << legacy->decks.warning << "\n";
  // A 2 withdraws nothing: the files and the console output are already out by then.
  return all_in_equilibrium(o) ? 0 : 2;
}

}  // namespace frame_model
