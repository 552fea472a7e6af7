/*
 * Defines the command line and carries one run through from checked options to written files and
 * printed text. setup binds each option to a field of Options and lets the chosen subcommand
 * record its name in o.command; run then works from that Options alone. Within run the options are
 * checked before any input is read, the analysis yields one SectionProperties, and each output and
 * the printed text are made from it. The files are committed together before anything is printed,
 * and a failure on the way leaves run as an exception.
 */
#include "section-props/app.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <ostream>
#include <sstream>

#include "companion/canvas/cairo_canvas.h"
#include "companion/error.h"
#include "companion/io/staged_outputs.h"
#include "companion/shapes/shape_command.h"
#include "section-props/analysis.h"
#include "section-props/csv_export.h"
#include "section-props/frame_section_text.h"
#include "section-props/json_export.h"
#include "companion/canvas/report_page.h"
#include "section-props/picture.h"
#include "section-props/run_identity.h"
#include "section-props/section_input.h"
#include "section-props/summary.h"
#include "section-props/vtu_export.h"

namespace section_props {
namespace {

using companion::Refusal;

// The names that the add_file_input calls in setup register, for the text shown when parsing
// fails; a file command added there belongs here too.
constexpr const char* kFileCommands = "polygon, geo, msh, deck";

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void require_within(const char* option, double v, double lo, double hi, const std::string& what) {
  // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
  // refused as well. Both bounds are allowed values.
  if (!(v >= lo && v <= hi))
    throw Refusal(std::string(option) + " " + number(v) + ": " + what + " must lie between " + number(lo) + " and " +
                  number(hi));
}

void check_options(const Options& o) {
  require_within("--nu", o.nu, -0.999, 0.5, "Poisson's ratio");
  require_within("--tol", o.tol, 1e-9, 0.1, "the relative accuracy");
  require_within("--time-limit", o.time_limit_s, 0.001, 86400, "the mesher's time limit in seconds");
  // A torque left out passes, and outputs_of then takes 1 N m; a negative one is allowed.
  if (o.torque && !(std::isfinite(*o.torque) && *o.torque != 0))
    throw Refusal("--torque " + number(*o.torque) + ": the torque must be a finite number other than 0, N m");
  // This call and the next are made for their checks alone, before the analysis; outputs_of makes
  // them again for their results.
  if (!o.picture.empty()) companion::image_kind_for(o.picture);
  companion::parse_page_size(o.size);
  check_frame_section_options(o);
  // What follows concerns --field only, so a check of another option has to stand above this
  // return.
  if (o.field.empty()) return;
  if (o.field != "sigma" && o.field != "tau" && o.field != "vonmises")
    throw Refusal("--field " + o.field + ": the field is sigma, tau or vonmises");
  if (o.actions.empty() && o.actions_file.empty())
    throw Refusal("--field " + o.field + ": a field of the actions needs --actions or --actions-file");
  if (o.picture.empty()) throw Refusal("--field " + o.field + ": the field is the picture's; give --picture FILE");
}

void add_file_input(CLI::App& app, Options& o, const char* name, const char* help) {
  CLI::App* sub = app.add_subcommand(name, help);
  sub->add_option("FILE", o.input, "input file")->required();
  // The callback keeps the pointer name and a reference to o, so the name must outlive the parse,
  // as the literals passed by setup do, and so must the options.
  sub->callback([&o, name] { o.command = name; });
}

std::string parse_failure(const CLI::App* app, const CLI::Error& error) {
  return companion::shape_command_failure("section-props", app, error, kFileCommands);
}

std::vector<companion::Output> outputs_of(const Options& o, const SectionProperties& p) {
  std::vector<companion::Output> out;
  if (!o.json.empty()) out.push_back({o.json, properties_json(p)});
  if (!o.csv.empty()) out.push_back({o.csv, properties_csv(p)});
  if (!o.vtu.empty()) out.push_back({o.vtu, properties_vtu(p)});
  if (!o.picture.empty()) {
    // An empty --field is passed on as it is; check_options has already limited a given one to the
    // three known names.
    const PictureLayout layout =
        layout_picture(p, o.torque.value_or(1.0), companion::text_measure(), field_named(o.field),
                       companion::parse_page_size(o.size));
    companion::Picture picture = section_picture(layout);
    picture.label = "section-props run " + p.identity;
    out.push_back({o.picture, companion::render_picture(picture, companion::image_kind_for(o.picture))});
  }
  return out;
}

}  // namespace

void setup(CLI::App& app, Options& o) {
  // Subcommands take over fallthrough, the allowance for extras and the failure text when they are
  // created, so these settings come before the first subcommand is added. Fallthrough lets the
  // general options follow the subcommand, as in "deck FILE --p1".
  app.fallthrough();
  app.require_subcommand(1);
  app.allow_extras();
  app.failure_message(parse_failure);
  app.add_option("--nu", o.nu, "Poisson's ratio for the shear areas (default 0.3)");
  app.add_option("--tol", o.tol, "relative change of J and Iw between meshes at which to stop (default 1e-4)");
  app.add_option("--time-limit", o.time_limit_s, "seconds the mesher may take in all (default 60)");
  app.add_option("--json", o.json, "write the properties as JSON");
  app.add_option("--csv", o.csv, "write the properties as one CSV row under a header");
  app.add_option("--vtu", o.vtu, "write the mesh, the warping function and the unit-torque stress (VTK XML)");
  app.add_option("--picture", o.picture, "draw the section and its stress (.svg, .png or .pdf)");
  app.add_option("--torque", o.torque, "the torque of the picture's stress, N*m (default 1)");
  app.add_option("--size", o.size, companion::page_size_help());
  app.add_option("--actions", o.actions,
                 "stresses under one set of actions, e.g. N=1000,Vz=-5000,My=25: N axial force (+ tension), "
                 "Vy, Vz shear forces along +y, +z through the shear centre, N; T torque about +x (x = y cross "
                 "z, out of the picture; + counter-clockwise), My, Mz bending moments about the centroidal y, "
                 "z axes by the right-hand rule (+My stretches the fibres above, +Mz those left), N*m; "
                 "left-out ones 0");
  app.add_option("--actions-file", o.actions_file,
                 "stresses under the sets of a CSV file: a header line 'name' and any of N,Vy,Vz,T,My,Mz, "
                 "then one row per set");
  app.add_option("--field", o.field, "the picture's field under the actions: sigma, tau or vonmises "
                                     "(default: the shear stress of the torque --torque)");
  // Each use takes exactly three words, and take_all keeps those of every repeat: two materials
  // leave six words in a row, to be read in threes.
  app.add_option("--material", o.material_words,
                 "a material of a composite section: NAME E NU (E in MPa); repeat for each; a polygon "
                 "file's 'region NAME' lines name them")
      ->expected(3)
      ->take_all()
      ->type_name("WORD");
  app.add_option("--reference", o.reference, "the reference material of the modulus-weighted figures "
                                             "(default the first --material)");
  app.add_option("--frame-section", o.frame_section,
                 "print the section as a frame model's [sections.NAME] table (A, Jt, Iy, Iz, principal) instead "
                 "of the summary");
  app.add_option("--units", o.frame_units, "with --frame-section: the model's length unit, mm, cm or m");
  app.add_flag("--p1", o.p1,
               "deck: three-node triangles on exactly the deck's mesh, J from the stress function as the "
               "torsion solver computes it");
  // Each shape gets its own entry in o.dimensions whether chosen or not, so o.command alone tells
  // which shape the run is for.
  for (const companion::ShapeKind& kind : companion::shape_kinds())
    companion::add_shape_command(app, kind, o.dimensions[kind.name],
                                 [&o, name = std::string(kind.name)] { o.command = name; });
  add_file_input(app, o, "polygon",
                 "outlines from FILE: one \"Y Z\" pair per line, outlines separated by a blank line, the "
                 "first the outer one, a hole's first line 'hole', a region's of a composite 'region NAME'; "
                 "'#' comments; either direction");
  add_file_input(app, o, "geo", "gmsh geometry script whose plane surface (holes allowed) is the section");
  add_file_input(app, o, "msh", "gmsh mesh file of three- or six-node triangles, solved on exactly its mesh");
  add_file_input(app, o, "deck", "torsion deck (VORLP1.DAT), solved on exactly its mesh");
  // With extras allowed above, CLI11 does not refuse leftover words by itself; this callback does,
  // so a mistyped option still ends the parse.
  app.callback([&app] {
    if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
  });
}

int run(const Options& o, std::ostream& out) {
  check_options(o);
  const SectionInput input = read_input(o);
  companion::StagedOutputs files(input.files);
  // The paths are planned before the analysis, the longest step, and staged only after it.
  for (const std::string* path : {&o.json, &o.csv, &o.vtu, &o.picture})
    if (!path->empty()) files.plan(*path);
  SectionProperties p = analyse(input, o);
  // The identity must be set before outputs_of, which writes it into the CSV text and the
  // picture's label.
  p.identity = run_identity(o, input);
  // outputs_of renders all the outputs before the loop starts, so a failure in any of them comes
  // before the first is staged.
  for (const companion::Output& output : outputs_of(o, p)) files.stage(output.path, output.bytes);
  files.commit();
  const bool table = !o.frame_section.empty();
  // Printed only after the commit, so "wrote" is said of files already in place. Beside a frame
  // table the lines start with "#" to read as comments.
  out << (table ? frame_section_text(o, p) : summary_text(p));
  for (const std::string* path : {&o.json, &o.csv, &o.vtu, &o.picture})
    if (!path->empty()) out << (table ? "# wrote " : "wrote ") << *path << "\n";
  return 0;
}

}  // namespace section_props
