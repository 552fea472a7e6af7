// The structure's geometric stiffness and mass on the unknowns of its
// stiffness, assembled from its members' (member_matrices.h) through the
// same turn to the joints and the same sum as the stiffness; and the
// members' axial forces that the geometric stiffness takes.
#pragma once
#include <vector>

#include "companion/frame_engine/load_sets.h"

namespace companion::frame_engine {

// Each member's mean axial force (N at its start and at its end, halved;
// tension positive) in a solved load set: the one force its geometric
// stiffness and its second-order diagram take.
std::vector<double> mean_axial_forces(const LoadSetResult& result);

// Σ Gᵀ kg(N_e) G, lower triangle.
SparseMatrix assemble_geometric_stiffness(const PreparedStructure& model, const std::vector<double>& axial);

// Σ Gᵀ m_e G with each member's density, and the joints' masses on their
// translations, lower triangle. Throws StructureError for a joint mass that
// is not well defined.
SparseMatrix assemble_mass(const PreparedStructure& model);

// M r_d on the unknowns, r_d the unit translation along X, Y and Z of every
// joint, held ones included (so that the members at the supports bring
// their share): one column per direction. With φ zero at the held
// components, φᵀ M r_d is then the mode's whole inertia along d.
Eigen::MatrixXd rigid_inertia(const PreparedStructure& model);

// Σ ρ A L over the flexible parts and Σ m of the joints.
double total_mass(const Structure& structure, const std::vector<PreparedMember>& members);

}  // namespace companion::frame_engine
