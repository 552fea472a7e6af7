// The identity of a run's outputs (companion/identity.h): every file of a
// run carries it (JSON "run", a CSV and VTU comment, the picture's label),
// so that files of different runs are told apart. It digests what makes
// the figures: the input's bytes (a shape's dimensions), the files of
// actions, and every option that changes a figure or the picture.
#pragma once
#include <string>

#include "section-props/options.h"
#include "section-props/section_input.h"

namespace section_props {

std::string run_identity(const Options& options, const SectionInput& input);

}  // namespace section_props
