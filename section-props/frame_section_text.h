// --frame-section NAME --units mm|cm|m: the section as a frame model's
// [sections.NAME] table, its A, Jt, Iy, Iz about the principal axes in that
// length unit (companion/shapes/frame_section.h), to be pasted into a model
// file; comments above the table say what it is of and, for principal axes
// that are not the section's y and z, the roll its members need.
#pragma once
#include <string>

#include "section-props/analysis.h"
#include "section-props/options.h"

namespace section_props {

// Refuses (Refusal) --units without --frame-section and the other way
// round, a unit other than mm, cm, m, and a name that is not a bare TOML
// key (letters, digits, '_' and '-').
void check_frame_section_options(const Options& options);

// The table, the numbers to twelve significant digits, so that a model
// with it reads the values section-props computed to far more than the
// engine's tolerance and the deck's single precision.
std::string frame_section_text(const Options& options, const SectionProperties& properties);

}  // namespace section_props
