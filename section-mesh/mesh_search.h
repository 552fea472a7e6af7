// The meshing stage: from a mesher (an outline or a geometry script) to the
// deck that fits the solver. The search runs the levels of a fixed ladder of
// budgets up to the one asked for (mesh_ladder.h), quickly below the
// capacity and thoroughly at it: there the element size is searched until the
// mesh has as many triangles as the capacities allow; graded grids, where the
// shape has them, are tried next; when none beats the mesher's, its mesh is
// adapted to the solution (solved in double precision, its error estimated,
// remeshed with the size field that spreads the error evenly); last the nodes
// of the best mesh are moved to raise its constant. Of all levels the mesh
// whose torsion constant is largest is kept: with linear triangles the
// computed constant can only fall short of the true one, so the largest is
// the most accurate. A mesh competes only when it resolves the section
// (mesh_resolution.h).
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "section-mesh/deck_check.h"
#include "section-mesh/gmsh_mesher.h"
#include "companion/decks/torsion_deck.h"

namespace section_mesh {

using Mesher = std::function<RawMesh(double size, const SizeField& field)>;

struct MeshPlan {
  Mesher mesh;
  // The session the meshes come from: the whole search runs in its mesher
  // process, within its time limit (none: here).
  const GmshSession* session = nullptr;
  std::string what = "section";  // "zed", "geometry": what a refused budget is too small for
  double area = 0.0;      // mm^2, for the first size
  double thinnest = 0.0;  // mm: no element needs to be larger
  double reach = 0.0;     // mm: the largest |y| or |z| of the section
  std::vector<Point> reentrant_corners;
  // Further meshes to try, made without the mesher, with a triangle count
  // in [min, max] (the graded grid of a rectangle), of every variant or of one.
  std::function<std::vector<RawMesh>(int min_triangles, int max_triangles, bool every_variant)> structured;
};

struct MeshOptions {
  Capacity capacity;
  int triangles = 0;  // about this many; 0 for the most that fit
  bool grade = false;
  int adapt_passes = 3;
  int placement_sweeps = 80;  // node placement on the best mesh
};

// A mesh turned into a deck: the contour found, the nodes renumbered.
struct PreparedDeck {
  companion::Deck deck;
  int jh = 1;
  long mm = 0;
  int mesher_jh = 1;  // with the mesher's own node order
  long mesher_mm = 0;
};

struct MeshedSection {
  PreparedDeck prepared;
  double j_mm4 = 0.0;  // the torsion constant this deck gives, double precision
  int meshes_made = 0;
  // With --grade and re-entrant corners: whether the deck is one of gmsh's
  // meshes refined towards them, and the largest constant of those (0 when
  // none was made). A graded block grid, which --grade leaves as it is, may
  // beat them all, and then the deck is the one without --grade.
  bool refined_towards_corners = false;
  double refined_j_mm4 = 0.0;
};

// The deck of a mesh: contour from the boundary, nodes by reverse
// Cuthill-McKee. Throws SectionError for a hole or several parts.
PreparedDeck prepare_deck(const RawMesh& mesh);

MeshedSection mesh_section(const MeshPlan& plan, const MeshOptions& options);

}  // namespace section_mesh
