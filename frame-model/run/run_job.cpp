/*
 * Takes a model through deck writing, solving and reading back, one load case after another. The
 * decks go to disk before the loop because frame works on the deck in the case's folder; the
 * report found there afterwards is read into a CaseResults that feeds the summary line, the
 * optional files and the exit code. Results files and summary lines are gathered in memory until
 * the last case is done, so a case that throws leaves none of them, while the decks already
 * written stay.
 */
#include "frame-model/run/run_job.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "companion/error.h"
#include "companion/printable.h"
#include "companion/solver_runs.h"
#include "frame-model/check/plausibility.h"
#include "frame-model/deck/deck_job.h"
#include "frame-model/model/toml_reader.h"
#include "frame-model/results/results_csv.h"
#include "frame-model/results/results_job.h"
#include "frame-model/results/results_json.h"
#include "frame-model/results/results_text.h"
#include "frame-model/results/solver_indicator.h"

namespace frame_model {
namespace fs = std::filesystem;
namespace {

std::string significant(double v, int digits) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The indicator counts rows from 0 and the message from 1, so indicator 4 is reported as row 5. A
// meaningless result leaves the switch for the last return.
std::string indicator_short(int IER) {
  switch (indicator_trust(IER)) {
    case Trust::clean: return "clean (indicator 0)";
    case Trust::doubtful:
      return "significance lost at row " + std::to_string(IER + 1) + " (indicator " + std::to_string(IER) + ")";
    case Trust::meaningless: break;
  }
  return "NOT HELD (indicator -1): the numbers are meaningless";
}

// |u| = sqrt(ux^2 + uy^2 + uz^2), the largest over the joints.
std::string largest_translation(const ResultMap& map, const FrameResults& r) {
  std::size_t at = 0;
  // Starting below zero lets a first joint at rest be taken, and the strict comparison below keeps
  // the earlier joint on a tie.
  double largest = -1;
  for (std::size_t j = 0; j < r.joint_u.size(); ++j) {
    const double u = std::hypot(r.joint_u[j][0], r.joint_u[j][1], r.joint_u[j][2]);
    if (u > largest) largest = u, at = j;
  }
  // This also catches an empty joint list, where largest is still -1 and map.joints[at] would not
  // exist.
  if (largest <= 0) return "no joint moves";
  const std::string unit = map.length_unit.empty() ? "" : " " + map.length_unit;
  return "largest displacement " + significant(largest, 4) + unit + " at joint " + map.joints[at].name;
}

std::string balance(const Equilibrium& eq) {
  // Without a load there is nothing to measure the imbalance against, so no verdict is printed;
  // trusted() still asks holds().
  if (eq.largest_load == 0) return "no loads";
  return std::string(eq.holds() ? "in equilibrium" : "NOT in equilibrium") + " (relative " +
         significant(eq.relative, 2) + ")";
}

// frame on the deck in `folder`; a run that does not end normally is
// refused with frame's own message.
void run_frame_on(const fs::path& folder, const std::string& case_name) {
  const companion::SolverRun run = companion::run_frame_in(folder, FRAME_ANSWERS);
  if (run.status == 0) return;
  std::string message;  // frame's lines, on one line
  // The error stream is preferred and the console used when it is empty. Lines are trimmed, blank
  // ones dropped and the rest joined by a space: "  A \r\n\r\nB" becomes "A B".
  std::istringstream lines(run.errors.empty() ? run.console : run.errors);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(" \r"), last = line.find_last_not_of(" \r");
    if (first != std::string::npos) message += (message.empty() ? "" : " ") + line.substr(first, last - first + 1);
  }
  throw companion::Refusal("case \"" + case_name + "\": frame stopped with exit status " +
                           std::to_string(run.status) + " on " + (folder / "VORLP0.DAT").string() + ": " +
                           message);
}

void add_outputs(const RunRequest& request, const fs::path& folder, const CaseResults& c,
                 std::vector<companion::Output>& files) {
  if (request.csv)
    for (auto& [name, text] : results_csv(c.map, c.results)) files.push_back({folder / name, text});
  if (request.json) files.push_back({folder / "results.json", results_json(c.map, c.results)});
}

// Lost significance still passes: it shows in the summary line, but the exit code stays 0 as long
// as the sums balance.
bool trusted(const FrameResults& r) {
  return indicator_trust(r.IER) != Trust::meaningless && r.equilibrium.holds();
}

}  // namespace

std::string case_summary(const ResultMap& map, const FrameResults& r, const std::string& report_path) {
  return "case " + map.case_name + ", " + report_path + ": " + indicator_short(r.IER) + "; " + largest_translation(map, r) + "; " +
         balance(r.equilibrium);
}

int run_model(const RunRequest& request, std::ostream& out, std::ostream& err) {
  const Model model = read_model(request.model_path);
  const DeckPlan plan = plan_decks(model, request.model_path, request.out_dir);
  companion::write_outputs(plan.files, {request.model_path}, companion::StagedOutputs::Folders::made);
  if (!plan.warning.empty()) err << "frame-model: warning: " << companion::printable(plan.warning) << "\n";
  out << plan.counts;

  std::vector<companion::Output> files;
  std::vector<fs::path> inputs{request.model_path};
  std::vector<std::string> summaries;
  bool all_trusted = true;
  for (std::size_t k = 0; k < model.cases.size(); ++k) {
    // The plan holds two files per case, the deck first, so the deck of case 0 is file 0 and that
    // of case 1 is file 2.
    const fs::path folder = plan.files[2 * k].path.parent_path();
    run_frame_on(folder, model.cases[k].name);
    const fs::path report = folder / "VORLP0.RES";
    const CaseResults c = read_case_results(model, request.model_path, report.string(), model.cases[k].name);
    add_outputs(request, folder, c, files);
    inputs.insert(inputs.end(), {report, map_path_of(report)});
    summaries.push_back(case_summary(c.map, c.results, report.string()));
    for (const Warning& w : c.results.warnings) summaries.push_back("  warning: " + w.text);
    // An untrusted case does not end the loop; the cases after it are still run and reported.
    all_trusted = all_trusted && trusted(c.results);
  }
  // Writing comes before printing, so a failed write throws before any summary line appears.
  companion::write_outputs(files, inputs, companion::StagedOutputs::Folders::made);
  for (const std::string& line : summaries) out << line << "\n";
  return all_trusted ? 0 : 2;
}

}  // namespace frame_model
