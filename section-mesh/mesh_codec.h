// Meshes as bytes, for the way back from the mesher's child process: the
// same program on the same machine reads them, so numbers travel as their
// bytes in memory.
#pragma once
#include <string>
#include <vector>

#include "section-mesh/gmsh_mesher.h"
#include "section-mesh/mesh_search.h"

namespace section_mesh {

std::string mesh_bytes(const RawMesh& mesh);
RawMesh mesh_from_bytes(const std::string& bytes);

std::string numbers_bytes(const std::vector<double>& numbers);
std::vector<double> numbers_from_bytes(const std::string& bytes);

std::string section_bytes(const MeshedSection& section);
MeshedSection section_from_bytes(const std::string& bytes);

}  // namespace section_mesh
