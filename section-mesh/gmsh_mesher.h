// The thin adapter around gmsh: the only file that speaks gmsh's API. It turns
// an outline (or a gmsh geometry script, or a mesh file) into three-node
// triangles in the package's own types. gmsh is used from one thread only and
// keeps its state in one session object.
#pragma once
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "section-mesh/section_types.h"
#include "companion/decks/torsion_deck.h"

namespace section_mesh {

// Element size wanted at a point (mm); called by the mesher for each point.
using SizeField = std::function<double(double y, double z)>;

// A metric over a mesh: at each node the symmetric tensor (m11, m12, m22)
// whose unit ball is the element wanted there (m = R diag(1/h1^2, 1/h2^2) R').
struct MetricField {
  companion::Deck mesh;  // nodes and triangles carrying the tensors
  std::vector<std::array<double, 3>> tensor;
};

// Triangles from the mesher: nodes (each used), triangles counter-clockwise;
// the contour list is left empty (the deck stage finds it).
struct RawMesh {
  std::vector<Point> nodes;
  std::vector<companion::Triangle> triangles;
};

// A region closed by a polyline whose points all become nodes (no others on
// it) and a circle arc about centre from the polyline's last point back to its
// first: a fillet added to a grid whose nodes on the two straight sides must
// be kept.
struct ArcPatch {
  std::vector<Point> polyline;
  Point centre;
};

// One gmsh session: initialised without the user's configuration files and
// with its terminal output off; finalised when the object goes.
class GmshSession {
 public:
  GmshSession();
  ~GmshSession();
  GmshSession(const GmshSession&) = delete;
  GmshSession& operator=(const GmshSession&) = delete;

  // Meshes the outline with elements of the given size everywhere, or with
  // the size field when one is given (then size bounds it from below).
  RawMesh mesh_outline(const Outline& outline, double size, const SizeField& field = {});
  // Meshes the outline with anisotropic triangles that follow the metric.
  RawMesh mesh_outline(const Outline& outline, const MetricField& metric);
  // Meshes each patch with elements of about the given size.
  RawMesh mesh_patches(const std::vector<ArcPatch>& patches, double size);
  // Meshes the plane surfaces of a gmsh geometry script.
  RawMesh mesh_geo_file(const std::string& path, double size, const SizeField& field = {});
  // Takes the three-node triangles of a mesh file as they are.
  RawMesh read_mesh_file(const std::string& path);
  // The outline of a geometry script's surfaces, for its area and extent:
  // the bounding box (ymin, zmin, ymax, zmax).
  std::vector<double> geo_bounding_box(const std::string& path);
};

}  // namespace section_mesh
