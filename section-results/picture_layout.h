// Where everything of the stress picture goes on a page for a report, in
// page points (y downward): the section scaled to the drawing area with
// equal scales; the colour field from 0 and its bar; the stress-function
// isolines, each with its value along it; arrows of the shear stress on a
// coarse regular sampling; the outline; every node of the largest stress
// marked, with a leader to one label outside the section; the millimetre
// axes; the caption naming the section, the loading, G, the units and any
// warning. No drawing happens here: the layout is a plain value that the
// drawing and the tests read.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "companion/canvas/caption.h"
#include "companion/canvas/picture.h"
#include "companion/canvas/placed_text.h"
#include "companion/canvas/report_page.h"
#include "companion/decks/torsion_deck.h"
#include "section-results/results.h"

namespace section_results {

using companion::Box;
using companion::PagePoint;
using companion::Segment;
using companion::TextMeasure;
using TextItem = companion::PlacedText;

struct PictureOptions {
  companion::PageSize size;
  std::string name = "section";  // what the caption calls the section
  int bands = 0;                 // of the colour scale; 0: continuous
  bool mesh = false;             // draw the triangles over the field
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

// A shaft from the sample point along the shear stress, and its head.
struct Arrow {
  Segment shaft;
  std::array<Segment, 2> head;
};

// A magnified view of the region around the peak, for walls too thin to
// read at the page's scale: the nodes as the inset draws them, its frame,
// the frame of the region it magnifies on the main drawing, and its scale.
struct Inset {
  Box box, source;
  double magnification = 1;
  std::vector<PagePoint> nodes;
  std::vector<Segment> contour;  // clipped to the box
  std::vector<Arrow> arrows;
  std::vector<Isoline> isolines;  // clipped to the box; those without room on the drawing
  std::vector<IsolineLabel> isoline_labels;
  PagePoint peak;
  Box peak_clearance;  // kept free of labels around the peak's mark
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
  int bands = 0;
  std::vector<Segment> contour;
  std::vector<Segment> mesh;  // the triangles' edges, when asked for
  std::vector<Isoline> isolines;  // only those with a label
  std::vector<IsolineLabel> isoline_labels;
  std::vector<Arrow> arrows;
  double arrow_stress_MPa = 0;  // the stress of the longest arrow
  std::vector<PagePoint> peaks;       // the nodes of the largest stress
  std::vector<TextItem> peak_labels;  // one per peak, or one for them all
  std::vector<Segment> peak_leaders;  // one from each peak to its label
  std::optional<Inset> inset;
  std::vector<Segment> axes;
  std::vector<Tick> ticks;
  std::vector<TextItem> axis_titles;
  Box colour_bar;  // colour_min at the bottom, colour_max at the top
  std::vector<Tick> colour_ticks;
  TextItem colour_title;
  companion::Caption caption;
  std::string title;  // the caption's first line, whole
  std::vector<std::string> notes;  // labels that found no place, and isolines left out
};

PictureLayout layout_picture(const companion::Deck& deck, const SectionResults& results,
                             const TextMeasure& measure, const PictureOptions& options = {});

// The page point of a section point (mm) and back.
PagePoint to_page(const PictureLayout& layout, double y_mm, double z_mm);

// The isoline levels: round steps below the largest value, at most `count`.
std::vector<double> isoline_levels(double largest, int count);

}  // namespace section_results
