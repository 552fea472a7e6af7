// The drawing surface: the one place that speaks to cairo. A picture is
// drawn in pixels (y down, origin top left) on a white page and comes back
// as the bytes of an SVG, PNG or PDF file; writing them is the caller's.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace frame_model {

struct Point2 {
  double x = 0, y = 0;
};

struct Colour {
  double r = 0, g = 0, b = 0;
};

enum class ImageKind { svg, png, pdf };
enum class Align { left, centre, right };

// The kind a file name asks for by its extension; throws ModelError otherwise.
ImageKind image_kind_for(const std::string& path);

class CairoCanvas {
 public:
  CairoCanvas(ImageKind kind, double width, double height);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  double width() const { return width_; }
  double height() const { return height_; }

  void polyline(const std::vector<Point2>& points, Colour colour, double line_width, bool dashed = false);
  void polygon(const std::vector<Point2>& points, Colour fill, Colour stroke, double line_width);
  void circle(Point2 centre, double radius, Colour fill, Colour stroke, double line_width);
  // Text with its baseline at `at.y`, aligned on `at.x`.
  void text(Point2 at, const std::string& utf8, double size, Colour colour, Align align = Align::left,
            bool bold = false);
  // Ends the picture; the file's bytes.
  std::string finish();

 private:
  struct Cairo;
  std::unique_ptr<Cairo> c_;
  ImageKind kind_;
  double width_, height_;
};

// Lets cairo and its font configuration free the caches they keep for the
// life of the process; call once, when no canvas is left.
void release_drawing_caches();

}  // namespace frame_model
