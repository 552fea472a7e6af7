// Where everything of the stress picture goes, in page points (y downward):
// the section scaled to the drawing area with equal scales, the colour field
// and its range, the stress-function isolines and their labels placed where
// they overlap nothing, the outer contour, the marked largest stress, the
// millimetre axes, the colour bar and the title. No drawing happens here: the
// layout is a plain value that the drawing and the tests read.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "companion/canvas/picture.h"
#include "companion/decks/torsion_deck.h"
#include "section-results/results.h"

namespace section_results {

using companion::Box;
using companion::PagePoint;
using companion::Segment;
using companion::TextMeasure;

// A text drawn from its baseline origin (x, y); `box` is the area it covers
// with its margin.
struct TextItem {
  std::string text;
  double x = 0, y = 0, size = 10;
  Box box;
};

struct Isoline {
  double level = 0;  // PHI, N/m
  std::vector<Segment> segments;
};

struct IsolineLabel {
  double level = 0;
  PagePoint at;  // on the isoline, the centre of the text
  TextItem text;
};

struct Tick {
  Segment mark;
  TextItem label;
};

struct PictureLayout {
  double width = 0, height = 0;
  Box plot;  // the drawing area of the section
  double points_per_mm = 1;
  double origin_y_mm = 0, origin_z_mm = 0;  // the section point drawn at origin_page
  PagePoint origin_page;
  std::vector<PagePoint> nodes;  // every node on the page
  std::vector<companion::Triangle> triangles;
  std::vector<double> colour_value;  // per node: the recovered resultant stress, MPa
  double colour_min = 0, colour_max = 0;
  std::vector<Segment> contour;
  std::vector<Isoline> isolines;
  std::vector<IsolineLabel> isoline_labels;
  PagePoint peak;  // the node of the largest (recovered) stress
  TextItem peak_label;
  Segment peak_leader;
  std::vector<Segment> axes;
  std::vector<Tick> ticks;
  std::vector<TextItem> axis_titles;
  Box colour_bar;  // colour_min at the bottom, colour_max at the top
  std::vector<Tick> colour_ticks;
  TextItem colour_title;
  TextItem title;
  TextItem subtitle;
};

PictureLayout layout_picture(const companion::Deck& deck, const SectionResults& results,
                             const TextMeasure& measure);

// The page point of a section point (mm) and back.
PagePoint to_page(const PictureLayout& layout, double y_mm, double z_mm);

// The isoline levels: round steps below the largest value, at most `count`.
std::vector<double> isoline_levels(double largest, int count);

}  // namespace section_results
