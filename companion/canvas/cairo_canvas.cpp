/*
 * Draws a Picture through cairo and returns it as SVG, PDF or PNG bytes, or as raw pixels. A
 * Surface owns the cairo surface and context, draw_marks sends the marks in order through a
 * Renderer, and Surface::finish closes the output before render_picture adds the label and the SVG
 * title. Cairo remembers an error in its objects instead of throwing, so check turns a bad status
 * into a Refusal after groups of calls.
 */
#include "companion/canvas/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "companion/canvas/file_label.h"
#include "companion/canvas/png_encoder.h"
#include "companion/error.h"

namespace companion {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
// The round caps lengthen a dash by half the line width at both ends: at width 1 the pattern looks
// like 7 on, 3 off.
constexpr double kDash[] = {6.0, 4.0};

// cairo keeps the fonts it has looked up for the life of the process; give
// them back at exit, so that a leak check sees only our own memory.
struct ReleaseCachesAtExit {
  ~ReleaseCachesAtExit() {
    // Cairo's cached fonts hold Fontconfig objects, so cairo lets go of them before Fontconfig
    // shuts down.
    cairo_debug_reset_static_data();
    FcFini();
  }
} release_caches_at_exit;

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw Refusal(std::string("the picture cannot be drawn (") + cairo_status_to_string(status) + ")");
}

// Cairo calls this from C code, which an exception must not cross; a failed append becomes a
// status that the surface keeps and a later check reports.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// The data pointer is the surface's own memory, so the surface must outlive the use of the rows.
PixelRows pixel_rows(cairo_surface_t* image) {
  return {cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
          cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image),
          cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32};
}

void release_bytes(void* bytes) { delete static_cast<std::string*>(bytes); }

// An SVG file carries an image as PNG bytes; encoded here, the surface
// takes them as they are instead of encoding the image at its own slower
// setting.
void attach_png(cairo_surface_t* image) {
  // The bytes live on the heap because cairo reads them after this function has returned; once
  // attached, cairo frees them through release_bytes.
  auto* bytes = new std::string(png_bytes(pixel_rows(image)));
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  const cairo_status_t status =
      cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_PNG, data, bytes->size(), release_bytes, bytes);
  // On failure cairo has not taken the bytes over, so they are freed here, before check throws.
  if (status != CAIRO_STATUS_SUCCESS) release_bytes(bytes);
  check(status);
}

