/*
 * Draws lines, polygons, circles and text through cairo and collects the encoded picture in
 * memory. The constructor picks a surface by image kind and paints the page white, the drawing
 * methods share its one context, and finish hands over the bytes. SVG and PDF reach the buffer
 * through a stream callback, while PNG is encoded only in finish.
 */
#include "frame-model/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frame-model/model_error.h"

namespace frame_model {

namespace {
// The closure is the std::string that was registered with the surface; each chunk is appended in
// the order cairo delivers it.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

// Lives on the heap behind c_, so the address of bytes given to cairo stays fixed. The destructor
// body runs before the members go, so bytes still exists if releasing a stream surface writes to
// it.
struct CairoCanvas::Cairo {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Cairo() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

ImageKind image_kind_for(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // Lower-casing lets "Plot.SVG" match. The unsigned char parameter matters because tolower is
  // undefined for negative values other than EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".svg") return ImageKind::svg;
  if (ext == ".png") return ImageKind::png;
  if (ext == ".pdf") return ImageKind::pdf;
  throw ModelError(path + ": the picture's name must end in .svg, .png or .pdf");
}

CairoCanvas::CairoCanvas(ImageKind kind, double width, double height)
    : c_(std::make_unique<Cairo>()), kind_(kind), width_(width), height_(height) {
  switch (kind) {
    case ImageKind::svg:
      c_->surface = cairo_svg_surface_create_for_stream(append_bytes, &c_->bytes, width, height);
      break;
    case ImageKind::pdf:
      c_->surface = cairo_pdf_surface_create_for_stream(append_bytes, &c_->bytes, width, height);
      break;
    case ImageKind::png:
      // Pixel counts are whole, so a fraction is cut off: a width of 640.9 gives 640 pixels.
      c_->surface =
          cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
      break;
  }
  c_->cr = cairo_create(c_->surface);
  cairo_set_antialias(c_->cr, CAIRO_ANTIALIAS_BEST);
  cairo_set_source_rgb(c_->cr, 1, 1, 1);
  cairo_paint(c_->cr);
  cairo_set_line_join(c_->cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(c_->cr, CAIRO_LINE_CAP_ROUND);
}

CairoCanvas::~CairoCanvas() = default;

void CairoCanvas::polyline(const std::vector<Point2>& points, Colour colour, double line_width, bool dashed) {
  if (points.size() < 2) return;
  cairo_t* cr = c_->cr;
  cairo_new_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  const double dash[] = {6.0, 4.0};
  // A dash count of 0 means a solid line; otherwise 6 units are drawn and 4 skipped.
  cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, line_width);
  cairo_stroke(cr);
  // The dash pattern stays in the context, so it is cleared here to keep later outlines solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void CairoCanvas::polygon(const std::vector<Point2>& points, Colour fill, Colour stroke, double line_width) {
  if (points.size() < 3) return;
  cairo_t* cr = c_->cr;
  cairo_new_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  // Keeps the path for the stroke below. Filling first leaves the full width of the outline
  // visible.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, stroke.r, stroke.g, stroke.b);
  cairo_set_line_width(cr, line_width);
  cairo_stroke(cr);
}

void CairoCanvas::circle(Point2 centre, double radius, Colour fill, Colour stroke, double line_width) {
  cairo_t* cr = c_->cr;
  cairo_new_path(cr);
  // The end angle is a full turn in radians.
  cairo_arc(cr, centre.x, centre.y, radius, 0, 6.283185307179586);
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, stroke.r, stroke.g, stroke.b);
  cairo_set_line_width(cr, line_width);
  cairo_stroke(cr);
}

void CairoCanvas::text(Point2 at, const std::string& utf8, double size, Colour colour, Align align,
                       bool bold) {
  cairo_t* cr = c_->cr;
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  double x = at.x;
  if (align == Align::centre) x -= extents.x_advance / 2;
  if (align == Align::right) x -= extents.x_advance;
  // On a page 200 wide, text 50 wide placed at 190 moves back to 146. The inner max keeps the
  // upper bound at 4 or more, as clamp requires, so text wider than the page starts at 4.
  x = std::clamp(x, 4.0, std::max(4.0, width_ - 4.0 - extents.x_advance));  // whole on the page
  cairo_new_path(cr);
  cairo_move_to(cr, x, at.y);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_show_text(cr, utf8.c_str());
}

// Must be the last call on the canvas: SVG and PDF lose their context here, and the buffer is
// moved out.
std::string CairoCanvas::finish() {
  cairo_surface_flush(c_->surface);
  if (kind_ == ImageKind::png) {
    cairo_surface_write_to_png_stream(c_->surface, append_bytes, &c_->bytes);
  } else {
    cairo_destroy(c_->cr);
    // Cleared so that the destructor does not destroy the context a second time.
    c_->cr = nullptr;
    // Finishing writes the rest of the document through the callback, so it has to come before
    // bytes is moved out.
    cairo_surface_finish(c_->surface);
  }
  return std::move(c_->bytes);
}

void release_drawing_caches() {
  // Cairo drops its cached fonts first because they hold fontconfig objects, which FcFini then
  // expects to be released.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace frame_model
