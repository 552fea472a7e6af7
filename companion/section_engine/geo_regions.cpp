/*
 * Turns the plane surfaces and physical groups read from a geometry script into the regions of a
 * section. Without materials the single surface becomes a region with an empty material name. With
 * materials, the groups are checked first, and then each surface takes the name of the one group
 * that holds it. Anything that does not fit ends in a MeshError that gives the script's name and,
 * where it can be found, the source line.
 */
#include "companion/section_engine/geo_regions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "companion/section_engine/mesher.h"
#include "companion/section_engine/section_properties.h"

namespace companion::section_engine {
namespace {

// The script's line of the first checked statement that, spaces removed,
// starts with `head` and holds `inside`; 0 when none does.
int script_line(const companion::CheckedGeoScript& script, const std::string& head, const std::string& inside) {
  std::istringstream text(script.text);
  int at = 0;
  for (std::string line; std::getline(text, line);) {
    // Counts lines of the checked text, starting at 1; source_lines then translates that position
    // into the line of the script as it was written.
    ++at;
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    if (line.rfind(head, 0) == 0 && line.find(inside) != std::string::npos)
      return at <= static_cast<int>(script.source_lines.size()) ? script.source_lines[at - 1] : 0;
  }
  return 0;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Carries the script and its name through the checks so that they all word their errors alike. It
// holds the script by reference and must not outlive it.
class Mapping {
 public:
  Mapping(const companion::CheckedGeoScript& script, const std::string& name) : script_(script), name_(name) {}

  [[noreturn]] void refuse(int line, const std::string& message) const {
    throw MeshError(name_ + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + message);
  }

  // The closing bracket is part of the search text, so surface 1 does not match the statement of
  // surface 12.
  int surface_line(int tag) const { return script_line(script_, "PlaneSurface(" + std::to_string(tag) + ")", ""); }

  int group_line(const GeoGroup& g) const {
    if (!g.name.empty()) return script_line(script_, "PhysicalSurface(", quoted(g.name));
    return script_line(script_, "PhysicalSurface(" + std::to_string(g.tag) + ")", "");
  }

  std::string group_words(const GeoGroup& g) const {
    const int line = group_line(g);
    return (g.name.empty() ? "physical surface " + std::to_string(g.tag) : "physical surface " + quoted(g.name)) +
           (line > 0 ? " (line " + std::to_string(line) + ")" : "");
  }

 private:
  const companion::CheckedGeoScript& script_;
  std::string name_;
};

// Stops at the first group that fails, and also checks groups that hold no surface. It has to run
// before group_of, whose result is used as a material name without another check.
void check_groups(const Mapping& m, const std::vector<GeoGroup>& groups, const std::vector<std::string>& materials) {
  for (const GeoGroup& g : groups) {
    if (g.name.empty())
      m.refuse(m.group_line(g), "physical surface " + std::to_string(g.tag) +
                                    " has no name; with --material each physical surface is named after the "
                                    "material of its plane surfaces");
    if (std::find(materials.begin(), materials.end(), g.name) == materials.end())
      m.refuse(m.group_line(g), "physical surface " + quoted(g.name) + " is not a defined material (the materials are " +
                                    listed(materials) + ")");
  }
}

// The one group that holds the surface.
const GeoGroup& group_of(const Mapping& m, int surface, const std::vector<GeoGroup>& groups) {
  // All matches are collected rather than the first one taken, because a surface in two groups
  // would otherwise silently get the material of whichever came first. A surface listed twice
  // within one group still counts once.
  std::vector<const GeoGroup*> found;
  for (const GeoGroup& g : groups)
    if (std::find(g.surfaces.begin(), g.surfaces.end(), surface) != g.surfaces.end()) found.push_back(&g);
  const std::string words = "plane surface " + std::to_string(surface);
  if (found.empty())
    m.refuse(m.surface_line(surface), words + " is in no physical surface; with --material each plane surface is "
                                              "in one named after its material");
  if (found.size() > 1)
    m.refuse(m.surface_line(surface), words + " is in two physical surfaces, " + m.group_words(*found[0]) + " and " +
                                          m.group_words(*found[1]) + "; it can be of one material only");
  // Refers into the caller's groups, so it is valid only as long as they are.
  return *found.front();
}

}  // namespace

// Takes the loop of largest area as the outline and the others, in their given order, as holes.
// Areas are compared without sign because a loop may run either way round: of -100, 4 and 6 the
// first is the outline. On a tie the earlier loop wins. There must be at least one loop; whether
// the holes lie inside the outline is not tested here.
Region region_of_loops(const std::vector<Loop>& loops, const std::string& material) {
  const auto outer = std::max_element(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
    return std::abs(loop_area(a)) < std::abs(loop_area(b));
  });
  Region region{*outer, {}, material};
  for (auto it = loops.begin(); it != loops.end(); ++it)
    if (it != outer) region.holes.push_back(*it);
  return region;
}

Section geo_regions(const std::vector<GeoSurface>& surfaces, const std::vector<GeoGroup>& groups,
                    const std::vector<std::string>& materials, const companion::CheckedGeoScript& script,
                    const std::string& name) {
  const Mapping m(script, name);
  // No surface is refused in either case; more than one is refused only when no materials are
  // given, since nothing would then say what each region is made of.
  if (surfaces.empty() || (materials.empty() && surfaces.size() != 1))
    m.refuse(0, "the script makes " + std::to_string(surfaces.size()) +
                    " plane surfaces; the section must be one (holes are curve loops of its surface)" +
                    (surfaces.empty() ? "" : ", or each a region of a physical surface named after a --material"));
  // Physical groups are ignored on this path, so a script may have unnamed groups, or none, when
  // no material is defined.
  if (materials.empty()) return Section{{region_of_loops(surfaces.front().loops, "")}};
  check_groups(m, groups, materials);
  Section section;
  // One region per plane surface, in the order of the surfaces; two surfaces of the same material
  // stay separate regions.
  for (const GeoSurface& s : surfaces) section.regions.push_back(region_of_loops(s.loops, group_of(m, s.tag, groups).name));
  return section;
}

}  // namespace companion::section_engine
