// The a-posteriori error estimate of a finite-element field: its gradient
// recovered by superconvergent patch recovery, and per element the energy
// of the difference between the recovered and the computed gradient,
//   eta_K^2 = int_K |G* - grad u_h|^2 dA,   eta^2 = sum_K eta_K^2,
// an estimate of |grad (u - u_h)|^2 (for the warping function, of J_h - J).
//
// Recovery: around each vertex, the gradient at the quadrature points of the
// elements that share the vertex is fitted by least squares with a complete
// polynomial of the elements' order (linear for three-node, quadratic for
// six-node triangles). G* at a node is the mean of the fits of the vertex
// patches it lies in (a vertex: its own; an edge node: its edge's two ends).
#pragma once
#include <Eigen/Dense>
#include <vector>

#include "companion/section_engine/materials.h"
#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

// G* at every node; coordinates about origin do not matter for a gradient.
// Patches do not reach across a material interface when the mesh is split
// there (split_at_materials).
std::vector<Point> recovered_gradient(const Mesh& mesh, const Eigen::VectorXd& u);
// The same for each column of u (one fit per patch serves them all).
std::vector<std::vector<Point>> recovered_gradients(const Mesh& mesh, const Eigen::MatrixXd& u);

// With the weights of a composite's materials each element's eta_K^2 is
// taken m times (the energy norm of int m grad u . grad v); empty weights: 1.
struct ErrorEstimate {
  std::vector<double> element;  // eta_K^2
  double total = 0.0;           // eta^2
};
ErrorEstimate energy_error(const Mesh& mesh, const Eigen::VectorXd& u, const std::vector<Point>& recovered,
                           const std::vector<MaterialWeights>& weights = {});

}  // namespace companion::section_engine
