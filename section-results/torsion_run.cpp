/*
 * Joins a deck and its report into one TorsionRun. load_run reads the two files and hands them to
 * make_run, which checks that they match before it derives the nodal stresses, the recovered
 * stresses and the identity.
 */
#include "section-results/torsion_run.h"

#include <cmath>
#include <filesystem>

#include "companion/error.h"
#include "companion/identity.h"
#include "companion/io/whole_file.h"
#include "section-results/patch_recovery.h"
#include "section-results/run_match.h"

namespace section_results {

TorsionRun make_run(const companion::Deck& deck, std::string_view report_bytes,
                    const std::string& report_name) {
  TorsionRun run;
  run.deck = companion::rounded_to_solver_precision(deck);
  run.report = read_torsion_report(report_bytes, report_name);
  try {
    // The loop below indexes the report by the deck's nodes, so a report of another deck must be
    // refused before it.
    check_report_matches_deck(run.deck, run.report);
  } catch (const companion::Refusal& e) {
    throw companion::Refusal(report_name + ": " + e.what());
  }
  run.PHI.assign(run.report.PHI.begin(), run.report.PHI.end());
  const std::vector<Shear> means = companion::nodal_stresses(run.deck, run.PHI);
  run.nodal.resize(run.deck.nnode());
  for (int n = 0; n < run.deck.nnode(); ++n) {
    // Each component is replaced on its own: if only TXY was printed as asterisks, TXZ keeps the
    // report's value.
    run.nodal[n].txy = std::isnan(run.report.TXY[n]) ? means[n].txy : run.report.TXY[n];
    run.nodal[n].txz = std::isnan(run.report.TXZ[n]) ? means[n].txz : run.report.TXZ[n];
  }
  run.recovered = recover_nodal_shear(run.deck, element_shear(run.deck, run.PHI));
  run.clockwise = badly_oriented_triangles(run.deck);
  // Uses the deck as passed in, not the rounded copy in run.deck, so rounding has no part in the
  // identity.
  run.identity = companion::content_identity({companion::deck_text(deck), report_bytes});
  return run;
}

namespace {

// "this folder" for the current one, else the folder's path.
std::string folder_of(const std::string& path) {
  // A bare file name has an empty parent path and "./name" has ".", and both read as "this
  // folder".
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() || folder == "." ? "this folder" : folder.string();
}

}  // namespace

TorsionRun load_run(const std::string& deck_path, const std::string& report_path) {
  const std::string deck_text =
      companion::read_whole_file(deck_path, {"cannot be opened (make the deck with `section-mesh` in " +
                                             folder_of(deck_path) + ", then run `torsion` there)"});
  const companion::Deck deck = companion::read_deck_text(deck_text, deck_path);
  const std::string report = companion::read_whole_file(
      report_path, {"cannot be opened (run `torsion` in " + folder_of(report_path) + " first)"});
  return make_run(deck, report, report_path);
}

}  // namespace section_results
