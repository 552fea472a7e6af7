// Assembly of the section's Neumann problems on a mesh: the Laplacian's
// matrix and the loads of the warping function and the two shear functions,
// with the integrals of the mesh itself (its area, centroid and second
// moments, by the same quadrature, so that the loads' compatibility
// sum_k f_k = 0 holds to rounding on curved meshes too). Each element takes
// the weights of its material (materials.h); a homogeneous mesh has one.
#pragma once
#include <Eigen/Dense>
#include <Eigen/SparseCore>
#include <vector>

#include "companion/section_engine/materials.h"
#include "companion/section_engine/mesh.h"

namespace companion::section_engine {

// The integrals of the mesh, weighted by n = E/E_ref (a homogeneous mesh:
// plain): A* = int n dA, the centroid int n (y, z) dA / A*, and about it
// Iy = int n z^2, Iz = int n y^2, Iyz = int n y z; Ip = int m (y^2 + z^2),
// weighted by m = G/G_ref, is the polar moment the torsion constant needs.
struct MeshIntegrals {
  double area = 0.0;
  Point centroid;
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0, Ip = 0.0;
};
MeshIntegrals mesh_integrals(const Mesh& mesh, const std::vector<MaterialWeights>& weights);

// The Neumann problems' matrix has the constants as its null space. Node 0's
// value is held at zero to make it positive definite: K is the matrix
// without node 0's row and column. The loads and the constraint vector hold
// every node.
struct Assembly {
  Point origin;  // coordinates are taken about it (the mesh's centroid)
  Eigen::SparseMatrix<double> K;
  Eigen::MatrixXd loads;  // columns: torsion, shear_y, shear_z
  Eigen::VectorXd mass;   // c_i = int n N_i dA
};
Assembly assemble(const Mesh& mesh, const Point& origin, const std::vector<MaterialWeights>& weights);

}  // namespace companion::section_engine
