#include "section-mesh/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <ostream>
#include <string>

#include "section-mesh/deck_check.h"
#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/mesh_feasibility.h"
#include "section-mesh/mesh_search.h"
#include "section-mesh/polygon_file.h"
#include "section-mesh/renumber.h"
#include "section-mesh/shapes.h"
#include "section-mesh/structured_meshes.h"
#include "companion/mesh_geometry.h"
#include "companion/p1_torsion.h"

namespace section_mesh {
namespace {

constexpr const char* kDefaultDeck = "VORLP1.DAT";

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

SectionGeometry geometry_of(const Request& r) {
  const auto dim = [&](int i) { return r.numbers.at(r.shape)[i]; };
  if (r.shape == "rect") return rectangle(dim(0), dim(1));
  if (r.shape == "circle") return circle(dim(0));
  if (r.shape == "ellipse") return ellipse(dim(0), dim(1));
  if (r.shape == "triangle") return equilateral_triangle(dim(0));
  if (r.shape == "I") return i_section(dim(0), dim(1), dim(2), dim(3), dim(4));
  if (r.shape == "channel") return channel(dim(0), dim(1), dim(2), dim(3), dim(4));
  if (r.shape == "tee") return tee(dim(0), dim(1), dim(2), dim(3), dim(4));
  if (r.shape == "angle") return angle(dim(0), dim(1), dim(2), dim(3));
  if (r.shape == "zed") return zed(dim(0), dim(1), dim(2));
  const PolygonPoints p = read_polygon_file(r.input);
  return polygon(p.points, p.lines, r.input);
}

void require_readable_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw ShapeError(path + ": no such file");
}

MeshOptions options_of(const Request& r) {
  MeshOptions o;
  o.capacity = solver_capacity(r.report_only);
  o.triangles = r.triangles;
  o.grade = r.grade;
  return o;
}

void print_numbering(std::ostream& out, const PreparedDeck& p) {
  out << "nodes " << p.deck.nnode() << ", triangles " << p.deck.ntri() << ", contour nodes " << p.deck.ncont()
      << "\n";
  out << "band: JH " << p.jh << ", MM " << p.mm << " (the mesher's own numbering: JH " << p.mesher_jh
      << ", MM " << p.mesher_mm << ")\n";
}

void print_torsion(std::ostream& out, double j_mm4, const SectionGeometry* g) {
  out << "torsion constant of this deck: " << sci(j_mm4) << " mm^4 (" << sci(j_mm4 * 1e-12)
      << " m**4 in the report)\n";
  if (g && g->reference_j && g->reference_is_exact)
    out << "exact: " << sci(*g->reference_j) << " mm^4 (" << g->reference_basis << "); this deck gives "
        << fixed(100.0 * j_mm4 / *g->reference_j, 2) << " % of it\n";
  else if (g && g->reference_j)
    out << "rough guide: " << sci(*g->reference_j) << " mm^4 (" << g->reference_basis << ")\n";
}

// Every deck written passes the same check as `section-mesh check`.
void require_clean(const companion::Deck& deck, const Capacity& capacity) {
  const DeckFindings f = check_deck(deck, capacity);
  if (!f.clean()) throw SectionError("the mesh does not fit the solver's capacities or failed its check");
}

std::string output_of(const Request& r) { return r.output.empty() ? kDefaultDeck : r.output; }

int run_shape(const Request& r, std::ostream& out) {
  const SectionGeometry g = geometry_of(r);
  GmshSession gmsh(r.time_limit);
  MeshPlan plan;
  plan.mesh = [&](double size, const SizeField& field) { return gmsh.mesh_outline(g.outline, size, field); };
  plan.session = &gmsh;
  plan.what = r.shape == "polygon" ? "outline" : r.shape;
  plan.area = g.area;
  plan.thinnest = g.thinnest;
  plan.reach = reach_of(g.outline);
  plan.reentrant_corners = g.reentrant_corners;
  plan.structured = structured_meshes(r.shape, g, gmsh);
  const MeshOptions options = options_of(r);
  const MeshedSection m = mesh_section(plan, options);
  require_clean(m.prepared.deck, options.capacity);
  companion::write_deck_file(output_of(r), m.prepared.deck);
  out << g.description << "\n";
  print_numbering(out, m.prepared);
  out << "area: " << fixed(g.area, 3) << " mm^2 exact, " << fixed(companion::mesh_area(m.prepared.deck), 3)
      << " mm^2 meshed\n";
  print_torsion(out, m.j_mm4, &g);
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

int run_geo(const Request& r, std::ostream& out) {
  require_readable_file(r.input);
  GmshSession gmsh(r.time_limit);
  const std::vector<double> box = gmsh.geo_bounding_box(r.input);
  const double extent = std::max(box[2] - box[0], box[3] - box[1]);
  if (!(extent > 0)) throw SectionError(r.input + ": the geometry has no extent in the Y-Z plane");
  // The same bounds as for the shapes: the solver's 32-bit reals, and gmsh
  // itself, which labours for minutes on an extent like 1e300.
  for (double v : box)
    if (!(std::abs(v) <= 1e5))
      throw SectionError(r.input +
                         ": the geometry reaches beyond 100000 mm from the origin, more than the "
                         "solver's 32-bit reals can carry");
  if (std::min(box[2] - box[0], box[3] - box[1]) < 1e-3)
    throw SectionError(r.input + ": the geometry is thinner than 0.001 mm, less than the solver can carry");
  MeshPlan plan;
  plan.mesh = [&](double size, const SizeField& field) { return gmsh.mesh_geo_file(r.input, size, field); };
  plan.session = &gmsh;
  plan.what = "geometry";
  const PreparedDeck first = prepare_deck(plan.mesh(extent / 20.0, {}));
  plan.area = companion::mesh_area(first.deck);
  plan.thinnest = std::min(box[2] - box[0], box[3] - box[1]);
  plan.reach = std::max({-box[0], -box[1], box[2], box[3]});
  const MeshOptions options = options_of(r);
  const MeshedSection m = mesh_section(plan, options);
  require_clean(m.prepared.deck, options.capacity);
  companion::write_deck_file(output_of(r), m.prepared.deck);
  out << "geometry " << r.input << "\n";
  print_numbering(out, m.prepared);
  out << "area: " << fixed(companion::mesh_area(m.prepared.deck), 3) << " mm^2 meshed\n";
  print_torsion(out, m.j_mm4, nullptr);
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

int run_msh(const Request& r, std::ostream& out) {
  require_readable_file(r.input);
  GmshSession gmsh(r.time_limit);
  const PreparedDeck p = prepare_deck(gmsh.read_mesh_file(r.input));
  const Capacity capacity = solver_capacity(r.report_only);
  const DeckFindings f = check_deck(p.deck, capacity);
  if (!f.fits_capacity())
    throw SectionError(r.input + ": " + std::to_string(p.deck.nnode()) + " nodes, " +
                       std::to_string(p.deck.ntri()) + " triangles and MM " + std::to_string(p.mm) +
                       " after renumbering; the solver holds " + std::to_string(capacity.nodes) + " nodes, " +
                       std::to_string(capacity.triangles) + " triangles and MM " +
                       std::to_string(capacity.band_store));
  require_clean(p.deck, capacity);
  const double j = companion::solve_torsion(p.deck).j_mm4();
  companion::write_deck_file(output_of(r), p.deck);
  out << "mesh " << r.input << "\n";
  print_numbering(out, p);
  out << "area: " << fixed(companion::mesh_area(p.deck), 3) << " mm^2 meshed\n";
  print_torsion(out, j, nullptr);
  out << "wrote " << output_of(r) << "\n";
  return 0;
}

int run_check(const Request& r, std::ostream& out, std::ostream& err) {
  if (r.renumber && r.output.empty()) {
    err << "section-mesh: check --renumber needs -o OUT, the deck to write\n";
    return 1;
  }
  const companion::Deck deck = companion::read_deck_file(r.input);
  const Capacity capacity = solver_capacity(r.report_only);
  const DeckFindings f = check_deck(deck, capacity);
  out << r.input << ": " << deck.nnode() << " nodes, " << deck.ntri() << " triangles, " << deck.ncont()
      << " contour nodes\n";
  print_findings(out, f);
  if (r.renumber) {
    const companion::Deck again = renumbered(deck, reverse_cuthill_mckee(deck));
    const DeckFindings g = check_deck(again, capacity);
    out << "renumbered: JH " << g.jh << ", MM " << g.mm;
    if (!g.clean()) {
      out << "; the renumbered deck is still not clean, nothing written\n";
      return 1;
    }
    companion::write_deck_file(r.output, again);
    out << "; wrote " << r.output << "\n";
    return 0;
  }
  out << (f.clean() ? "clean\n" : "not clean\n");
  return f.clean() ? 0 : 1;
}

}  // namespace

int run(const Request& request, std::ostream& out, std::ostream& err) {
  try {
    if (request.triangles > companion::kMaxTriangles)
      throw SectionError("--triangles " + std::to_string(request.triangles) + ": the solver holds at most " +
                         std::to_string(companion::kMaxTriangles) + " triangles");
    if (request.shape == "check") return run_check(request, out, err);
    if (request.shape == "geo") return run_geo(request, out);
    if (request.shape == "msh") return run_msh(request, out);
    return run_shape(request, out);
  } catch (const std::bad_alloc&) {
    err << "section-mesh: out of memory while making the deck\n";
    return 1;
  } catch (const std::exception& e) {
    err << "section-mesh: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace section_mesh
