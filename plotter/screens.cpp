// The fixed sequence of graphics screens: the mesh, the deformed shape, the
// isolines, the colour bands with their legend and the animation, each ended
// by a key, every one of them switchable to its print view.
#include <algorithm>

#include "plotter/buble_sort.h"
#include "plotter/deform.h"
#include "plotter/dinamic.h"
#include "plotter/ecran.h"
#include "plotter/field_screen.h"
#include "plotter/flow.h"
#include "plotter/iizoline.h"
#include "plotter/izocolor.h"
#include "plotter/pixel.h"
#include "plotter/print.h"
#include "plotter/zap.h"

namespace plotter {

namespace {

constexpr const char* kMeshPrompt = "'ENTER'-CONTINUE, 'P'-PRINT";
constexpr const char* kScalePrompt = "'ENTER'-CONTINUE, 'P'-PRINT, 'S'-SCALE";
constexpr const char* kDinamicPrompt = "'ENTER' - go to DINAMIC, 'P' - PRINT";
constexpr const char* kExitPrompt = "'ENTER' -       EXIT,    'P' - PRINT";

bool is_scale(int key) { return key == 'S' || key == 's'; }

// A prompt in colour 15 in the prompt row, in the current text style; one
// key; the text drawn again in colour 0 erases it.
int ask(Session& s, const Layout& l, const char* text) {
  gfx::Graphics& g = s.g;
  const int x = static_cast<int>(l.X_3 * 0.2);
  const int y = l.Y_2 + 10;
  g.setcolor(15);
  g.outtextxy(x, y, text);
  const int key = s.wait_key();
  g.setcolor(0);
  g.outtextxy(x, y, text);
  return key;
}

Layout make_layout(const gfx::Graphics& g) {
  Layout l;
  l.X_1 = 0;
  l.Y_1 = 0;
  l.X_2 = static_cast<int>(g.getmaxx() * 0.8);
  l.X_3 = g.getmaxx();
  l.Y_2 = static_cast<int>(g.getmaxy() * 0.9);
  return l;
}

// The smallest and largest value over every node of every value set.
void value_range(const Model& m, float& Tmin, float& Tmax) {
  Tmin = Tmax = m.T[0][1];
  for (const auto& set : m.T) {
    for (int i = 1; i <= m.NY; ++i) {
      Tmin = std::min(Tmin, set[i]);
      Tmax = std::max(Tmax, set[i]);
    }
  }
}

// The mesh screen with its print view, then the scale dialogue when the
// file holds displacements.
void mesh_screens(Session& s, Layout& l, Model& m, const Colours& c) {
  if (is_print_key(ask(s, l, kMeshPrompt))) print_mesh(s, l, m, c);
  if (m.KOD == 0) return;
  float mashtab = 0.0f;
  for (;;) {
    const int key = ask(s, l, kScalePrompt);
    if (is_scale(key))
      deform(s, l, m, c, mashtab);
    else if (is_print_key(key))
      print_mesh(s, l, m, c);
    else
      break;
  }
}

// Isolines, legend on both pages and colour bands of value set 0.
void field_screen(Session& s, const Layout& l, const Model& m, const Colours& c, Levels& lv, float& Tmax) {
  gfx::Graphics& g = s.g;
  float Tmin;
  value_range(m, Tmin, Tmax);
  iizoline(s, l, Tmin, Tmax, m, m.T[0], c.CG, lv);
  buble_sort(lv.TIZ.data(), lv.NIZ);
  g.setactivepage(1);
  zap(g, lv, Tmax, c.C, c.pattern, l.X_2, l.Y_1);
  g.setactivepage(0);
  zap(g, lv, Tmax, c.C, c.pattern, l.X_2, l.Y_1);
  izocolor(g, m, m.T[0], lv, c.C, c.pattern, c.CF, c.CS, c.CG);
  const char* text = m.NN > 1 ? kDinamicPrompt : kExitPrompt;
  if (is_print_key(ask(s, l, text))) print(s, l, m, c, lv, Tmax, 0);
}

void animation_screens(Session& s, Layout& l, const Model& m, const Colours& c, const Levels& lv,
                       float Tmax) {
  dinamic(s, l, m, c, lv, Tmax);
  if (m.NN <= 1) return;
  s.g.setcolor(15);
  s.g.settextstyle(0, 0, 1);
  if (is_print_key(ask(s, l, kExitPrompt))) print(s, l, m, c, lv, Tmax, 0);
}

}  // namespace

void show_screens(Session& s, Model& m) {
  gfx::Graphics& g = s.g;
  const Colours c;
  Layout l = make_layout(g);
  m.Xp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
  m.Yp.assign(static_cast<std::size_t>(m.NY) + 1, 0);
  pixel(g, m, l);
  ecran(g, m.NN, l);
  draw_mesh_screen(g, m, c);
  mesh_screens(s, l, m, c);
  Levels lv;
  float Tmax;
  field_screen(s, l, m, c, lv, Tmax);
  animation_screens(s, l, m, c, lv, Tmax);
}

}  // namespace plotter
