// A geometry script's plane surfaces as the regions of a section. Without
// materials the script makes one plane surface, the section's one region,
// and its physical groups play no part. With materials every plane surface
// is a region, of the material its physical surface is named after: each
// plane surface must be in exactly one physical surface, and each physical
// surface must be named after a defined material. A refusal names the
// surface or the group and, where it finds it, the script's line:
//   "s.geo line 9: plane surface 3 is in no physical surface; ..."
//   "s.geo line 11: physical surface \"timber\" is not a defined material (the materials are steel, alu)"
#pragma once
#include <string>
#include <vector>

#include "companion/geo_script/geo_script.h"
#include "companion/section_engine/geometry.h"

namespace companion::section_engine {

// A plane surface of the model read back: its tag and its boundary loops.
struct GeoSurface {
  int tag = 0;
  std::vector<Loop> loops;
};

// A physical surface of the model: its tag, its name ("" when it has none)
// and its plane surfaces' tags.
struct GeoGroup {
  int tag = 0;
  std::string name;
  std::vector<int> surfaces;
};

// The surface's region: the loop of the largest area its outline, the
// others its holes.
Region region_of_loops(const std::vector<Loop>& loops, const std::string& material);

// Throws MeshError whose message starts with `name` (the script's).
Section geo_regions(const std::vector<GeoSurface>& surfaces, const std::vector<GeoGroup>& groups,
                    const std::vector<std::string>& materials, const companion::CheckedGeoScript& script,
                    const std::string& name);

}  // namespace companion::section_engine
