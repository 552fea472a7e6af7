// The sparse factorisations' module (companion/sparse/sparse_api.h) opened
// at its first use: a run that factorises only small structures, or none,
// never loads it, nor CHOLMOD, MUMPS, the BLAS and LAPACK.
#pragma once
#include <stdexcept>
#include <string>

#include "companion/sparse/sparse_api.h"

namespace companion::sparse {

// The module cannot be loaded: the message says which file and why.
class SolverUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module's interface, the module opened on the first call. Throws
// SolverUnavailable.
Api& solvers();

// Where the module is looked for: beside the running program's folder.
std::string module_path();

}  // namespace companion::sparse
