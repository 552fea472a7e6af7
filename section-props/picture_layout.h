// Where everything of the section's picture goes on a page for a report, in
// page points (y downward): the section scaled to the drawing area with
// equal scales, the shear stress of the torque as a colour field from 0 on
// the final mesh, the outline, the centroid C, the shear centre S and the
// principal axes 1 and 2 marked, the largest stress marked with its label
// off the face, a colour bar and a caption naming the section; labels
// through the shared placer. A plain value that the drawing and the tests read.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companion/canvas/caption.h"
#include "companion/canvas/colour_field.h"
#include "companion/canvas/placed_text.h"
#include "companion/canvas/report_page.h"
#include "companion/canvas/picture.h"
#include "section-props/analysis.h"

namespace section_props {

using companion::Box;
using companion::PagePoint;
using companion::TextMeasure;

// A text drawn from its baseline origin (x, y), covering `box`.
using TextItem = companion::PlacedText;

struct PictureLayout {
  double width = 0, height = 0;
  Box plot;
  double points_per_mm = 1;
  Point origin_mm;  // the section point drawn at origin_page
  PagePoint origin_page;
  double torque_Nm = 1;
  companion::ColourField field;  // |tau| at the torque, MPa; six-node triangles split in four
  bool scale_capped = false;     // the scale ends below the (unbounded) peak
  std::vector<std::vector<PagePoint>> outline;  // one closed path per loop
  PagePoint centroid, shear_centre, peak;
  TextItem centroid_label, shear_centre_label, peak_label;
  std::vector<std::vector<PagePoint>> principal_axes;  // axis 1, then axis 2
  std::vector<TextItem> axis_labels;                   // "1", "2"
  Box colour_bar;                                      // field.min at the bottom, max at the top
  std::vector<TextItem> colour_ticks;
  TextItem colour_title;
  std::string title;                   // the section's name
  std::optional<std::string> warning;  // the largest stress at a sharp corner
  companion::Caption caption;          // the name, the key figures, the key and the warning
};

PictureLayout layout_picture(const SectionProperties& p, double torque_Nm, const TextMeasure& measure,
                             const companion::PageSize& size = {});

// The page point of a section point (mm).
PagePoint to_page(const PictureLayout& layout, const Point& p);

}  // namespace section_props