void set_colour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void set_font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// One surface and its drawing context, given back in any case.
class Surface {
 public:
  Surface(ImageKind kind, const Page& page) : kind_(kind) {
    switch (kind) {
      case ImageKind::svg:
        surface_ = cairo_svg_surface_create_for_stream(append_bytes, &bytes_, page.width, page.height);
        break;
      case ImageKind::pdf:
        surface_ = cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, page.width, page.height);
        break;
      case ImageKind::png:
        // The pixel size is cut to whole pixels: 100.5 points at 1.5 pixels per point are 150.75,
        // hence 150.
        surface_ = cairo_image_surface_create(page.png_alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                              static_cast<int>(page.width * page.png_pixels_per_point),
                                              static_cast<int>(page.height * page.png_pixels_per_point));
        break;
    }
    check(cairo_surface_status(surface_));
    cr_ = cairo_create(surface_);
    check(cairo_status(cr_));
    // Marks keep their page coordinates in points; the scale turns them into pixels.
    if (kind == ImageKind::png && page.png_pixels_per_point != 1)
      cairo_scale(cr_, page.png_pixels_per_point, page.png_pixels_per_point);
    if (page.finest_edges) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
    set_colour(cr_, page.paper);
    cairo_paint(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  }
  ~Surface() {
    // finish has already destroyed the context of an SVG or PDF and left null here.
    if (cr_) cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // Cairo holds the address of bytes_ as its output stream, so the object must stay where it was
  // built.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_t* cr() const { return cr_; }
  ImageKind kind() const { return kind_; }
  cairo_surface_t* surface() const { return surface_; }

  // Ends the page: the file's bytes.
  std::string finish() {
    check(cairo_status(cr_));
    if (kind_ == ImageKind::png) {
      // Pending drawing has to reach the pixel memory before it is read directly.
      cairo_surface_flush(surface_);
      bytes_ = png_bytes(pixel_rows(surface_));
    } else {
      cairo_show_page(cr_);
      check(cairo_status(cr_));
      cairo_destroy(cr_);
      cr_ = nullptr;
      // Finishing writes the rest of the file through append_bytes, so bytes_ is complete only
      // after this call.
      cairo_surface_finish(surface_);
      check(cairo_surface_status(surface_));
    }
    // The bytes are moved out, so finish can be called once per surface.
    return std::move(bytes_);
  }

 private:
  ImageKind kind_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// The visitor for one mark at a time. The overloads that draw shapes start a new path and set
// their own colour, so nothing leaks from the mark before; later marks cover earlier ones. It
// keeps a reference to the page, which must outlive it.
class Renderer {
 public:
  Renderer(cairo_t* cr, const Page& page, ImageKind kind) : cr_(cr), page_(page), kind_(kind) {}

  void operator()(const Lines& l) const {
    bool any = false;
    cairo_new_path(cr_);
    for (const std::vector<PagePoint>& path : l.paths) {
      if (path.size() < 2) continue;
      any = true;
      cairo_move_to(cr_, path[0].x, path[0].y);
      for (std::size_t i = 1; i < path.size(); ++i) cairo_line_to(cr_, path[i].x, path[i].y);
    }
    // Paths of fewer than two points add nothing; when no path is left, the stroke and its
    // settings are skipped.
    if (!any) return;
    if (l.dashed) cairo_set_dash(cr_, kDash, 2, 0);
    set_colour(cr_, l.colour);
    cairo_set_line_width(cr_, l.width);
    // All paths go into one stroke, so a translucent colour does not darken where they cross.
    cairo_stroke(cr_);
    // The dash belongs to the context and would otherwise carry over to the outlines of later
    // marks.
    if (l.dashed) cairo_set_dash(cr_, nullptr, 0, 0);
  }

  void operator()(const Polygon& p) const {
    if (p.points.size() < 3) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, p.points[0].x, p.points[0].y);
    for (std::size_t i = 1; i < p.points.size(); ++i) cairo_line_to(cr_, p.points[i].x, p.points[i].y);
    cairo_close_path(cr_);
    fill_and_stroke(p.fill, p.stroke, p.width);
  }

  void operator()(const Rectangle& r) const {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.box.x0, r.box.y0, r.box.x1 - r.box.x0, r.box.y1 - r.box.y0);
    // Fill and stroke are each optional; with neither, the path is left undrawn and the next
    // mark's new path discards it.
    if (r.fill && r.stroke) {
      fill_and_stroke(*r.fill, *r.stroke, r.width);
    } else if (r.fill) {
      set_colour(cr_, *r.fill);
      cairo_fill(cr_);
    } else if (r.stroke) {
      set_colour(cr_, *r.stroke);
      cairo_set_line_width(cr_, r.width);
      cairo_stroke(cr_);
    }
  }

  void operator()(const Circle& c) const {
    // Without a new path, cairo_arc would draw a line from any current point to the start of the
    // circle.
    cairo_new_path(cr_);
    cairo_arc(cr_, c.centre.x, c.centre.y, c.radius, 0, 2 * std::numbers::pi);
    fill_and_stroke(c.fill, c.stroke, c.width);
  }

