// The mesher's interface: what the companion programs ask of gmsh, in the
// package's own types. Its one implementation, the gmsh adapter
// (companion/gmsh_module/gmsh_adapter.cpp), is the only code that speaks
// gmsh's API; it is built into a module of its own that the program opens at
// the first call that needs a mesher (companion/gmsh/gmsh_loader.h), so a run
// that meshes nothing with gmsh never loads it.
//
// gmsh keeps one model in process-wide state, used from one thread. Every
// call reads gmsh's log while it runs and throws std::runtime_error with the
// first error gmsh reported ("gmsh failed" when it gave none); gmsh itself
// is set never to throw or abort. std::bad_alloc passes through.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "companion/decks/torsion_deck.h"

namespace companion::gmsh {

// A model of lines and arcs: points, curves between them and plane surfaces
// bounded by loops of curves. gmsh numbers each kind in the order given
// (point k gets tag k + 1), and the tags decide the numbering of the mesh.
struct Curve {
  enum class Kind { line, circle_arc, ellipse_arc };
  Kind kind = Kind::line;
  int from = 0, to = 0;         // indices into Geometry::points
  int centre = -1, major = -1;  // arcs: the centre; ellipse arcs: a point on the major axis
  bool end_nodes_only = false;  // meshed with its two end nodes and none between
};

struct Geometry {
  std::vector<Point> points;
  std::vector<Curve> curves;
  // Each surface's loops, the outer first; a loop lists curves by tag
  // (index + 1), negative where the loop runs the curve backwards.
  std::vector<std::vector<std::vector<int>>> surfaces;
};

// Element size wanted at a point (mm).
using SizeCallback = std::function<double(double y, double z)>;

// Anisotropic sizes: at each node of a triangle mesh the symmetric tensor
// (m11, m12, m22) whose unit ball is the element wanted there.
struct Metric {
  std::vector<Point> nodes;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::array<double, 3>> tensor;  // one per node
};

struct MeshSettings {
  int order = 1;       // 1: three-node triangles; 2: six-node, edge nodes on the true curves
  int algorithm = 6;   // gmsh's Mesh.Algorithm (5 Delaunay, 6 frontal-Delaunay, 7 anisotropic)
  double size_min = 0.0, size_max = 1e22;
  SizeCallback size;   // empty: no callback (the metric or the bounds decide)
  const Metric* metric = nullptr;
  // gmsh integrates the sizes along the curves to this precision (0: its own, 1e-9).
  double size_integration_precision = 0.0;
};

// Triangles read back from the model: nodes numbered in gmsh's tag order,
// nodes of no triangle left out; vertices 0-2 counter-clockwise, then (six
// nodes) the nodes on edges 0-1, 1-2 and 2-0, the other slots -1.
struct Triangles {
  int order = 1;
  std::vector<Point> nodes;
  std::vector<std::array<int, 6>> elements;
  std::vector<int> surface;  // each element's surface, as an index into the list asked for (0 when none)
};

// A kind of surface element in the model: gmsh's name for it, and the
// triangle order it is (1, 2; 0: not a triangle).
struct ElementKind {
  std::string name;
  int triangle_order = 0;
};

// A physical group of the model: its tag, its name ("" when it has none)
// and the tags of its entities.
struct PhysicalGroup {
  int tag = 0;
  std::string name;
  std::vector<int> entities;
};

class Api {
 public:
  virtual ~Api() = default;
  // Initialised without the user's configuration files, its terminal output
  // off, one thread.
  virtual void start() = 0;
  virtual void stop() = 0;
  // A new model of the geometry, in place of the one before; the surfaces'
  // tags, in order.
  virtual std::vector<int> build(const Geometry& geometry) = 0;
  // A new model read from a file: a geometry script, or a mesh when its
  // first line is $MeshFormat.
  virtual void open(const std::string& path) = 0;
  // Meshes the model's surfaces anew; its triangles of the settings' order
  // (those of the given surfaces, in that order, or all).
  virtual Triangles mesh(const MeshSettings& settings, const std::vector<int>& surfaces = {}) = 0;
  virtual Triangles triangles(int order, const std::vector<int>& surfaces = {}) = 0;
  virtual std::vector<ElementKind> surface_element_kinds() = 0;
  // The model's entities of a dimension (1 curves, 2 surfaces), by tag.
  virtual std::vector<int> entities(int dim) = 0;
  // The model's physical groups of a dimension, by tag.
  virtual std::vector<PhysicalGroup> physical_groups(int dim) = 0;
  // A surface's boundary curves in order, negative where it runs one backwards.
  virtual std::vector<int> boundary(int surface) = 0;
  // gmsh's name of a curve's type ("Line", "Circle", "Ellipse", ...), its
  // parameter's range and its points at parameter values.
  virtual std::string curve_type(int curve) = 0;
  virtual std::array<double, 2> parameter_range(int curve) = 0;
  virtual std::vector<Point> points_at(int curve, const std::vector<double>& parameters) = 0;
};

// The module's one exported function: its Api, made once.
using ApiEntry = Api*();
inline constexpr const char* kApiEntryName = "companion_gmsh_api";

}  // namespace companion::gmsh
