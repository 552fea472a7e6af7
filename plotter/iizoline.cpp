// The level dialogue: shows the range of the values, reads up to eight
// levels strictly inside it and draws the isoline of each accepted level.
#include <cstdio>
#include <string>

#include "plotter/getstr.h"
#include "plotter/iizoline.h"
#include "plotter/izoline.h"
#include "plotter/model.h"
#include "plotter/session.h"
#include "plotter/typed_number.h"

namespace plotter {

namespace {

constexpr int kMaxLevels = 8;

std::string format_value(const char* format, float value) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

std::string number_prompt(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%d : ", number);
  return text;
}

// The range lines and the header; drawn in colour 15 at the start and in
// colour 0 at the end, which erases them; x, y receive where the header ends.
void write_header(gfx::Graphics& g, const Layout& l, float Tmin, float Tmax, int colour, int& x, int& y) {
  g.setcolor(colour);
  g.outtextxy(l.X_1 + 5, l.Y_2 + 5, format_value("Minimum = %10.3e", Tmin));
  g.outtextxy(l.X_1 + 5, l.Y_2 + 15, format_value("Maximum = %10.3e", Tmax));
  g.moveto(l.X_2 / 3, l.Y_2 + 15);
  g.outtext("   Input Izoline ( <=8 )    ");
  x = g.getx();
  y = g.gety();
}

void write_at(gfx::Graphics& g, int x, int y, int colour, const std::string& text) {
  g.setcolor(colour);
  g.moveto(x, y);
  g.outtext(text);
}

// A level is accepted only strictly inside (Tmin, Tmax).
bool read_level(const std::string& line, float Tmin, float Tmax, float& level) {
  float value = 0.0f;
  if (!read_typed_float(line, value)) return false;
  if (!(value > Tmin && value < Tmax)) return false;
  level = value;
  return true;
}

}  // namespace

void iizoline(Session& s, const Layout& l, float Tmin, float Tmax, const Model& m,
              const std::vector<float>& T, int CG, Levels& lv) {
  gfx::Graphics& g = s.g;
  g.settextstyle(0, 0, 1);
  int x = 0, y = 0;
  write_header(g, l, Tmin, Tmax, 15, x, y);
  lv.NIZ = 0;
  while (lv.NIZ < kMaxLevels) {
    const std::string prompt = number_prompt(lv.NIZ + 1);
    write_at(g, x, y, 15, prompt);
    const std::string line = getstr(s);
    if (line.empty()) {
      write_at(g, x, y, 0, prompt);
      break;
    }
    // A refused entry leaves its text on the screen; the next is echoed over it.
    if (!read_level(line, Tmin, Tmax, lv.TIZ[lv.NIZ])) continue;
    g.setcolor(CG);
    izoline(g, m, lv.TIZ[lv.NIZ], T);
    write_at(g, x, y, 0, prompt + line);
    ++lv.NIZ;
  }
  write_header(g, l, Tmin, Tmax, 0, x, y);
}

}  // namespace plotter