  void operator()(const Text& t) const {
    set_font(cr_, t.size, t.bold);
    double x = t.at.x;
    // Left-aligned text that may run off the page needs no measuring.
    if (t.align != Align::left || t.kept_on_page) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr_, t.text.c_str(), &extents);
      if (t.align == Align::centre) x -= extents.x_advance / 2;
      if (t.align == Align::right) x -= extents.x_advance;
      // On a page 200 wide, text 50 wide starts between 4 and 146. Text 300 wide would give the
      // upper bound -104; the inner max raises it to 4, which keeps the clamp's range valid and
      // the start of the text visible.
      if (t.kept_on_page) x = std::clamp(x, 4.0, std::max(4.0, page_.width - 4.0 - extents.x_advance));
    }
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, t.at.y);
    set_colour(cr_, t.colour);
    cairo_show_text(cr_, t.text.c_str());
  }

  // The raster's pixels are cairo's own format: the surface draws from
  // them where they are.
  void operator()(const Image& image) const {
    const Raster& raster = image.raster;
    // Cairo asks for a writable pointer, but the surface serves here only as a source.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(raster.pixels.data()));
    cairo_surface_t* img = cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, raster.width, raster.height, raster.width * static_cast<int>(sizeof(std::uint32_t)));
    const cairo_status_t status = cairo_surface_status(img);
    if (status != CAIRO_STATUS_SUCCESS) {
      // check throws, so the surface is given back first.
      cairo_surface_destroy(img);
      check(status);
    }
    if (kind_ == ImageKind::svg) {
      try {
        attach_png(img);
      } catch (...) {
        cairo_surface_destroy(img);
        throw;
      }
    }
    cairo_save(cr_);
    if (kind_ == ImageKind::png && on_device_pixels(image)) {
      // Whole pixels onto whole pixels: copied, not resampled.
      double x = image.box.x0, y = image.box.y0;
      // The corner is converted while the page scale still applies; after the identity matrix,
      // coordinates are device pixels.
      cairo_user_to_device(cr_, &x, &y);
      cairo_identity_matrix(cr_);
      cairo_set_source_surface(cr_, img, std::round(x), std::round(y));
      cairo_paint(cr_);
      cairo_restore(cr_);
      cairo_surface_destroy(img);
      return;
    }
    cairo_translate(cr_, image.box.x0, image.box.y0);
    // One raster pixel becomes one unit: a raster 200 wide in a box 100 wide is scaled by 0.5. The
    // translation comes first, so the raster's origin falls on the box's corner.
    cairo_scale(cr_, (image.box.x1 - image.box.x0) / raster.width,
                (image.box.y1 - image.box.y0) / raster.height);
    cairo_set_source_surface(cr_, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(img);
  }

  void operator()(const ColourScale& s) const {
    // At least two colours are needed, since the stops are divided by the count less one.
    if (s.colours.size() < 2) return;
    const Box& b = s.box;
    // The gradient runs from y1 to y0, so with y growing downwards the first colour is at the
    // bottom. Five colours get stops at 0, 0.25, 0.5, 0.75 and 1.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, b.y1, 0, b.y0);
    const double last = static_cast<double>(s.colours.size() - 1);
    for (std::size_t k = 0; k < s.colours.size(); ++k)
      cairo_pattern_add_color_stop_rgb(gradient, k / last, s.colours[k].r, s.colours[k].g, s.colours[k].b);
    const cairo_status_t status = cairo_pattern_status(gradient);
    if (status == CAIRO_STATUS_SUCCESS) {
      cairo_new_path(cr_);
      cairo_rectangle(cr_, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      cairo_set_source(cr_, gradient);
      cairo_fill(cr_);
    }
    cairo_pattern_destroy(gradient);
    // The status was read before the pattern was destroyed, so a throw here leaks nothing.
    check(status);
  }

 private:
  void fill_and_stroke(const Rgba& fill, const Rgba& stroke, double width) const {
    set_colour(cr_, fill);
    // The path is preserved for the stroke, which comes second so that the fill does not cover the
    // inner half of the outline.
    cairo_fill_preserve(cr_);
    set_colour(cr_, stroke);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
  }

  // Whether the image's box lies on the surface's pixels, one raster pixel
  // to one of them (the drawing is scaled, never rotated).
  bool on_device_pixels(const Image& image) const {
    // At 2 pixels per point, a box from 10 to 60 covers pixels 20 to 120 and matches a raster 100
    // wide. A box from 10.25 starts at 20.5 and is resampled instead.
    double x0 = image.box.x0, y0 = image.box.y0, x1 = image.box.x1, y1 = image.box.y1;
    cairo_user_to_device(cr_, &x0, &y0);
    cairo_user_to_device(cr_, &x1, &y1);
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    return whole(x0) && whole(y0) && whole(x1) && whole(y1) &&
           std::lround(x1) - std::lround(x0) == image.raster.width &&
           std::lround(y1) - std::lround(y0) == image.raster.height;
  }

  cairo_t* cr_;
  const Page& page_;
  ImageKind kind_;
};

