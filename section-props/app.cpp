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
#include "section-props/json_export.h"
#include "companion/canvas/report_page.h"
#include "section-props/picture.h"
#include "section-props/section_input.h"
#include "section-props/summary.h"
#include "section-props/vtu_export.h"

namespace section_props {
namespace {

using companion::Refusal;

constexpr const char* kFileCommands = "polygon, geo, msh, deck";

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

void require_within(const char* option, double v, double lo, double hi, const std::string& what) {
  if (!(v >= lo && v <= hi))
    throw Refusal(std::string(option) + " " + number(v) + ": " + what + " must lie between " + number(lo) + " and " +
                  number(hi));
}

void check_options(const Options& o) {
  require_within("--nu", o.nu, -0.999, 0.5, "Poisson's ratio");
  require_within("--tol", o.tol, 1e-9, 0.1, "the relative accuracy");
  require_within("--time-limit", o.time_limit_s, 0.001, 86400, "the mesher's time limit in seconds");
  if (o.torque && !(std::isfinite(*o.torque) && *o.torque != 0))
    throw Refusal("--torque " + number(*o.torque) + ": the torque must be a finite number other than 0, N m");
  if (!o.picture.empty()) companion::image_kind_for(o.picture);
  companion::parse_page_size(o.size);
}

void add_file_input(CLI::App& app, Options& o, const char* name, const char* help) {
  CLI::App* sub = app.add_subcommand(name, help);
  sub->add_option("FILE", o.input, "input file")->required();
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
    const PictureLayout layout =
        layout_picture(p, o.torque.value_or(1.0), companion::text_measure(), companion::parse_page_size(o.size));
    out.push_back({o.picture, companion::render_picture(section_picture(layout), companion::image_kind_for(o.picture))});
  }
  return out;
}

}  // namespace

void setup(CLI::App& app, Options& o) {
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
  app.add_flag("--p1", o.p1,
               "deck: three-node triangles on exactly the deck's mesh, J from the stress function as the "
               "torsion solver computes it");
  for (const companion::ShapeKind& kind : companion::shape_kinds())
    companion::add_shape_command(app, kind, o.dimensions[kind.name],
                                 [&o, name = std::string(kind.name)] { o.command = name; });
  add_file_input(app, o, "polygon",
                 "outlines from FILE: one \"Y Z\" pair per line, outlines separated by a blank line, the "
                 "first the outer one, a hole's first line 'hole'; '#' comments; either direction");
  add_file_input(app, o, "geo", "gmsh geometry script whose plane surface (holes allowed) is the section");
  add_file_input(app, o, "msh", "gmsh mesh file of three- or six-node triangles, solved on exactly its mesh");
  add_file_input(app, o, "deck", "torsion deck (VORLP1.DAT), solved on exactly its mesh");
  app.callback([&app] {
    if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
  });
}

int run(const Options& o, std::ostream& out) {
  check_options(o);
  const SectionInput input = read_input(o);
  companion::StagedOutputs files(input.files);
  for (const std::string* path : {&o.json, &o.csv, &o.vtu, &o.picture})
    if (!path->empty()) files.plan(*path);
  const SectionProperties p = analyse(input, o);
  for (const companion::Output& output : outputs_of(o, p)) files.stage(output.path, output.bytes);
  files.commit();
  out << summary_text(p);
  for (const std::string* path : {&o.json, &o.csv, &o.vtu, &o.picture})
    if (!path->empty()) out << "wrote " << *path << "\n";
  return 0;
}

}  // namespace section_props
