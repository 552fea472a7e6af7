// The thin adapter to cairo: a page of points drawn into an SVG, PDF or PNG
// file. The rest of the program speaks PictureLayout's types only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "section-results/colour_map.h"
#include "section-results/colour_raster.h"
#include "section-results/picture.h"
#include "section-results/picture_layout.h"

namespace section_results {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

class CairoCanvas {
 public:
  // PNG pages have `png_pixels_per_point` pixels per point.
  CairoCanvas(PictureFormat format, const std::string& path, double width, double height,
              double png_pixels_per_point = 1.5);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void fill_page(const Rgba& colour);
  // The raster's pixels over the box, smoothly scaled.
  void image(const Raster& raster, const Box& box);
  void segments(const std::vector<Segment>& lines, const Rgba& colour, double width);
  void rectangle(const Box& box, const Rgba& fill);
  void rectangle_outline(const Box& box, const Rgba& colour, double width);
  void disc(const PagePoint& centre, double radius, const Rgba& fill, const Rgba& outline);
  // A vertical colour scale: bottom t = 0, top t = 1.
  void colour_scale(const Box& box);
  void text(const TextItem& text, const Rgba& colour);
  // Ends the page and writes the file; throws InputError on any cairo error.
  void finish();

  // Text widths as this canvas draws them.
  static TextMeasure measure();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace section_results
