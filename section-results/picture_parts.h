// The stages of the stress picture's layout (picture_layout.cpp runs them in
// order): each fills its part of the layout and keeps the labels it placed
// off the places of later ones through the one label placer.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companion/canvas/label_placer.h"
#include "section-results/picture_layout.h"

namespace section_results {

inline constexpr double kLabelSize = 7, kTickSize = 7, kCaptionSize = 7.5;

// `digits` significant digits, without an exponent below a million.
std::string figure_text(double v, int digits = 4);

// A round step (1, 2, 2.5 or 5 times a power of ten) not below `rough`;
// 0 when there is none.
double round_step(double rough);

// The multiples of `step` from lo to hi (both included), none when there
// would be more than `most` or the numbers are not usable.
std::vector<double> multiples_between(double lo, double hi, double step, int most);

// The part of the segment inside the box, if any.
std::optional<Segment> clipped(const Segment& s, const Box& box);

// Whether a page box covers any of the section's face.
bool covers_face(const PictureLayout& l, const Box& box);

// Traces the isolines of PHI and labels each along its length; an isoline
// that finds no room for a label is drawn in the inset only, if there is one
// and it finds room there, or left out; a note says which.
void place_isolines(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer,
                    const TextMeasure& measure);

// Arrows of the shear stress (the report's nodal components, interpolated
// linearly) at the points of a regular grid of `spacing` over `region`
// inside the section drawn at `nodes`, all in proportion to one stress: the
// longest sampled arrow is 0.8 spacing long; `longest` is its stress, MPa.
std::vector<Arrow> shear_arrows(const std::vector<PagePoint>& nodes, const std::vector<companion::Triangle>& triangles,
                                const SectionResults& r, const Box& region, double spacing, double& longest);

void place_shear_arrows(PictureLayout& l, const SectionResults& r);

// Marks every node of the largest recovered stress and labels them once,
// outside the section, with a leader from each.
void place_peaks(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer);

// When the section's walls are thin on the page: a magnified view of the
// peak's region in a free corner of the drawing area.
void place_inset(PictureLayout& l, const SectionResults& r, companion::LabelPlacer& placer,
                 const TextMeasure& measure);

// The caption's lines: what is shown, the section, the loading, G, the units,
// the warnings and the notes.
std::vector<companion::CaptionLine> caption_lines(const SectionResults& r, const PictureOptions& o,
                                                  const std::vector<std::string>& notes);

}  // namespace section_results
