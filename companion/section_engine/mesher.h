// The section engine's mesher, through the gmsh module (companion/gmsh/
// gmsh_api.h, opened at the first call): a region with holes meshed with
// six-node (or three-node) triangles whose edge nodes lie on the true lines
// and arcs, and the triangles of a mesh file read back. Each call runs gmsh
// in a child process (isolated_call.h): gmsh's console output never shows, no
// gmsh state outlives the call, and a call that runs past its time limit is
// ended and reported as such. The module is opened before the child is made;
// when it cannot be, the call throws MeshError saying why.
#pragma once
#include <functional>
#include <string>

#include "companion/geo_script/geo_script.h"
#include "companion/gmsh/gmsh_api.h"
#include "companion/section_engine/geometry.h"
#include "companion/section_engine/mesh.h"
#include "companion/section_engine/section_partition.h"

namespace companion::section_engine {

// Element size wanted at a point (mm).
using SizeField = std::function<double(double y, double z)>;

struct MeshRequest {
  int order = 2;
  double size = 1.0;  // mm: the size everywhere, or the largest where a field is given
  SizeField field;    // optional; min(field, size) is used
  double time_limit_s = 60.0;
  // The material of each region's elements (empty: all of material 0).
  std::vector<int> region_material = {};
};

// gmsh made triangles, but some are flat or turned inside out (where sizes
// fall steeply towards a corner): a coarser size there may succeed.
class UnusableMeshError : public MeshError {
 public:
  using MeshError::MeshError;
};

// Meshes the regions of a section's partition in one model (loops as
// check_section returns them), each shared piece of boundary once: the mesh
// is conforming across the interfaces, each element of its region's
// material. Throws UnusableMeshError as above, MeshError with gmsh's own
// message when it fails, TimeLimitError past the limit.
Mesh mesh_section(const Partition& partition, const MeshRequest& request);
// One region alone.
Mesh mesh_region(const Region& region, const MeshRequest& request);

// The gmsh module, opened in this process (before a child is made for it).
// Throws MeshError saying why it cannot be.
gmsh::Api& loaded_mesher();

// The section of a geometry script checked by the allow-list
// (companion/geo_script), read in geo_section.cpp: each plane surface's
// boundary curves as loops of lines and circle arcs (a circle arc cut into
// pieces of at most a quarter turn), the loop of the largest area the
// outline, the others holes. Without materials the script makes one plane
// surface; with them each plane surface is a region of the material its
// physical surface is named after (geo_regions.h). gmsh reads the checked
// statements only; its messages name the script (`name`) and line.
// Throws MeshError: no plane surface or several without materials, a
// surface in no physical surface or two, a physical surface named after no
// material, a curve of another kind (an ellipse or a spline), curves that do
// not close into loops.
Section read_geo_section(const companion::CheckedGeoScript& script, const std::string& name,
                         const std::vector<std::string>& materials = {}, double time_limit_s = 60.0);

// The triangles of a gmsh mesh file (*.msh), three- or six-node, each turned
// counter-clockwise, nodes of no triangle left out; checked by check_mesh.
// Throws MeshError naming the file.
Mesh read_msh_file(const std::string& path, double time_limit_s = 60.0);

}  // namespace companion::section_engine
