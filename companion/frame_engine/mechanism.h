// The motion a nearly singular (or singular) stiffness resists least, found
// from its LDLᵀ factorisation: with the smallest pivot D_k, the vector
// x = Pᵀ L⁻ᵀ e_k gives K x = P L D e_k = D_k P L e_k, so x is that motion
// (exactly a free motion when D_k = 0).
#pragma once
#include <string>

#include "companion/frame_engine/load_sets.h"
#include "companion/frame_engine/sparse_solver.h"

namespace companion::frame_engine {

// The unknown that moves most in that motion (in the scaled measure of a unit
// diagonal, so that translations and rotations compare); K's lower triangle
// with a positive diagonal.
int weakest_motion(const SparseMatrix& K);

// "joint \"B\" uz" of an unknown.
std::string unknown_name(const PreparedStructure& model, int unknown);

// Factorises the stiffness K of the model (at least one unknown) into
// `solver`; throws StructureError for a mechanism: an unknown nothing holds,
// or a pivot below MECHANISM_PIVOT (engine.h) of the largest, naming the
// joint component that moves most in the free motion.
Factorisation factorise_held(const PreparedStructure& model, const SparseMatrix& K, SparseSolver& solver);

}  // namespace companion::frame_engine
