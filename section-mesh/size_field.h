// The adaptation stage: from a solved mesh to the element size wanted for the
// next one. The error of each triangle is estimated by gradient recovery (the
// difference between the triangle's constant stress and the smoothed nodal
// stresses); the new size makes that error equal in every triangle.
#pragma once
#include <vector>

#include "section-mesh/gmsh_mesher.h"
#include "companion/decks/torsion_deck.h"

namespace section_mesh {

// eta_e^2 = |A_e| / 3 x sum over its corners of |G*(corner) - g_e|^2, with g_e
// the triangle's gradient of PHI and G* the area-weighted mean of the
// gradients at a node. Units: (N/m)^2 / mm^2 x mm^2.
std::vector<double> recovery_error(const companion::Deck& deck, const std::vector<double>& phi);

// Sizes at the nodes (mm) for equal error per triangle: with the error
// density k = eta^2 / (A h^2) of each triangle, h_new ~ k^(-1/4); the result is
// normalised so that an equilateral mesh of it would have about `triangles`
// triangles over the deck's area. Each node takes the smallest size of its
// triangles.
std::vector<double> equidistributing_sizes(const companion::Deck& deck, const std::vector<double>& eta2,
                                           double triangles);

// An anisotropic metric for the next mesh from the Hessian of PHI, recovered
// from the smoothed gradients: at each node, element sizes along the
// Hessian's eigenvectors h_i = s |l1 l2|^(1/4) / |l_i|, which makes the error
// of the stress gradient equal in both directions and over the section (the
// eigenvalue ratio capped at max_aspect). s is set for about `triangles`
// triangles; every size is kept inside [hmin, hmax].
MetricField hessian_metric(const companion::Deck& deck, const std::vector<double>& phi, double triangles,
                           double hmin, double hmax, double max_aspect);

// A function of (y, z) interpolated linearly over the triangles of a deck,
// from values at its nodes; outside the mesh the value of the nearest node.
class MeshInterpolant {
 public:
  MeshInterpolant(const companion::Deck& deck, std::vector<double> nodal);
  double operator()(double y, double z) const;

 private:
  bool inside_value(int triangle, double y, double z, double& value) const;
  companion::Deck deck_;
  std::vector<double> nodal_;
  double y0_ = 0, z0_ = 0, cell_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<int>> buckets_;  // triangles overlapping each grid cell
};

}  // namespace section_mesh
