/*
 * Draws one page through cairo into an SVG, PDF or PNG file. The constructor opens the surface and
 * context held in State, the drawing methods paint over what is already there, and finish() ends
 * the page, completes the file and reports errors. Coordinates are page points from the top left
 * with y downwards, whatever the format. Cairo records a failure in the context or surface instead
 * of throwing, so the drawing methods check nothing and finish() must come last, once.
 */
#include "section-results/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

#include "section-results/input_error.h"

namespace section_results {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

void set_font(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void set_colour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// cairo keeps the fonts it has looked up for the life of the process; give
// them back at exit, so that a leak check sees only our own memory.
struct ReleaseCachesAtExit {
  // Cairo's font caches hold fontconfig objects, so cairo lets go of them before fontconfig itself
  // is shut down.
  ~ReleaseCachesAtExit() {
    cairo_debug_reset_static_data();
    FcFini();
  }
} release_caches_at_exit;

}  // namespace

// The cairo handles live here so that the header needs no cairo types. finish() leaves cr null and
// the surface for the destructor.
struct CairoCanvas::State {
  PictureFormat format;
  std::string path;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

CairoCanvas::CairoCanvas(PictureFormat format, const std::string& path, double width, double height,
                         double png_pixels_per_point)
    : s_(std::make_unique<State>()) {
  s_->format = format;
  s_->path = path;
  switch (format) {
    case PictureFormat::svg: s_->surface = cairo_svg_surface_create(path.c_str(), width, height); break;
    case PictureFormat::pdf: s_->surface = cairo_pdf_surface_create(path.c_str(), width, height); break;
    // The pixel size is truncated: a width of 100.5 points at 1.5 pixels per point gives 150
    // pixels, not 151. An image surface has no file behind it, so path is used only in finish().
    case PictureFormat::png:
      s_->surface =
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width * png_pixels_per_point),
                                     static_cast<int>(height * png_pixels_per_point));
      break;
  }
  s_->cr = cairo_create(s_->surface);
  // From here the drawing methods work in points for PNG too: x = 100 lands on pixel 150 at the
  // default 1.5.
  if (format == PictureFormat::png) cairo_scale(s_->cr, png_pixels_per_point, png_pixels_per_point);
  cairo_set_line_cap(s_->cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(s_->cr, CAIRO_LINE_JOIN_ROUND);
}

CairoCanvas::~CairoCanvas() {
  if (s_->cr) cairo_destroy(s_->cr);
  if (s_->surface) cairo_surface_destroy(s_->surface);
}

void CairoCanvas::fill_page(const Rgba& colour) {
  set_colour(s_->cr, colour);
  cairo_paint(s_->cr);
}

void CairoCanvas::image(const Raster& raster, const Box& box) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster.width, raster.height);
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards;
  // without the latter it may draw stale contents.
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  // Copied row by row because cairo decides the distance between rows. The 0xAARRGGBB words match
  // ARGB32 as they are: that format wants colours multiplied by alpha, which changes nothing for
  // pixels that are opaque or all zero.
  for (int j = 0; j < raster.height; ++j)
    std::memcpy(data + static_cast<std::size_t>(j) * stride,
                &raster.pixels[static_cast<std::size_t>(j) * raster.width],
                sizeof(std::uint32_t) * raster.width);
  cairo_surface_mark_dirty(img);
  cairo_save(s_->cr);
  // Translate first, then scale, so that the corner of the box is not itself scaled. A raster 800
  // pixels wide over a box of 400 points is scaled by 0.5.
  cairo_translate(s_->cr, box.x0, box.y0);
  cairo_scale(s_->cr, (box.x1 - box.x0) / raster.width, (box.y1 - box.y0) / raster.height);
  cairo_set_source_surface(s_->cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(s_->cr), CAIRO_FILTER_GOOD);
  cairo_paint(s_->cr);
  cairo_restore(s_->cr);
  cairo_surface_destroy(img);
}

// All segments form one path with a single stroke, so a translucent colour does not darken where
// they cross or meet.
void CairoCanvas::segments(const std::vector<Segment>& lines, const Rgba& colour, double width) {
  for (const Segment& s : lines) {
    cairo_move_to(s_->cr, s[0].x, s[0].y);
    cairo_line_to(s_->cr, s[1].x, s[1].y);
  }
  set_colour(s_->cr, colour);
  cairo_set_line_width(s_->cr, width);
  cairo_stroke(s_->cr);
}

void CairoCanvas::rectangle(const Box& b, const Rgba& fill) {
  cairo_rectangle(s_->cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  set_colour(s_->cr, fill);
  cairo_fill(s_->cr);
}

void CairoCanvas::rectangle_outline(const Box& b, const Rgba& colour, double width) {
  cairo_rectangle(s_->cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  set_colour(s_->cr, colour);
  cairo_set_line_width(s_->cr, width);
  cairo_stroke(s_->cr);
}

void CairoCanvas::disc(const PagePoint& c, double radius, const Rgba& fill, const Rgba& outline) {
  // Without a new sub-path, cairo would join any current point to the start of the arc with a
  // line.
  cairo_new_sub_path(s_->cr);
  cairo_arc(s_->cr, c.x, c.y, radius, 0, 2 * 3.14159265358979323846);
  set_colour(s_->cr, fill);
  // Keeps the path, which the outline below strokes again.
  cairo_fill_preserve(s_->cr);
  set_colour(s_->cr, outline);
  cairo_set_line_width(s_->cr, 1.2);
  cairo_stroke(s_->cr);
}

void CairoCanvas::colour_scale(const Box& b) {
  // The gradient runs from y1 to y0 because y grows downwards: offset 0 is the bottom edge.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, b.y1, 0, b.y0);
  for (int k = 0; k <= 20; ++k) {
    const Rgb c = viridis(k / 20.0);
    cairo_pattern_add_color_stop_rgb(gradient, k / 20.0, c.r, c.g, c.b);
  }
  cairo_rectangle(s_->cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_set_source(s_->cr, gradient);
  cairo_fill(s_->cr);
  cairo_pattern_destroy(gradient);
}

void CairoCanvas::text(const TextItem& t, const Rgba& colour) {
  set_font(s_->cr, t.size);
  set_colour(s_->cr, colour);
  // The point is the left end of the baseline, not a corner of the text's box.
  cairo_move_to(s_->cr, t.x, t.y);
  cairo_show_text(s_->cr, t.text.c_str());
}

void CairoCanvas::finish() {
  cairo_show_page(s_->cr);
  // Read before the context is destroyed, since drawing errors are kept there.
  cairo_status_t status = cairo_status(s_->cr);
  if (status == CAIRO_STATUS_SUCCESS && s_->format == PictureFormat::png)
    status = cairo_surface_write_to_png(s_->surface, s_->path.c_str());
  cairo_destroy(s_->cr);
  s_->cr = nullptr;
  // SVG and PDF output is completed here, so a write error may show only in the surface status
  // read next. An earlier error is kept in preference to a later one.
  cairo_surface_finish(s_->surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(s_->surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw InputError(s_->path + ": the picture cannot be written (" + cairo_status_to_string(status) + ")");
}

TextMeasure CairoCanvas::measure() {
  // Needs no canvas, so a layout can be measured before the page size is known. Sharing set_font
  // with text() keeps the widths in step with what is drawn.
  return [](const std::string& text, double size) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    set_font(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return extents.x_advance;
  };
}

}  // namespace section_results
