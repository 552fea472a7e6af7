// The element sizes the adaptive solver asks the mesher for.
//
// New sizes from the error estimate. With P2 the energy error of an element
// of size h and area A goes as eta_K^2 = C_K A h^4 (order p: h^2p). The mesh
// of sizes h'_K that reaches a total eta^2 with the fewest elements
// (sum_K A_K / h'_K^2 smallest under sum_K C_K A_K h'_K^2p = eta^2)
// equidistributes the error:
//   h'_K = (mu / C_K)^(1/(2p+2)),   mu^(p/(p+1)) = eta^2 / sum_K A_K C_K^(1/(p+1)).
//
// Sizes on arcs: a six-node element's side strays from a circle of radius rho
// over an angle d by rho d^4/512 at most. That error moves J by about
// 3 x (the stray) / l, l the smaller of rho and the thinnest wall, so
// d = (34 tol l / rho)^(1/4) keeps it within tol/5.
#pragma once
#include <vector>

#include "companion/section_engine/error_estimate.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {

// How fast sizes may grow with the distance from where they are small.
inline constexpr double kSizeGrading = 0.3;

// The size each arc of the section asks for near it, growing by the grading
// with the distance from it.
class ArcSizes {
 public:
  ArcSizes(const Section& section, double thinnest, double tol);
  double at(const Point& x) const;  // infinite far from every arc, or with no arcs

 private:
  struct Arc {
    std::vector<Point> polyline;
    Box box;
    double size = 0.0;
  };
  std::vector<Arc> arcs_;
};

// Sizes given at the vertices of a mesh, interpolated linearly over each
// element's vertex triangle (the nearest vertex's size outside them all).
class BackgroundSizes {
 public:
  BackgroundSizes(const Mesh& mesh, std::vector<double> vertex_size);
  double at(const Point& x) const;

 private:
  std::vector<std::array<int, 3>> triangles_;
  std::vector<double> size_;
  std::vector<Point> vertex_;
  double y0_ = 0.0, z0_ = 0.0, cell_ = 1.0;
  int ny_ = 1, nz_ = 1;
  std::vector<int> cell_first_, cell_items_;
};

// The sizes at the mesh's vertices that reach the total estimate `target`
// (each element's new size from the formula above, bounded by a quarter and
// twice its size and by [smallest, largest]; a vertex takes the smallest of
// its elements'), then limited to grow by the grading along the edges.
// An element's `cap` (when given, and below infinity) bounds its new size
// further: so the elements around a stress peak the estimate alone would
// leave coarse are made finer without taking the others' share.
std::vector<double> adapted_vertex_sizes(const Mesh& mesh, const ErrorEstimate& estimate, double target,
                                         double smallest, double largest,
                                         const std::vector<double>& cap = {});

}  // namespace companion::section_engine
