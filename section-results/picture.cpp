/*
 * Chooses the picture format from the file name and paints a finished layout onto a canvas. All
 * positions come from the layout; this code adds colours, line widths and the painting order, in
 * which later items cover earlier ones.
 */
#include "section-results/picture.h"

#include "section-results/cairo_canvas.h"
#include "section-results/colour_raster.h"
#include "section-results/input_error.h"
#include "section-results/picture_layout.h"

namespace section_results {

PictureFormat picture_format_of(const std::string& path) {
  auto ends_with = [&](const char* ext) {
    const std::string e(ext);
    // A bare ".svg" is refused: something must precede the extension. Case does not matter, so
    // "a.SVG" passes.
    if (path.size() <= e.size()) return false;
    std::string tail = path.substr(path.size() - e.size());
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == e;
  };
  if (ends_with(".svg")) return PictureFormat::svg;
  if (ends_with(".png")) return PictureFormat::png;
  if (ends_with(".pdf")) return PictureFormat::pdf;
  throw InputError(path + ": the picture's name must end in .svg, .png or .pdf");
}

void write_picture(const TorsionRun& run, const SectionResults& results, const std::string& path,
                   PictureFormat format) {
  // The layout comes first because it sets the page size the canvas is opened with.
  const PictureLayout l = layout_picture(run.deck, results, CairoCanvas::measure());
  const Rgba ink{0.1, 0.1, 0.1, 1}, isoline{0, 0, 0, 0.55}, paper{1, 1, 1, 1}, halo{1, 1, 1, 0.8};
  CairoCanvas canvas(format, path, l.width, l.height);
  canvas.fill_page(paper);
  // Two pixels per point, independent of the canvas's own PNG resolution.
  canvas.image(render_colour_field(l, 2.0), l.plot);
  for (const Isoline& iso : l.isolines) canvas.segments(iso.segments, isoline, 0.7);
  canvas.segments(l.contour, ink, 1.4);
  canvas.segments(l.axes, ink, 0.8);
  for (const Tick& t : l.ticks) {
    canvas.segments({t.mark}, ink, 0.8);
    canvas.text(t.label, ink);
  }
  for (const TextItem& t : l.axis_titles) canvas.text(t, ink);
  for (const IsolineLabel& label : l.isoline_labels) {
    // Painted after the isolines and before the text, to fade the lines behind the label.
    canvas.rectangle(label.text.box, halo);
    canvas.text(label.text, ink);
  }
  canvas.segments({l.peak_leader}, ink, 0.8);
  // Drawn after the leader, so the disc covers any part of the line beneath it.
  canvas.disc(l.peak, 3.5, Rgba{0.9, 0.1, 0.1, 1}, paper);
  canvas.rectangle(l.peak_label.box, halo);
  canvas.text(l.peak_label, ink);
  canvas.colour_scale(l.colour_bar);
  canvas.rectangle_outline(l.colour_bar, ink, 0.6);
  for (const Tick& t : l.colour_ticks) {
    canvas.segments({t.mark}, ink, 0.8);
    canvas.text(t.label, ink);
  }
  canvas.text(l.colour_title, ink);
  canvas.text(l.title, ink);
  canvas.text(l.subtitle, ink);
  // Drawing errors surface only here, as an InputError.
  canvas.finish();
}

}  // namespace section_results
