// A picture as a plain value: a page and the marks on it, in drawing order,
// in page points with y downward. A program builds it from its own layout;
// the canvas adapter (cairo_canvas.h) renders it. Nothing here knows what
// the picture shows.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace companion {

struct PagePoint {
  double x = 0, y = 0;
};

using Segment = std::array<PagePoint, 2>;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1
};

// A framebuffer {pixels, width, height}: 0xAARRGGBB, row after row from the top.
struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

enum class Align { left, centre, right };

// Open polylines stroked with one pen; a path of fewer than two points is
// left out. Dashes are 6 points drawn, 4 left, from each path's start.
struct Lines {
  std::vector<std::vector<PagePoint>> paths;
  Rgba colour;
  double width = 1;
  bool dashed = false;
};

// A closed polygon of three points or more, filled, then outlined.
struct Polygon {
  std::vector<PagePoint> points;
  Rgba fill, stroke;
  double width = 1;
};

// An axis-parallel rectangle, filled or outlined.
struct Rectangle {
  Box box;
  std::optional<Rgba> fill, stroke;
  double width = 1;
};

struct Circle {
  PagePoint centre;
  double radius = 1;
  Rgba fill, stroke;
  double width = 1;
};

// Text in DejaVu Sans with its baseline at at.y, aligned on at.x; kept whole
// on the page (4 points from its sides) when `kept_on_page`.
struct Text {
  PagePoint at;
  std::string text;  // UTF-8
  double size = 10;
  Rgba colour;
  Align align = Align::left;
  bool bold = false;
  bool kept_on_page = false;
};

// The raster's pixels over the box, smoothly scaled.
struct Image {
  Raster raster;
  Box box;
};

// A vertical colour scale over the box: the colours evenly spaced from the
// bottom (the first) to the top (the last), blended in between.
struct ColourScale {
  Box box;
  std::vector<Rgba> colours;
};

using Mark = std::variant<Lines, Polygon, Rectangle, Circle, Text, Image, ColourScale>;

struct Page {
  double width = 0, height = 0;  // points
  Rgba paper{1, 1, 1, 1};
  // PNG only: pixels per point, and whether the pixels keep an alpha channel.
  double png_pixels_per_point = 1;
  bool png_alpha = false;
  bool finest_edges = false;  // the rasteriser's best antialiasing
};

struct Picture {
  Page page;
  std::vector<Mark> marks;
  std::string label;  // carried by the file, not drawn (file_label.h); may be empty
};

// Width in points of a text (UTF-8) at a font size.
using TextMeasure = std::function<double(const std::string& text, double size)>;

}  // namespace companion
