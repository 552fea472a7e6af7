// A mesh file is weighed before gmsh reads it: its size, and the counts of
// nodes and elements its sections announce in their first line ($Nodes and
// $Elements in formats 2 and 4, ASCII or binary; $NOD and $ELM in format 1).
// A file of a million triangles is refused from those few bytes.
#pragma once
#include <cstddef>
#include <string>

namespace section_mesh {

// What section-mesh reads: enough for a deck of 500 nodes and 500 triangles
// with the boundary lines and points a mesher writes beside them.
inline constexpr std::size_t kMaxMeshFileBytes = std::size_t{4} << 20;
inline constexpr long kMaxMeshFileNodes = 2000;
inline constexpr long kMaxMeshFileElements = 2000;

// The file's bytes; throws MeshingError when it is larger than
// kMaxMeshFileBytes (not read whole) or cannot be read.
std::string read_mesh_file_bytes(const std::string& path);

// Throws MeshingError naming the file when a section announces more than
// kMaxMeshFileNodes nodes or kMaxMeshFileElements elements, or a count that
// is not a number. A file without such sections is left to gmsh to judge.
void require_mesh_file_counts_within(const std::string& bytes, const std::string& path);

}  // namespace section_mesh
