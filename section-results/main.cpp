// section-results: the results of a finished torsion run as an engineer
// reads them. Reads VORLP1.DAT and VORLP1.RES, prints the summary, and
// writes the tables, the VTU file and the picture only when asked.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "section-results/csv_export.h"
#include "section-results/input_error.h"
#include "section-results/json_export.h"
#include "section-results/output_files.h"
#include "section-results/picture.h"
#include "section-results/results.h"
#include "section-results/summary.h"
#include "section-results/torsion_run.h"
#include "section-results/vtu_export.h"

namespace fs = std::filesystem;
using namespace section_results;

namespace {

// An empty output path means that the output was not asked for. The optionals tell a loading that
// was not given from one given as 0.
struct Options {
  std::string directory = ".";
  std::string deck, report;
  std::optional<double> torque, twist;
  std::string csv, json, vtu, picture;
};

// The parser refuses both options together, so the order of the tests decides nothing. With
// neither, a default Loading is passed on.
Loading loading_of(const Options& o) {
  if (o.torque) return {Loading::Kind::torque, *o.torque};
  if (o.twist) return {Loading::Kind::twist, *o.twist};
  return {};
}

// Arguments and destinations are checked before the run is read, and the outputs are staged before
// any is moved into place. Each failure leaves by an exception.
int run(const Options& o) {
  const fs::path dir(o.directory);
  // A file named explicitly is taken as given, not relative to the directory. Either one may be
  // named alone; the other still comes from the directory.
  const fs::path deck = o.deck.empty() ? dir / "VORLP1.DAT" : fs::path(o.deck);
  const fs::path report = o.report.empty() ? dir / "VORLP1.RES" : fs::path(o.report);
  for (const auto& [name, value] : {std::pair{"--torque", o.torque}, std::pair{"--twist", o.twist}})
    if (value && !std::isfinite(*value)) throw InputError(std::string(name) + ": not a finite number");
  // Called only for its exception: an unsupported extension is refused before any work is done.
  if (!o.picture.empty()) picture_format_of(o.picture);

  OutputFiles outputs({deck, report});
  for (const std::string* path : {&o.csv, &o.json, &o.vtu, &o.picture})
    if (!path->empty()) outputs.plan(*path);

  const TorsionRun torsion_run = load_run(deck.string(), report.string());
  const SectionResults results = make_results(torsion_run, loading_of(o));
  if (!o.csv.empty()) outputs.stage_text(o.csv, results_csv(results));
  if (!o.json.empty()) outputs.stage_text(o.json, results_json(results));
  if (!o.vtu.empty()) outputs.stage_text(o.vtu, results_vtu(torsion_run.deck, results));
  if (!o.picture.empty())
    outputs.stage(o.picture, [&](const std::string& path) {
      // The format comes from the name the user gave, as the path passed in is that of the
      // temporary file.
      write_picture(torsion_run, results, path, picture_format_of(o.picture));
    });
  // Comes before the summary, so nothing is printed as a result if an output could not be put in
  // place.
  outputs.commit();
  // Resolves the default "." to the directory's full path, which makes a more useful heading.
  const std::string name = o.deck.empty() && o.report.empty() ? fs::weakly_canonical(dir).string()
                                                              : deck.string() + ", " + report.string();
  std::cout << summary_text(results, name);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Summary, tables, VTU file and picture of a finished torsion run (VORLP1.DAT and VORLP1.RES)."};
  Options o;
  app.add_option("directory", o.directory, "Directory of the run (default: the current one)");
  app.add_option("--deck", o.deck, "Torsion input file (default: DIRECTORY/VORLP1.DAT)");
  app.add_option("--report", o.report, "Torsion report (default: DIRECTORY/VORLP1.RES)");
  auto* torque = app.add_option("--torque", o.torque, "Scale the results linearly to this torque, N*m");
  app.add_option("--twist", o.twist, "Scale the results linearly to this twist, degrees per metre")
      ->excludes(torque);
  app.add_option("--csv", o.csv, "Write the nodal table as CSV");
  app.add_option("--json", o.json, "Write the summary and the nodal table as JSON");
  app.add_option("--vtu", o.vtu, "Write the mesh and the nodal fields as a VTK XML unstructured grid");
  app.add_option("--picture", o.picture, "Draw the stress picture (.svg, .png or .pdf)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives as a ParseError. exit() prints the help or the error and gives
    // 0 for help; the library's various error codes all become 1.
    const int code = app.exit(e);
    return code == 0 ? 0 : 1;
  }
  try {
    // An exception unwinds run() first, so its OutputFiles has removed the temporary files by the
    // time the message is printed.
    return run(o);
  } catch (const std::exception& e) {  // InputError, or a file system or memory failure
    std::cerr << "section-results: " << e.what() << "\n";
    return 1;
  }
}
