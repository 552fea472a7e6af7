// The stress picture of a run: the resultant shear stress as a colour map
// with its colour bar, the stress-function isolines with their values, the
// outer contour, the node of the largest stress, axes in millimetres and a
// title line with the key figures. Drawn through the cairo adapter.
#pragma once
#include <string>

#include "section-results/results.h"
#include "section-results/torsion_run.h"

namespace section_results {

enum class PictureFormat { svg, png, pdf };

// From the file name's extension; InputError for any other.
PictureFormat picture_format_of(const std::string& path);

void write_picture(const TorsionRun& run, const SectionResults& results, const std::string& path,
                   PictureFormat format);

}  // namespace section_results
