// The page of a frame picture: one view, or the sheet of four, above a
// legend of line samples and a caption; should labels find no place, the
// page is laid out again above a caption that lists them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "companion/canvas/cairo_canvas.h"
#include "companion/canvas/caption.h"
#include "frame-model/draw/frame_view.h"
#include "frame-model/draw/marks.h"
#include "frame-model/draw/sketch.h"

namespace frame_model {
namespace {

constexpr double MARGIN = 10, CAPTION_SIZE = 7.5, LEGEND_HEIGHT = 12, VIEW_TITLE = 11;

std::string number(double v) { return picture_number(v); }

std::string unit(const std::string& u) { return u.empty() ? "" : " " + u; }

// What the caption says: the model, the view and the load set; the deformed
// shape's scale and largest move; the diagram; the units and the marks.
std::vector<companion::CaptionLine> caption_lines(const Model& model, const std::string& views,
                                                  const LoadCase* load_case, const DrawExtras& extras,
                                                  const std::string& shape, const std::string& diagram) {
  std::string head = (model.title.empty() ? std::string("Frame") : model.title) + ": " + views;
  if (!extras.set_name.empty())
    head += ", " + extras.set_name;
  else if (load_case)
    head += ", load case \"" + load_case->name + "\"";
  std::vector<companion::CaptionLine> lines{{head, true}};
  if (!shape.empty()) lines.push_back({shape});
  if (!diagram.empty()) lines.push_back({diagram});
  std::string key;
  if (!model.units.force.empty() || !model.units.length.empty())
    key = "Units: force " + model.units.force + ", length " + model.units.length + ". ";
  key += "Members with their names (o: a hinge), joints as dots; a circle with a dot or a cross: a load or "
         "axis towards or away from the viewer.";
  if (extras.axes) key += " Member axes: y' green, z' blue.";
  lines.push_back({key});
  if (!extras.warning.empty()) lines.push_back({"Warning: " + extras.warning + ".", false, true});
  return lines;
}

// A row of samples with their meaning above the caption: each part's line
// style and colour, so that no meaning rests on colour alone.
struct LegendItem {
  enum Kind { line, arrow_sample, support, band } kind;
  Rgba colour;
  double width;
  std::string text;
};

companion::Box draw_legend(Sketch& c, const std::vector<LegendItem>& items, double x, double baseline,
                           const companion::TextMeasure& measure) {
  const companion::Box box{x, baseline - LEGEND_HEIGHT + 2, x, baseline + 2};
  double at = x;
  for (const LegendItem& item : items) {
    const double mid = baseline - 2.5;
    switch (item.kind) {
      case LegendItem::line: c.polyline({{at, mid}, {at + 16, mid}}, item.colour, item.width); break;
      case LegendItem::arrow_sample: arrow(c, {at + 16, mid}, {1, 0}, 16, item.colour); break;
      case LegendItem::support:
        c.polygon({{at + 8, mid - 3}, {at + 4, mid + 3}, {at + 12, mid + 3}}, item.colour, item.colour, 0.6);
        break;
      case LegendItem::band:
        c.polygon({{at, mid + 3}, {at + 16, mid + 3}, {at + 16, mid - 3}}, DIAGRAM_FILL, item.colour, 0.6);
        break;
    }
    c.text({at + 19, baseline}, item.text, LABEL_SIZE, TEXT);
    at += 19 + measure(item.text, LABEL_SIZE) + 10;
  }
  return {box.x0, box.y0, at, box.y1};
}

std::vector<LegendItem> legend_items(const FrameScene& s) {
  std::vector<LegendItem> legend;
  if (s.deformation) {
    legend.push_back({LegendItem::line, UNDEFORMED, 0.6, "undeformed"});
    legend.push_back({LegendItem::line, DEFORMED, 1.6,
                      (s.deformation->mode_shape ? "mode shape x " : "deformed x ") + number(s.magnification)});
  } else {
    legend.push_back({LegendItem::line, MEMBER, 1.2, "members"});
  }
  if (s.load_case && !s.extras.diagram) legend.push_back({LegendItem::arrow_sample, FORCE, 0.9, "loads"});
  if (!s.model.supports.empty()) legend.push_back({LegendItem::support, SUPPORT, 0.8, "supports"});
  if (s.extras.reactions) legend.push_back({LegendItem::arrow_sample, SUPPORT, 0.9, "reactions (R)"});
  if (s.extras.diagram) legend.push_back({LegendItem::band, DIAGRAM, 0.9, s.extras.diagram->quantity});
  return legend;
}

// The diagram's words (its least and greatest values) do not depend on
// where it lands: taken from a scratch drawing.
std::string diagram_words(const FrameScene& s) {
  if (!s.extras.diagram) return "";
  companion::Picture scratch;
  Sketch sketch(scratch);
  return draw_diagram(sketch, s.model, *s.extras.diagram, s.diagram_reach, View::xz, PageMapping{}) + ".";
}

// The labels without a place, on one line: "Notes: [1] colA2; [2] 5 kN."
std::string notes_line(const std::vector<std::string>& notes) {
  std::string line = notes.size() > 1 ? "Notes:" : "Note:";
  for (std::size_t k = 0; k < notes.size(); ++k) line += (k ? "; " : " ") + notes[k];
  return line + ".";
}

struct Panel {
  View view;
  const char* title;  // empty for a single view
};

// The views in the drawing area: one, or four in a two by two grid with
// their titles.
FramePicture compose(const FrameScene& scene, const std::vector<Panel>& panels, const std::string& views) {
  const companion::TextMeasure measure = companion::text_measure();
  const companion::Page page = companion::report_page(scene.extras.page);
  std::string shape;
  if (scene.deformation && scene.deformation->mode_shape)
    shape = "Mode shape (solid), scaled to a largest translation of 1, drawn x " + number(scene.magnification) + ".";
  else if (scene.largest)
    shape = "Deformed shape (solid): displacements x " + number(scene.magnification) + "; largest " +
            number(scene.largest->value) + unit(scene.model.units.length) + " (member " + scene.largest->member +
            "), marked.";
  const std::string diagram = diagram_words(scene);
  std::vector<std::string> notes;
  for (int pass = 0;; ++pass) {
    FramePicture picture{{page, {}, "", ""}, {}, {}};
    picture.picture.page.finest_edges = true;
    std::vector<companion::CaptionLine> lines =
        caption_lines(scene.model, views, scene.load_case, scene.extras, shape, diagram);
    if (!notes.empty()) lines.push_back({notes_line(notes)});
    const companion::Caption caption =
        companion::layout_caption(lines, MARGIN, page.width - MARGIN, page.height - MARGIN, CAPTION_SIZE, measure);
    // However many notes, the drawing keeps half the page.
    const double legend_baseline = std::max(caption.box.y0 - 6, page.height / 2);
    const companion::Box area{MARGIN, MARGIN, page.width - MARGIN, legend_baseline - LEGEND_HEIGHT - 4};
    const int columns = panels.size() > 1 ? 2 : 1, rows = static_cast<int>((panels.size() + columns - 1) / columns);
    const double w = (area.x1 - area.x0) / columns, h = (area.y1 - area.y0) / rows;
    std::vector<std::string> unplaced;
    for (std::size_t k = 0; k < panels.size(); ++k) {
      const double x0 = area.x0 + w * (k % columns), y0 = area.y0 + h * (k / columns);
      companion::Box box{x0, y0, x0 + w, y0 + h};
      if (*panels[k].title) {
        Sketch(picture.picture).text({x0 + 2, y0 + 8}, panels[k].title, LABEL_SIZE + 0.5, TEXT, Align::left, true);
        box = {x0 + 2, y0 + VIEW_TITLE, x0 + w - 4, y0 + h - 2};
      }
      const DrawnView drawn =
          draw_view(picture.picture, scene, panels[k].view, box, static_cast<int>(unplaced.size()) + 1);
      if (k == 0) picture.layout = drawn.layout;
      unplaced.insert(unplaced.end(), drawn.notes.begin(), drawn.notes.end());
    }
    if (!unplaced.empty() && pass == 0) {
      notes = unplaced;
      continue;
    }
    Sketch c(picture.picture);
    picture.legend = draw_legend(c, legend_items(scene), MARGIN, legend_baseline, measure);
    lines = caption_lines(scene.model, views, scene.load_case, scene.extras, shape, diagram);
    if (!unplaced.empty()) lines.push_back({notes_line(unplaced)});
    companion::append_caption(picture.picture.marks, companion::layout_caption(lines, MARGIN, page.width - MARGIN,
                                                                               page.height - MARGIN, CAPTION_SIZE,
                                                                               measure));
    picture.picture.title = lines.front().text;
    return picture;
  }
}

}  // namespace

FramePicture draw_frame(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                        const Deformation* deformation, View view, const DrawExtras& extras) {
  return compose(frame_scene(model, axes, load_case, deformation, extras), {{view, ""}},
                 std::string("view ") + view_name(view));
}

// The sheet leaves the reactions to the single views: four small panels
// would not hold their values.
FramePicture draw_sheet(const Model& model, const std::vector<Axes>& axes, const LoadCase* load_case,
                        const Deformation* deformation, const DrawExtras& extras) {
  DrawExtras without_reactions = extras;
  without_reactions.reactions = nullptr;
  return compose(frame_scene(model, axes, load_case, deformation, without_reactions),
                 {{View::xy, "plan (xy)"}, {View::xz, "elevation (xz)"}, {View::yz, "elevation (yz)"},
                  {View::iso, "iso view"}},
                 "plan, elevations and iso view, each at its own scale");
}

}  // namespace frame_model
