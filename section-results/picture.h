// The stress picture of a run for a report: the resultant shear stress as a
// colour map from 0 with its bar, the stress-function isolines with their
// values, arrows of the shear stress, the outline, the nodes of the largest
// stress, axes in millimetres, an inset for thin walls and the caption. A
// picture value, rendered by the canvas adapter.
#pragma once
#include "companion/canvas/picture.h"
#include "section-results/picture_layout.h"

namespace section_results {

// The marks of the layout, in drawing order; PNG and the colour field at
// the report page's resolution. The file's title is the caption's first line.
companion::Picture stress_picture(const PictureLayout& layout);

}  // namespace section_results
