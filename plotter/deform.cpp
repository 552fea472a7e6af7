// The deformed shape: the mesh drawn at the coordinates read from the file
// plus a typed scale times the displacements.
#include <cmath>
#include <cstdio>

#include "plotter/deform.h"
#include "plotter/ecran.h"
#include "plotter/field_screen.h"
#include "plotter/getstr.h"
#include "plotter/model.h"
#include "plotter/pixel.h"
#include "plotter/session.h"
#include "plotter/typed_number.h"

namespace plotter {

namespace {

// X = X + Xd * scale, Y = Y + Yd * scale; a negative scale takes it away.
void add_displacements(Model& m, float scale) {
  for (int i = 1; i <= m.NY; ++i) {
    m.X[i] = m.X[i] + m.Xd[i] * scale;
    m.Y[i] = m.Y[i] + m.Yd[i] * scale;
  }
}

// A scale is usable when every deformed coordinate stays a finite number;
// otherwise the shape could never be given back.
bool keeps_coordinates_finite(const Model& m, float scale) {
  for (int i = 1; i <= m.NY; ++i)
    if (!std::isfinite(m.X[i] + m.Xd[i] * scale) || !std::isfinite(m.Y[i] + m.Yd[i] * scale)) return false;
  return true;
}

// The prompt fits its 50-character row buffer whatever the scale; a scale too
// long for it is cut short rather than written past the buffer.
void write_scale_prompt(gfx::Graphics& g, const Layout& l, float mashtab) {
  char text[50];
  std::snprintf(text, sizeof text, "Input scale for deform. data [%.2f] : ", static_cast<double>(mashtab));
  g.setcolor(15);
  g.moveto(static_cast<int>(l.X_3 * 0.2), l.Y_2 + 10);
  g.outtext(text);
}

// An empty answer, or one that is not a number, keeps the present scale.
void read_scale(Session& s, const Model& m, float& mashtab) {
  float typed = 0.0f;
  if (read_typed_float(getstr(s), typed) && keeps_coordinates_finite(m, typed)) mashtab = typed;
}

}  // namespace

void deform(Session& s, Layout& l, Model& m, const Colours& c, float& mashtab) {
  gfx::Graphics& g = s.g;
  add_displacements(m, -mashtab);
  write_scale_prompt(g, l, mashtab);
  read_scale(s, m, mashtab);
  ecran(g, m.NN, l);
  add_displacements(m, mashtab);
  pixel(g, m, l);
  draw_mesh_screen(g, m, c);
}

}  // namespace plotter