void draw_marks(const Surface& surface, const Picture& picture) {
  const Renderer render(surface.cr(), picture.page, surface.kind());
  for (const Mark& mark : picture.marks) std::visit(render, mark);
  // An error in any mark stays in the context, so one check after the last is enough.
  check(cairo_status(surface.cr()));
}

// The title as the first element inside the <svg> element, its text escaped.
void with_svg_title(std::string& svg, const std::string& title) {
  const std::size_t open = svg.find("<svg");
  const std::size_t end = open == std::string::npos ? open : svg.find('>', open);
  // Without a complete opening tag the text is left as it is.
  if (end == std::string::npos) return;
  std::string text;
  // Going byte by byte leaves UTF-8 intact, because the escaped characters are ASCII: "A<B"
  // becomes "A&lt;B".
  for (char c : title) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      default: text += c;
    }
  }
  svg.insert(end + 1, "\n<title>" + text + "</title>");
}

}  // namespace

// PDF metadata has to be set before finish closes the document, whereas the SVG title is inserted
// into the finished bytes, after with_label has run.
std::string render_picture(const Picture& picture, ImageKind kind) {
  Surface surface(kind, picture.page);
  const std::string& title = picture.title;
  if (kind == ImageKind::pdf && !title.empty())
    cairo_pdf_surface_set_metadata(surface.surface(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  draw_marks(surface, picture);
  if (kind == ImageKind::pdf && !picture.label.empty())
    cairo_pdf_surface_set_metadata(surface.surface(), CAIRO_PDF_METADATA_SUBJECT, picture.label.c_str());
  std::string bytes = with_label(surface.finish(), kind, picture.label);
  if (kind == ImageKind::svg && !title.empty()) with_svg_title(bytes, title);
  return bytes;
}

Raster render_pixels(const Picture& picture) {
  Surface surface(ImageKind::png, picture.page);
  draw_marks(surface, picture);
  cairo_surface_flush(surface.surface());
  Raster raster;
  raster.width = cairo_image_surface_get_width(surface.surface());
  raster.height = cairo_image_surface_get_height(surface.surface());
  const int stride = cairo_image_surface_get_stride(surface.surface());
  const unsigned char* data = cairo_image_surface_get_data(surface.surface());
  raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
  // Rows are copied one at a time because cairo's stride is in bytes and may exceed the width,
  // while the raster's rows follow one another without gaps.
  for (int j = 0; j < raster.height; ++j)
    std::memcpy(&raster.pixels[static_cast<std::size_t>(j) * raster.width],
                data + static_cast<std::size_t>(j) * stride, sizeof(std::uint32_t) * raster.width);
  // The RGB24 format leaves the top byte of a pixel undefined; setting it makes the pixel opaque
  // when read as ARGB32.
  if (!picture.page.png_alpha)
    for (std::uint32_t& p : raster.pixels) p |= 0xff000000u;
  return raster;
}

// The returned function keeps no state: each call measures on its own 1 x 1 surface. It uses the
// regular weight, so its widths do not hold for bold text.
TextMeasure text_measure() {
  return [](const std::string& text, double size) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    set_font(cr, size, false);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The status is taken before the context goes, and checked only once both objects are
    // released.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    check(status);
    return extents.x_advance;
  };
}

}  // namespace companion
