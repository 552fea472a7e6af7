/*
 * Takes one solved load case from its files to printed results, once model, map and report are
 * shown to belong together. run_results reads the model, settles the report path, gets a
 * CaseResults from read_case_results, writes the requested files and then prints.
 * read_case_results reads the map, uses it to interpret the report, then rebuilds the deck from
 * the model and holds both against it. A mismatch throws before the first output is written.
 */
#include "frame-model/results/results_job.h"

#include <filesystem>

#include "companion/error.h"
#include "companion/identity.h"
#include "companion/io/staged_outputs.h"
#include "companion/io/whole_file.h"
#include "frame-model/check/model_checks.h"
#include "frame-model/check/plausibility.h"
#include "frame-model/deck/case_folders.h"
#include "frame-model/deck/deck_builder.h"
#include "frame-model/deck/deck_loads.h"
#include "frame-model/deck/map_writer.h"
#include "frame-model/deck/numbering.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/results/frame_results.h"
#include "frame-model/results/report_match.h"
#include "frame-model/results/results_csv.h"
#include "frame-model/results/results_json.h"
#include "frame-model/results/results_text.h"
#include "frame-model/results/solver_indicator.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

// Joins the names for the refusal messages: cases A and B give "A, B", and a model without cases
// gives an empty string.
std::string case_names(const Model& model) {
  std::string names;
  for (const LoadCase& c : model.cases) names += (names.empty() ? "" : ", ") + c.name;
  return names;
}

// Returns a reference into model.cases, so the model must outlive it and its case list must not
// change meanwhile. The first case with the name wins.
const LoadCase& find_case(const Model& model, const std::string& name) {
  for (const LoadCase& c : model.cases)
    if (c.name == name) return c;
  throw companion::Refusal("the model has no load case \"" + name + "\" (its cases: " + case_names(model) +
                           ")");
}

// The case asked for, or the only one; with several, --case must choose.
const LoadCase& chosen_case(const Model& model, const std::string& asked) {
  if (!asked.empty()) return find_case(model, asked);
  if (model.cases.size() == 1) return model.cases.front();
  // A model with no cases at all ends here too, and the message then says 0 load cases.
  throw companion::Refusal("the model has " + std::to_string(model.cases.size()) + " load cases (" +
                           case_names(model) + "): choose one with --case or name its VORLP0.RES");
}

// The deck that the model gives for this case now, as the deck command
// would write it.
std::string deck_for(const Model& model, const std::string& model_path, const LoadCase& load_case) {
  // The model is checked before it is numbered, and the axes that the geometry check yields go on
  // into the deck.
  check_deck_can_take(model, model_path);
  const std::vector<Axes> axes = check_geometry(model);
  int input_JH = 0;
  const Numbering numbering = choose_numbering(model, input_JH);
  // read_case_results uses this text twice, split into records against the report and hashed
  // against the map. One changed byte therefore makes maps written earlier be refused.
  return companion::frame_deck_text(build_case_deck(model, numbering, axes, load_case).deck);
}

// Builds the texts in memory only; run_results hands them to write_outputs in one call. With
// neither a CSV folder nor a JSON path the list is empty.
std::vector<companion::Output> output_files(const ResultsRequest& request, const ResultMap& map,
                                            const FrameResults& r) {
  std::vector<companion::Output> files;
  if (!request.csv_dir.empty())
    for (auto& [name, text] : results_csv(map, r)) files.push_back({fs::path(request.csv_dir) / name, text});
  if (!request.json_path.empty()) files.push_back({request.json_path, results_json(map, r)});
  return files;
}

}  // namespace

// A bare "VORLP0.RES" has an empty parent path, so the map is then looked for in the current
// folder.
std::filesystem::path map_path_of(const std::filesystem::path& report_path) {
  return report_path.parent_path() / MAP_FILE_NAME;
}

std::string default_report_path(const Model& model, const std::string& case_name) {
  // The case is looked up even where its folder is not needed, so that an unknown name is refused
  // for a model with one case as well.
  const LoadCase& load_case = chosen_case(model, case_name);
  if (!model.has_named_cases || model.cases.size() == 1) return "VORLP0.RES";
  return (fs::path(case_folder_name(load_case.name)) / "VORLP0.RES").string();
}

CaseResults read_case_results(const Model& model, const std::string& model_path,
                              const std::string& report_path, const std::string& case_name) {
  const fs::path report_file = report_path;
  const fs::path map_path = map_path_of(report_path);
  CaseResults c;
  c.map = parse_result_map(
      companion::read_whole_file(
          map_path, {"cannot be read (the map that \"frame-model deck\" writes next to the deck)"}),
      map_path.string());
  // With no case asked for, the map decides which case this is; a name that was given must equal
  // the map's.
  if (!case_name.empty() && c.map.case_name != case_name)
    throw companion::Refusal(map_path.string() + " is the map of load case \"" + c.map.case_name +
                             "\", not \"" + case_name + "\"");
  // The map's case must also exist in the model, because the deck is rebuilt from that case
  // further down.
  const LoadCase& load_case = find_case(model, c.map.case_name);
  // Must come before compute_frame_results, which works on the map as it stands after this call.
  align_map_to_model(c.map, model, map_path.string());
  const std::string report_bytes = companion::read_whole_file(
      report_file, {"cannot be read (run frame on the deck in that folder first)"});
  // The report parser sees only bytes and cannot name the file, so its errors and those of the
  // computation are rethrown as a Refusal with the path in front.
  try {
    c.report = read_solved_report(report_bytes);
    c.results = compute_frame_results(c.map, c.report);
  } catch (const std::exception& e) {
    throw companion::Refusal(report_file.string() + ": " + e.what());
  }
  const std::string deck = deck_for(model, model_path, load_case);
  check_report_matches_deck(c.report, companion::frame_deck_records(deck), report_file.string(),
                            "the deck of " + model_path + " (case \"" + c.map.case_name + "\")");
  // Model, map and report agree item by item; the map is also the one
  // written with this very deck, not with an earlier one whose other items
  // (a load, a member's fixed-end forces) the report cannot show.
  if (c.map.deck_identity != companion::sha256_hex(deck))
    throw companion::Refusal(map_path.string() + ": the map of another deck than the one " + model_path +
                             " gives for case \"" + c.map.case_name +
                             "\" (its deck_sha256 differs): deck and map of different runs; run "
                             "frame-model deck again, then frame");
  // Comes last because it needs the finished results; the console text and the JSON both take
  // their warnings from here.
  c.results.warnings = case_warnings(model, c.map.case_name, c.results);
  return c;
}

int run_results(const ResultsRequest& request, std::ostream& out) {
  const Model model = read_model(request.model_path);
  // A given report path replaces the default place, but the case name is still compared with the
  // map found beside it.
  const std::string report_path =
      request.report_path.empty() ? default_report_path(model, request.case_name) : request.report_path;
  const CaseResults c = read_case_results(model, request.model_path, report_path, request.case_name);
  // Files go out before the console text, so a failure to write them leaves nothing printed. The
  // list in braces holds the three inputs, which no output may overwrite.
  companion::write_outputs(output_files(request, c.map, c.results),
                           {request.model_path, map_path_of(report_path), report_path},
                           companion::StagedOutputs::Folders::made);
  write_results_text(out, c.map, c.results);
  // A positive indicator still returns 0 if equilibrium holds; a negative one, or lost
  // equilibrium, returns 2. By then files and text are already out.
  const bool trusted = indicator_trust(c.results.IER) != Trust::meaningless && c.results.equilibrium.holds();
  return trusted ? 0 : 2;
}

}  // namespace frame_model
