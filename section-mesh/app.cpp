/*
 * Turns one command line into a checked deck file and a printed summary, or into a verdict on an
 * existing deck. setup() binds the command line to a single Options object, whose command field
 * the subcommand callbacks fill in, and run() picks one of four routes by that name. The shape,
 * geo and msh routes obtain a mesh through a GmshSession, pass the deck through require_clean(),
 * write it through the StagedOutputs that run() owns and only then print the summary. The check
 * route reads a deck, prints its findings and writes only a renumbered deck that is clean.
 * Refusals leave as exceptions.
 */
#include "section-mesh/app.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <ostream>
#include <string>

#include "companion/io/staged_outputs.h"
#include "companion/mesh_geometry.h"
#include "companion/p1_torsion.h"
#include "companion/shapes/shape_table.h"
#include "companion/shapes/shapes.h"
#include "section-mesh/deck_check.h"
#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/mesh_feasibility.h"
#include "section-mesh/mesh_search.h"
#include "section-mesh/polygon_file.h"
#include "section-mesh/renumber.h"
#include "section-mesh/structured_meshes.h"

namespace section_mesh {
namespace {

using companion::Refusal;

constexpr const char* kDefaultDeck = "VORLP1.DAT";
// The inputs besides the table's shapes, named with them when a shape is unknown.
constexpr const char* kFileCommands = "polygon, geo, msh";

// Fixed-point text with the given number of decimals; snprintf keeps the result within the buffer,
// so a text beyond 63 characters is cut, not overrun.
std::string fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string sci(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4e", v);
  return buf;
}

SectionGeometry geometry_of(const Options& r) {
  // A polygon is no row of the shape table, so it has to be told apart before shape_named() is
  // asked. at() relies on add_shape() having made an entry for every shape of the table.
  if (r.command != "polygon") return companion::shape_named(r.command).build(r.dimensions.at(r.command));
  const PolygonPoints p = read_polygon_file(r.input);
  return companion::polygon(p.points, p.lines, r.input);
}

void require_readable_file(const std::string& path) {
  std::error_code ec;
  // The error_code overload returns false where the other would throw a filesystem_error, so a
  // path that cannot be examined ends in the same refusal as a missing one. A directory is refused
  // too.
  if (!std::filesystem::is_regular_file(path, ec)) throw Refusal(path + ": no such file");
}

// Carries over only what steers the search for a mesh; the time limit goes to the GmshSession
// instead, since it covers all of gmsh's work. A triangles value of 0 means that no budget was
// given.
MeshOptions options_of(const Options& r) {
  MeshOptions o;
  o.capacity = solver_capacity(r.report_only);
  o.triangles = r.triangles;
  o.grade = r.grade;
  return o;
}

void print_numbering(std::ostream& out, const PreparedDeck& p) {
  // JH and MM stand beside the values of the mesher's own numbering, so the gain from renumbering
  // can be read off directly.
  out << "nodes " << p.deck.nnode() << ", triangles " << p.deck.ntri() << ", contour nodes " << p.deck.ncont()
      << "\n";
  out << "band: JH " << p.jh << ", MM " << p.mm << " (the mesher's own numbering: JH " << p.mesher_jh
      << ", MM " << p.mesher_mm << ")\n";
}

// gmsh draws a circle arc from its start to its end the short way round:
// an arc of 180 degrees has two, and gmsh's may bulge the side not meant;
// one beyond 180 cannot be drawn at all as one arc.
void warn_of_half_circles(std::ostream& err, const std::string& script, const std::vector<double>& arcs) {
  // The list holds pairs, an arc's tag followed by its span in degrees: {3, 90, 7, 180} warns of
  // arc 7 alone. The tolerance keeps a half circle whose span was computed as slightly under 180
  // from slipping through.
  for (std::size_t k = 0; k + 1 < arcs.size(); k += 2)
    if (arcs[k + 1] >= 180.0 - 1e-6)
      err << "section-mesh: warning: " << script << ": arc " << static_cast<long>(arcs[k]) << " spans "
          << fixed(arcs[k + 1], 1)
          << " degrees: gmsh may draw an arc of 180 degrees or more either way round; split it into arcs "
             "below 180 degrees, and compare the bounding box and the area in the summary with the section "
             "meant\n";
}

// What --grade did: gmsh refines its meshes towards the re-entrant corners
// it knows; a graded block grid, which it leaves as it is, may still win.
void print_grade(std::ostream& out, const Options& r, const MeshedSection& m, std::size_t corners,
                 const char* no_corners) {
  if (!r.grade) return;
  // This case must come first: run_geo() passes 0 corners because it knows none, and the later
  // messages all speak of a number of corners or of meshes refined towards them.
  if (corners == 0) {
    out << "--grade changed nothing: " << no_corners << "\n";
  } else if (m.refined_towards_corners) {
    out << "--grade: gmsh's mesh refined towards the " << corners << " re-entrant corner(s)\n";
  } else if (m.refined_j_mm4 > 0) {
    // A positive refined_j_mm4 means that a refined gmsh mesh was solved and lost, so both torsion
    // constants can be named. At 0 there is no such value to compare, and the last case applies.
    out << "--grade changed nothing: a graded block grid (" << sci(m.j_mm4)
        << " mm^4) beat gmsh's meshes refined towards the " << corners << " re-entrant corner(s) (at best "
        << sci(m.refined_j_mm4) << " mm^4); the deck is the one without --grade\n";
  } else {
    out << "--grade changed nothing: the graded block grid is the deck, and --grade refines only gmsh's "
           "meshes\n";
  }
}

void print_torsion(std::ostream& out, double j_mm4, const SectionGeometry* g) {
  // The factor 1e-12 is (1e-3)^4, from mm^4 to m^4: 2.5e6 mm^4 prints as 2.5000e+06 and, for the
  // report, as 2.5000e-06.
  out << "torsion constant of this deck: " << sci(j_mm4) << " mm^4 (" << sci(j_mm4 * 1e-12)
      << " m**4 in the report)\n";
  // g is null for geo and msh input, which have no reference value, so only the first line is
  // printed for them. An exact reference gives a percentage, for instance 98.00 % for 98 against
  // 100; an approximate one is only quoted, as a percentage of it would suggest more accuracy than
  // it has.
  if (g && g->reference_j && g->reference_is_exact)
    out << "exact: " << sci(*g->reference_j) << " mm^4 (" << g->reference_basis << "); this deck gives "
        << fixed(100.0 * j_mm4 / *g->reference_j, 2) << " % of it\n";
  else if (g && g->reference_j)
    out << "rough guide: " << sci(*g->reference_j) << " mm^4 (" << g->reference_basis << ")\n";
}

// Every deck written passes the same check as `section-mesh check`.
void require_clean(const companion::Deck& deck, const Capacity& capacity) {
  // Call this before write_deck(): its exception is what keeps a faulty deck from reaching the
  // disk.
  const DeckFindings f = check_deck(deck, capacity);
  if (!f.clean()) throw Refusal("the mesh does not fit the solver's capacities or failed its check");
}

// Serves run() for planning the output as well as the routes for writing it, so both name the same
// path.
std::string output_of(const Options& r) { return r.output.empty() ? kDefaultDeck : r.output; }

// Stages the whole text first and commits in a second step; run() has already announced the same
// path to plan().
void write_deck(companion::StagedOutputs& file, const std::string& path, const companion::Deck& deck) {
  file.stage(path, companion::deck_text(deck));
  file.commit();
}

int run_shape(const Options& r, companion::StagedOutputs& file, std::ostream& out) {
  const SectionGeometry g = geometry_of(r);
  GmshSession gmsh(r.time_limit);
  MeshPlan plan;
  // The lambda holds g and gmsh by reference, so both must outlive mesh_section(), which calls it
  // with the sizes it tries.
  plan.mesh = [&](double size, const SizeField& field) { return gmsh.mesh_outline(g.outline, size, field); };
  plan.session = &gmsh;
  plan.what = r.command == "polygon" ? "outline" : r.command;
  plan.area = g.area;
  plan.thinnest = g.thinnest;
  plan.reach = reach_of(g.outline);
  plan.reentrant_corners = g.reentrant_corners;
  plan.structured = structured_meshes(r.command, g, gmsh);
  const MeshOptions options = options_of(r);
  const MeshedSection m = mesh_section(plan, options);
  // Checked against the same capacity the search was given, so --report-only tightens both alike.
  require_clean(m.prepared.deck, options.capacity);
  write_deck(file, output_of(r), m.prepared.deck);
  out << g.description << "\n";
  print_numbering(out, m.prepared);
  // The two areas stand side by side so that an outline the mesh follows badly, such as a coarsely
  // divided curve, shows as a difference.
  out << "area: " << fixed(g.area, 3) << " mm^2 exact, " << fixed(companion::mesh_area(m.prepared.deck), 3)
      << " mm^2 meshed\n";
  print_torsion(out, m.j_mm4, &g);
  print_grade(out, r, m, g.reentrant_corners.size(), "the section has no re-entrant corner");
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

int run_geo(const Options& r, companion::StagedOutputs& file, std::ostream& out) {
  require_readable_file(r.input);
  GmshSession gmsh(r.time_limit);
  // The box is laid out as least y, least z, greatest y, greatest z. The bounds below are tested
  // before any meshing, so a hopeless geometry is refused early.
  const std::vector<double> box = gmsh.geo_bounding_box(r.input);
  warn_of_half_circles(std::cerr, r.input, gmsh.geo_arc_spans(r.input));
  const double extent = std::max(box[2] - box[0], box[3] - box[1]);
  // Written as a negation so that a NaN extent is refused as well; the test of each coordinate
  // below uses the same form and also catches infinities.
  if (!(extent > 0)) throw Refusal(r.input + ": the geometry has no extent in the Y-Z plane");
  // The same bounds as for the shapes: the solver's 32-bit reals, and gmsh
  // itself, which labours for minutes on an extent like 1e300.
  for (double v : box)
    if (!(std::abs(v) <= 1e5))
      throw Refusal(r.input +
                    ": the geometry reaches beyond 100000 mm from the origin, more than the "
                    "solver's 32-bit reals can carry");
  // The extent above is the larger side; this tests the smaller one, so a sliver 50 mm long and
  // 0.0005 mm thick is refused here.
  if (std::min(box[2] - box[0], box[3] - box[1]) < 1e-3)
    throw Refusal(r.input + ": the geometry is thinner than 0.001 mm, less than the solver can carry");
  MeshPlan plan;
  plan.mesh = [&](double size, const SizeField& field) { return gmsh.mesh_geo_file(r.input, size, field); };
  plan.session = &gmsh;
  plan.what = "geometry";
  // A script gives no area of its own, so a first mesh at a twentieth of the larger side supplies
  // one. With a box of {0, -5, 100, 5} the extent is 100 and the size 5; the deck serves for
  // nothing else.
  const PreparedDeck first = prepare_deck(plan.mesh(extent / 20.0, {}));
  plan.area = companion::mesh_area(first.deck);
  plan.thinnest = std::min(box[2] - box[0], box[3] - box[1]);
  // The largest distance of a side of the box from the origin along either axis: {0, -5, 100, 5}
  // gives 100, {-300, 0, -200, 40} gives 300.
  plan.reach = std::max({-box[0], -box[1], box[2], box[3]});
  const MeshOptions options = options_of(r);
  const MeshedSection m = mesh_section(plan, options);
  require_clean(m.prepared.deck, options.capacity);
  write_deck(file, output_of(r), m.prepared.deck);
  out << "geometry " << r.input << "\n";
  print_numbering(out, m.prepared);
  out << "bounding box: y " << fixed(box[0], 3) << " to " << fixed(box[2], 3) << ", z " << fixed(box[1], 3)
      << " to " << fixed(box[3], 3) << " mm\n";
  out << "area: " << fixed(companion::mesh_area(m.prepared.deck), 3) << " mm^2 meshed\n";
  print_torsion(out, m.j_mm4, nullptr);
  print_grade(out, r, m, 0, "a geometry script's corners are not known to it");
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

// The mesh is taken as it is, renumbered but never refined, so there is no MeshPlan and no search;
// a mesh that is too large can only be refused.
int run_msh(const Options& r, companion::StagedOutputs& file, std::ostream& out) {
  require_readable_file(r.input);
  GmshSession gmsh(r.time_limit);
  const PreparedDeck p = prepare_deck(gmsh.read_mesh_file(r.input));
  const Capacity capacity = solver_capacity(r.report_only);
  const DeckFindings f = check_deck(p.deck, capacity);
  // Capacity is tested ahead of require_clean(), which would also refuse but without the numbers
  // needed to coarsen the mesh.
  if (!f.fits_capacity())
    throw Refusal(r.input + ": " + std::to_string(p.deck.nnode()) + " nodes, " +
                  std::to_string(p.deck.ntri()) + " triangles and MM " + std::to_string(p.mm) +
                  " after renumbering; the solver holds " + std::to_string(capacity.nodes) + " nodes, " +
                  std::to_string(capacity.triangles) + " triangles and MM " +
                  std::to_string(capacity.band_store));
  require_clean(p.deck, capacity);
  // Solved before the write, so that an exception from the solution leaves no deck written.
  const double j = companion::solve_torsion(p.deck).j_mm4();
  write_deck(file, output_of(r), p.deck);
  out << "mesh " << r.input << "\n";
  print_numbering(out, p);
  out << "area: " << fixed(companion::mesh_area(p.deck), 3) << " mm^2 meshed\n";
  print_torsion(out, j, nullptr);
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

int run_check(const Options& r, companion::StagedOutputs& file, std::ostream& out) {
  const companion::Deck deck = companion::read_deck_file(r.input);
  const Capacity capacity = solver_capacity(r.report_only);
  const DeckFindings f = check_deck(deck, capacity);
  out << r.input << ": " << deck.nnode() << " nodes, " << deck.ntri() << " triangles, " << deck.ncont()
      << " contour nodes\n";
  print_findings(out, f);
  // With --renumber the exit status follows the renumbered deck, not the one read: a deck whose
  // only fault is an MM beyond the capacity can fail in the findings above and still end with
  // status 0. The findings printed are those of the deck as read.
  if (r.renumber) {
    const companion::Deck again = renumbered(deck, reverse_cuthill_mckee(deck));
    const DeckFindings g = check_deck(again, capacity);
    out << "renumbered: JH " << g.jh << ", MM " << g.mm;
    if (!g.clean()) {
      out << "; the renumbered deck is still not clean, nothing written\n";
      return 1;
    }
    // r.output is used directly, without the default name, because run() has refused an empty one
    // for this case.
    write_deck(file, r.output, again);
    out << "; wrote " << r.output << "\n";
    return 0;
  }
  out << (f.clean() ? "clean\n" : "not clean\n");
  return f.clean() ? 0 : 1;
}

// A subcommand per row of the table: its dimensions as positionals, the
// trailing `optional` ones may be left out (0).
void add_shape(CLI::App& app, Options& o, const companion::ShapeKind& kind) {
  CLI::App* sub = app.add_subcommand(kind.name, kind.help);
  // CLI11 keeps references to the elements bound below. A std::map does not move its values when
  // more shapes are added, and the vector gets its full size before the first binding; resizing it
  // later would leave those references dangling.
  std::vector<double>& dims = o.dimensions[kind.name];
  dims.assign(kind.dimensions.size(), 0.0);
  for (std::size_t i = 0; i < kind.dimensions.size(); ++i) {
    auto* opt = sub->add_option(kind.dimensions[i], dims[i], std::string(kind.dimensions[i]) + ", mm");
    // Of four dimensions with one optional, indices 0 to 2 are below 4 - 1 and required; index 3
    // may be left out and stays 0.
    if (static_cast<int>(i) < static_cast<int>(kind.dimensions.size()) - kind.optional) opt->required();
  }
  sub->callback([&o, name = std::string(kind.name)] { o.command = name; });
}

void add_file_input(CLI::App& app, Options& o, const char* name, const char* help) {
  CLI::App* sub = app.add_subcommand(name, help);
  sub->add_option("FILE", o.input, "input file")->required();
  // Only the pointer to the name is captured, so it must outlive the app; the callers pass string
  // literals. add_shape() copies its name instead.
  sub->callback([&o, name] { o.command = name; });
}

// A command line that does not parse: a word where a command belongs is an
// unknown shape; anything else as CLI11 says it, with where to look.
std::string parse_failure(const CLI::App* app, const CLI::Error& error) {
  const std::vector<std::string> words = app->remaining();
  // rfind with position 0 tests only the start of the word, so a mistyped option such as --grad
  // keeps CLI11's own message.
  if (app->get_subcommands().empty() && !words.empty() && words.front().rfind('-', 0) != 0) {
    try {
      // Called only for its exception, whose text becomes the message; if the word is a known
      // shape, control falls through to the general message.
      companion::shape_named(words.front(), kFileCommands);
    } catch (const Refusal& unknown) {
      return std::string("section-mesh: ") + unknown.what() + "\n";
    }
  }
  return "section-mesh: " + std::string(error.what()) +
         "\n(run section-mesh --help for the shapes and options)\n";
}

std::vector<std::filesystem::path> inputs_of(const Options& o) {
  if (o.input.empty()) return {};
  return {o.input};
}

}  // namespace

void setup(CLI::App& app, Options& o) {
  // Lets options of the app follow the command, as in "polygon FILE --grade". Subcommands inherit
  // this setting when they are created, so it must precede every add_subcommand().
  app.fallthrough();
  app.require_subcommand(1);
  // Words no command takes are kept, to be named: as an unknown shape, or as
  // extras after a command's own.
  app.allow_extras();
  app.failure_message(parse_failure);
  // The default is only described here, not stored: run() needs the empty string to tell that -o
  // was not given.
  app.add_option("-o,--output", o.output, "the deck to write (default VORLP1.DAT)");
  // The check applies only to a value typed by the user, so the stored 0 keeps its meaning of no
  // budget.
  app.add_option("--triangles", o.triangles,
                 "at most about this many triangles: the budget levels up to it (default: as many as fit)")
      ->check(CLI::PositiveNumber);
  app.add_option("--time-limit", o.time_limit, "seconds the mesher may take in all (default 60)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--grade", o.grade, "refine further towards re-entrant corners, where the stress peaks");
  app.add_flag("--report-only", o.report_only,
               "fit the smaller band store of torsion-report (5000 coefficients)");
  for (const companion::ShapeKind& kind : companion::shape_kinds()) add_shape(app, o, kind);
  add_file_input(app, o, "polygon",
                 "outline from FILE: one \"Y Z\" pair per line, '#' comments, either direction");
  add_file_input(app, o, "geo", "gmsh geometry script whose plane surface is the section");
  add_file_input(app, o, "msh", "2-D mesh made elsewhere: its triangles are renumbered and checked");
  CLI::App* check =
      app.add_subcommand("check", "check a deck: orientation, contour, unused nodes, holes, JH and MM");
  check->add_option("DECK", o.input, "the deck to check")->required();
  check->add_flag("--renumber", o.renumber, "write the mesh renumbered by reverse Cuthill-McKee to -o OUT");
  check->callback([&o] { o.command = "check"; });
  // allow_extras() stops CLI11 from refusing leftover words by itself, so they are refused here,
  // once parsing is done.
  app.callback([&app] {
    if (!app.remaining().empty()) throw CLI::ExtrasError(app.remaining());
  });
}

int run(const Options& o, std::ostream& out) {
  // These two refusals need nothing but the options, so they come before any output is planned or
  // any file is read.
  if (o.triangles > companion::kMaxTriangles)
    throw Refusal("--triangles " + std::to_string(o.triangles) + ": the solver holds at most " +
                  std::to_string(companion::kMaxTriangles) + " triangles");
  if (o.command == "check" && o.renumber && o.output.empty())
    throw Refusal("check --renumber needs -o OUT, the deck to write");
  companion::StagedOutputs file(inputs_of(o));
  // A plain check writes nothing and so plans nothing; every other route has its output announced
  // before the work starts.
  if (o.command != "check" || o.renumber) file.plan(output_of(o));
  try {
    if (o.command == "check") return run_check(o, file, out);
    if (o.command == "geo") return run_geo(o, file, out);
    if (o.command == "msh") return run_msh(o, file, out);
    // Whatever is left is polygon or a shape of the table; geometry_of() separates the two.
    return run_shape(o, file, out);
  } catch (const std::bad_alloc&) {
    // Turned into a Refusal so that the caller meets exhausted memory in the same form as any
    // other input that cannot be processed.
    throw Refusal("out of memory while making the deck");
  }
}

}  // namespace section_mesh
