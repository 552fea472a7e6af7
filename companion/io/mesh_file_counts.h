// A mesh file is weighed before a mesh library reads it: the counts of nodes
// and elements its sections announce in their first line ($Nodes and
// $Elements in formats 2 and 4, ASCII or binary; $NOD and $ELM in format 1).
// A count larger than a reader takes, or than the file's bytes could hold,
// is refused from those few bytes, before any array is sized or indexed by
// it.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace companion {

struct MeshFileLimits {
  unsigned long long nodes = 0, elements = 0;
  // Said after a count over the limits: "section-mesh reads mesh files of
  // at most ...".
  std::string reader;
};

// The message names the section and the count, not the file.
class MeshFileCountError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws MeshFileCountError when a section announces more nodes or elements
// than the limits or than the file has bytes (each takes at least one), or
// a count that is not a number. A file without such sections is left to the
// library to judge.
void require_mesh_file_counts_within(std::string_view bytes, const MeshFileLimits& limits);

}  // namespace companion
