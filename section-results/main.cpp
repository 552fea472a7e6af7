// section-results: the results of a finished torsion run as an engineer
// reads them. Reads VORLP1.DAT and VORLP1.RES, prints the summary, and
// writes the tables, the VTU file and the picture only when asked.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "companion/canvas/cairo_canvas.h"
#include "companion/canvas/report_page.h"
#include "companion/error.h"
#include "companion/io/staged_outputs.h"
#include "companion/printable.h"
#include "companion/program.h"
#include "section-results/csv_export.h"
#include "section-results/json_export.h"
#include "section-results/picture.h"
#include "section-results/results.h"
#include "section-results/summary.h"
#include "section-results/torsion_run.h"
#include "section-results/vtu_export.h"

namespace fs = std::filesystem;
using namespace section_results;

namespace {

// The command line as parsed. An empty string means that the option was not given; torque and
// twist are optional so that a given 0 differs from no option.
struct Options {
  std::string directory = ".";
  std::string deck, report;
  std::optional<double> torque, twist;
  double G = kRunShearModulusMPa;
  std::string csv, json, vtu, picture;
  std::string name, size = "170x120";
  int bands = 0;
  bool mesh = false;
};

// Binds each option to a field of o by reference, so o must outlive the parsing.
void setup(CLI::App& app, Options& o) {
  app.add_option("directory", o.directory, "Directory of the run (default: the current one)");
  app.add_option("--deck", o.deck, "Torsion input file (default: DIRECTORY/VORLP1.DAT)");
  app.add_option("--report", o.report, "Torsion report (default: DIRECTORY/VORLP1.RES)");
  auto* torque = app.add_option("--torque", o.torque, "Scale the results linearly to this torque, N*m");
  // Both options set the loading, so the parser refuses them together.
  app.add_option("--twist", o.twist, "Scale the results linearly to this twist, degrees per metre")
      ->excludes(torque);
  app.add_option("--G", o.G,
                 "Shear modulus in MPa: the torque and stresses at a twist, G J and the twist per torque for "
                 "it (the run is for 80000)");
  app.add_option("--csv", o.csv, "Write the nodal table as CSV");
  app.add_option("--json", o.json, "Write the summary and the nodal table as JSON");
  app.add_option("--vtu", o.vtu, "Write the mesh and the nodal fields as a VTK XML unstructured grid");
  app.add_option("--picture", o.picture, "Draw the stress picture (.svg, .png or .pdf)");
  app.add_option("--name", o.name, "The section's name in the picture's caption (default: the run's directory)");
  app.add_option("--size", o.size, companion::page_size_help());
  app.add_option("--bands", o.bands, "Colour the picture's stress in about this many bands from 0")
      ->check(CLI::Range(1, 40));
  app.add_flag("--mesh", o.mesh, "Draw the triangles over the picture's colour field");
}

// The run's directory by name, or the deck's file name without its extension,
// as a message shows it (control bytes as \xNN).
std::string section_name(const Options& o, const fs::path& dir, const fs::path& deck) {
  // The choice runs from the most explicit source to the least: --name, then the deck's file name
  // (runs/beam.DAT gives "beam"), then the directory.
  if (!o.name.empty()) return companion::printable(o.name);
  if (!o.deck.empty()) return companion::printable(deck.stem().string());
  // The path is resolved first because the default "." has no useful name of its own; the root
  // directory has an empty file name and falls back to "section".
  const std::string name = fs::weakly_canonical(dir).filename().string();
  return name.empty() ? "section" : companion::printable(name);
}

// The two are never both set, as setup excludes that; with neither, the default Loading is passed
// on.
Loading loading_of(const Options& o) {
  if (o.torque) return {Loading::Kind::torque, *o.torque};
  if (o.twist) return {Loading::Kind::twist, *o.twist};
  return {};
}

// Goes from cheap checks to lasting effects: options, planned destinations, reading and computing,
// staging, commit, and the summary last. An exception at any step skips all later ones, so a run
// that fails before the commit prints no summary.
int run(const Options& o) {
  const fs::path dir(o.directory);
  const fs::path deck = o.deck.empty() ? dir / "VORLP1.DAT" : fs::path(o.deck);
  const fs::path report = o.report.empty() ? dir / "VORLP1.RES" : fs::path(o.report);
  // An infinity or a NaN is a valid double, so parsing alone need not stop it; unchecked, it would
  // scale every result.
  for (const auto& [name, value] : {std::pair{"--torque", o.torque}, std::pair{"--twist", o.twist}})
    if (value && !std::isfinite(*value))
      throw companion::Refusal(std::string(name) + ": not a finite number");
  // The result is dropped: the call can only serve to stop the run early, before the files are
  // read, and the kind is asked for again at rendering.
  if (!o.picture.empty()) companion::image_kind_for(o.picture);
  const PictureOptions picture_options{companion::parse_page_size(o.size), section_name(o, dir, deck), o.bands,
                                       o.mesh};

  // Both input files are named here, and each requested output is planned before the first one is
  // staged.
  companion::StagedOutputs outputs({deck, report});
  for (const std::string* path : {&o.csv, &o.json, &o.vtu, &o.picture})
    if (!path->empty()) outputs.plan(*path);

  const TorsionRun torsion_run = load_run(deck.string(), report.string());
  // One set of results feeds the tables, the VTU file, the picture and the summary, so they all
  // show the same loading.
  const SectionResults results = make_results(torsion_run, loading_of(o), o.G);
  if (!o.csv.empty()) outputs.stage(o.csv, results_csv(results));
  if (!o.json.empty()) outputs.stage(o.json, results_json(results));
  if (!o.vtu.empty()) outputs.stage(o.vtu, results_vtu(torsion_run.deck, results));
  if (!o.picture.empty()) {
    // The layout places text by its width, so it needs the canvas's own text measure before
    // anything is drawn.
    const PictureLayout layout = layout_picture(torsion_run.deck, results, companion::text_measure(), picture_options);
    companion::Picture picture = stress_picture(layout);
    // The picture carries the same identity as the CSV's first line and the JSON's "run", so
    // outputs can be matched to each other.
    picture.label = "section-results run " + results.identity;
    outputs.stage(o.picture, companion::render_picture(picture, companion::image_kind_for(o.picture)));
  }
  // Has to follow the last stage call, and comes before the summary so that the summary appears
  // only once the files are done.
  outputs.commit();
  // Without --deck and --report the directory names the run; otherwise both paths are shown, so
  // --deck a.DAT alone gives "a.DAT, ./VORLP1.RES".
  const std::string name = o.deck.empty() && o.report.empty() ? fs::weakly_canonical(dir).string()
                                                              : deck.string() + ", " + report.string();
  std::cout << summary_text(results, name);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Summary, tables, VTU file and picture of a finished torsion run (VORLP1.DAT and VORLP1.RES)."};
  // The parser holds references to these fields and the lambda captures o by reference, so o stays
  // in scope until run_program returns.
  Options o;
  setup(app, o);
  return companion::run_program("section-results", app, argc, argv, [&] { return run(o); });
}
