// The materials of a composite section from the command line: each
// `--material NAME E NU` (E in MPa), in the order given; the reference one
// named by --reference (default the first). The regions of a polygon file
// name them on their `region NAME` lines.
#pragma once
#include <string>
#include <vector>

#include "companion/section_engine/materials.h"
#include "section-props/polygon_file.h"

namespace section_props {

// Throws Refusal naming the option: "--material steel 2.1e5 x: NU \"x\" is not a number".
std::vector<companion::section_engine::Material> read_materials(const std::vector<std::string>& words,
                                                               const std::string& reference);

// Every region's material is defined (a region that names none is of the
// first material). Throws Refusal naming the file line of the region.
void check_region_materials(const PolygonSection& polygon,
                            const std::vector<companion::section_engine::Material>& materials);

}  // namespace section_props
