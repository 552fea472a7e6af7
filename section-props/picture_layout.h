// Where everything of the section's picture goes on a page for a report, in
// page points (y downward): the section scaled to the drawing area with
// equal scales, the shear stress of the torque as a colour field on the
// final mesh (from 0), the outline, the centroid C, the shear centre S and
// the principal axes 1 and 2 marked, the largest stress marked with its
// label off the face, a colour bar and a caption naming the section; labels
// through the shared placer. Under actions the field may be sigma (with the neutral axis
// drawn), |tau| or sigma_v of the governing set, named with its actions in
// the legend. A plain value that the drawing and the tests read.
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

// What the colours show: the shear stress of the torque (the default), or
// under the governing set of actions the normal stress, the size of the
// shear stress or the von Mises stress.
enum class PictureField { torque_shear, sigma, tau, von_mises };

// "" (the default), "sigma", "tau", "vonmises".
PictureField field_named(const std::string& name);

// A text drawn from its baseline origin (x, y), covering `box`.
using TextItem = companion::PlacedText;

struct PictureLayout {
  double width = 0, height = 0;
  Box plot;
  double points_per_mm = 1;
  Point origin_mm;  // the section point drawn at origin_page
  PagePoint origin_page;
  double torque_Nm = 1;
  PictureField shows = PictureField::torque_shear;
  companion::ColourField field;  // the field, MPa; six-node triangles split in four
  bool scale_capped = false;     // the scale ends below the (unbounded) peak
  std::vector<std::vector<PagePoint>> outline;  // one closed path per loop
  PagePoint centroid, shear_centre, peak;
  TextItem centroid_label, shear_centre_label, peak_label;
  std::vector<std::vector<PagePoint>> principal_axes;  // axis 1, then axis 2
  std::vector<TextItem> axis_labels;                   // "1", "2"
  std::vector<PagePoint> neutral_axis;                 // sigma = 0 across the plot (empty: none drawn)
  std::optional<TextItem> neutral_axis_label;
  Box colour_bar;                                      // field.min at the bottom, max at the top
  std::vector<TextItem> colour_ticks;
  TextItem colour_title;
  std::string title;                   // the section's name
  std::optional<std::string> warning;  // the largest stress at a sharp corner
  companion::Caption caption;          // the name, the key figures, the key and the warning
};

// The field other than torque_shear needs p's sets of actions (it shows
// the governing set's).
PictureLayout layout_picture(const SectionProperties& p, double torque_Nm, const TextMeasure& measure,
                             PictureField shows = PictureField::torque_shear, const companion::PageSize& size = {});

// The page point of a section point (mm).
PagePoint to_page(const PictureLayout& layout, const Point& p);

}  // namespace section_props
