// section-mesh's session of the mesher: an outline (or a gmsh geometry
// script, or a mesh file) turned into three-node triangles in the package's
// own types, through the gmsh module (companion/gmsh/gmsh_api.h), which the
// session opens and starts at its first call. It runs in a child process of
// its own (companion/isolated_run.h) within the session's time limit, and
// reads scripts and mesh files only as bytes that were checked first: a
// script through the allow-list of companion/geo_script, a mesh file by its
// size and announced counts.
#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "companion/decks/torsion_deck.h"
#include "companion/geo_script/geo_script.h"
#include "companion/gmsh/gmsh_api.h"
#include "section-mesh/section_types.h"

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

// The seconds all of a session's gmsh work may take together.
inline constexpr double kDefaultTimeLimit = 60.0;

// One gmsh session: gmsh is loaded and started at the first call that needs
// it, in the process that makes it (a call inside the mesher's child starts
// it there), and finalised when the object goes. Every call runs in a child
// process, stopped when the session's time is up (then MeshingError "the
// mesher ran past the time limit of N s"); MeshingError too when gmsh cannot
// be loaded.
class GmshSession {
 public:
  explicit GmshSession(double time_limit = kDefaultTimeLimit);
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
  // The circle and ellipse arcs of a geometry script as gmsh took them:
  // each arc's tag and the angle it spans, degrees (tag, angle, tag, ...).
  std::vector<double> geo_arc_spans(const std::string& path);

  // Runs work in the mesher's child process, within what is left of the
  // time limit; the calls above made inside it run there directly.
  std::string isolated(const std::function<std::string()>& work) const;

 private:
  const companion::CheckedGeoScript& script(const std::string& path);
  companion::gmsh::Api& gmsh();

  double time_limit_;
  std::chrono::steady_clock::time_point deadline_;
  std::optional<std::pair<std::string, companion::CheckedGeoScript>> script_;  // by path, read once
  companion::gmsh::Api* gmsh_ = nullptr;  // started
};

}  // namespace section_mesh
