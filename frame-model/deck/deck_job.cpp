/*
 * Plans all decks and map files in memory and then hands them over to be written together, so a
 * refusal in a late case comes before any file of an earlier one. The checks run in the order of
 * what they need: the model alone, then its axes, then the numbering, and last the mechanism test,
 * which takes both. One numbering and one set of axes serve all cases; only the loads differ
 * between them.
 */
#include "frame-model/deck/deck_job.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "companion/error.h"
#include "companion/identity.h"
#include "companion/printable.h"
#include "frame-model/check/model_checks.h"
#include "frame-model/deck/case_folders.h"
#include "frame-model/deck/deck_builder.h"
#include "frame-model/deck/deck_loads.h"
#include "frame-model/deck/map_writer.h"
#include "frame-model/model/toml_reader.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

// Gives one folder per case, in case order, since plan_decks picks them by the case's index.
std::vector<fs::path> case_folders(const Model& model, const fs::path& out_dir) {
  // A single case goes straight into out_dir, so its name is never put to case_folder_name and
  // cannot be refused there.
  if (!model.has_named_cases || model.cases.size() == 1) return {out_dir};
  std::vector<fs::path> folders;
  std::map<std::string, std::string> taken;
  for (const LoadCase& load_case : model.cases) {
    const std::string folder = case_folder_name(load_case.name);
    // emplace leaves an existing entry alone, so `earlier` still holds the case that took the
    // folder first: "wind x" and "wind+x" both give "wind_x", and the message names both.
    const auto [earlier, fresh] = taken.emplace(folder, load_case.name);
    if (!fresh)
      throw companion::Refusal("cases \"" + earlier->second + "\" and \"" + load_case.name +
                               "\" would share the folder " + folder);
    folders.push_back(out_dir / folder);
  }
  return folders;
}

// Combinations are sums of cases: the decks are the cases', and the line
// says so.
std::string combinations_line(const Model& model) {
  // An empty text adds no line to the summary.
  if (model.combinations.empty()) return "";
  std::string names;
  for (const Combination& c : model.combinations) names += (names.empty() ? "" : ", ") + c.name;
  return "combinations " + names +
         ": no deck of their own (frame solves one case per deck; \"frame-model solve\" combines them)\n";
}

// One line per section with the constants the decks (in single precision)
// and solve use and, for one given by shape, where they come from.
std::string sections_lines(const Model& model) {
  std::string lines;
  for (const Section& s : model.sections) {
    // Four numbers in %.6g take at most 13 characters each, so with their labels they stay well
    // below 160.
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "A = %.6g, Jt = %.6g, Iy = %.6g, Iz = %.6g", s.A, s.Jt, s.Iy, s.Iz);
    lines += "section " + companion::printable(s.name) + ": " + numbers;
    if (!s.shape.empty()) lines += " (shape \"" + companion::printable(s.shape) + "\" in " + s.units + ")";
    lines += "\n";
    if (s.turn_degrees != 0.0) {
      // The buffer can be used again because its first text has already been copied into lines.
      std::snprintf(numbers, sizeof numbers, "%.6g", s.turn_degrees);
      lines += "  principal axes: y' turned " + std::string(numbers) +
               "° from the shape's y; added to the roll of its members\n";
    }
  }
  return lines;
}

}  // namespace

DeckPlan plan_decks(const Model& model, const std::string& model_path, const std::string& out_dir) {
  // These two need neither axes nor numbering, so they can refuse before either is worked out.
  check_member_capacity(model);
  check_deck_can_take(model, model_path);
  const std::vector<Axes> axes = check_geometry(model);
  // Filled by choose_numbering with the JH of the input order, which the summary and the map file
  // give beside the chosen one.
  int input_JH = 0;
  const Numbering numbering = choose_numbering(model, input_JH);
  check_capacity(numbering);
  DeckPlan plan;
  // A weakly held structure does not stop the plan; its warning travels with the files and
  // run_deck prints it.
  plan.warning = check_not_mechanism(model, numbering, axes);
  const std::vector<fs::path> folders = case_folders(model, out_dir);

  for (std::size_t k = 0; k < model.cases.size(); ++k) {
    const LoadCase& load_case = model.cases[k];
    const CaseDeck case_deck = build_case_deck(model, numbering, axes, load_case);
    // The same text is written and hashed, so the hash in the map file belongs to exactly this
    // deck.
    const std::string deck = companion::frame_deck_text(case_deck.deck);
    // Each case adds two files, the deck first. The summary relies on this when it takes files[2 *
    // k]: the deck of the second case, k = 1, is files[2].
    plan.files.push_back({folders[k] / "VORLP0.DAT", deck});
    plan.files.push_back(
        {folders[k] / MAP_FILE_NAME, map_text({model_path, model, numbering, input_JH, axes, load_case,
                                               case_deck, companion::sha256_hex(deck)})});
  }
  std::ostringstream counts;
  counts << model.joints.size() << " joints, " << model.members.size() << " members, " << numbering.NEQ
         << " unknowns\n";
  counts << "JH = " << numbering.JH << " (input order: " << input_JH << "), MM = " << numbering.MM << "\n";
  plan.counts = counts.str();
  std::ostringstream summary;
  summary << plan.counts << sections_lines(model);
  for (std::size_t k = 0; k < model.cases.size(); ++k)
    summary << "case " << model.cases[k].name << ": " << plan.files[2 * k].path.string() << "\n";
  summary << combinations_line(model);
  plan.summary = summary.str();
  return plan;
}

void run_deck(const std::string& model_path, const std::string& out_dir, std::ostream& out,
              std::ostream& err) {
  const DeckPlan plan = plan_decks(read_model(model_path), model_path, out_dir);
  // Writing comes before printing, so if it throws, neither the warning nor the summary appears.
  companion::write_outputs(plan.files, {model_path}, companion::StagedOutputs::Folders::made);
  if (!plan.warning.empty()) err << "frame-model: warning: " << companion::printable(plan.warning) << "\n";
  out << plan.summary;
}

}  // namespace frame_model
