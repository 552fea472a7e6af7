// The mesher module (companion/gmsh/gmsh_api.h) opened at its first use: a
// run that never calls gmsh never loads it, nor gmsh's ninety shared
// libraries. The module lies at a fixed place relative to the running
// program, the same in the build tree and in an installed tree
// (<prefix>/bin/PROGRAM and <prefix>/lib/fempack/MODULE).
#pragma once
#include <stdexcept>
#include <string>

#include "companion/gmsh/gmsh_api.h"

namespace companion::gmsh {

// The module or gmsh cannot be loaded: the message says which file and why.
class MesherUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The module's interface, the module opened on the first call (gmsh not yet
// started). Throws MesherUnavailable.
Api& mesher();

// Where the module is looked for: beside the running program's folder.
std::string module_path();

}  // namespace companion::gmsh
