/*
 * Loads at most a fixed number of bytes of a mesh file, then checks the counts announced in them;
 * a failure of either step becomes a MeshingError that starts with the path.
 */
#include "section-mesh/mesh_file_header.h"

#include <fstream>

#include "companion/decks/torsion_deck.h"
#include "companion/io/mesh_file_counts.h"
#include "section-mesh/gmsh_mesher.h"

namespace section_mesh {

std::string read_mesh_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MeshingError(path + ": cannot be opened");
  // One byte beyond the limit is asked for: a file of exactly the limit passes, and a longer one
  // shows itself without being read whole.
  std::string bytes(kMaxMeshFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets eofbit and failbit but not badbit, so it passes here and
  // gcount() gives its true length.
  if (in.bad()) throw MeshingError(path + ": cannot be read");
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxMeshFileBytes)
    throw MeshingError(path + ": the file is larger than " + std::to_string(kMaxMeshFileBytes >> 20) +
                       " MiB; section-mesh reads mesh files of at most that, for a deck of at most " +
                       std::to_string(companion::kMaxNodes) + " nodes and " +
                       std::to_string(companion::kMaxTriangles) + " triangles");
  return bytes;
}

void require_mesh_file_counts_within(const std::string& bytes, const std::string& path) {
  const companion::MeshFileLimits limits{
      kMaxMeshFileNodes, kMaxMeshFileElements,
      "section-mesh reads mesh files of at most " + std::to_string(kMaxMeshFileNodes) + " nodes and " +
          std::to_string(kMaxMeshFileElements) + " elements, for a deck of at most " +
          std::to_string(companion::kMaxNodes) + " nodes and " + std::to_string(companion::kMaxTriangles) +
          " triangles"};
  try {
    companion::require_mesh_file_counts_within(bytes, limits);
  } catch (const companion::MeshFileCountError& e) {
    // The count check gets no path, so it is added here.
    throw MeshingError(path + ": " + e.what());
  }
}

}  // namespace section_mesh
