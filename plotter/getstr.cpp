// The graphics-mode line editor: echoes typed characters at the current
// position behind a blinking underscore.
#include "plotter/getstr.h"
#include "plotter/session.h"

namespace plotter {

namespace {

constexpr int kMaxChars = 15;
constexpr int kCharWidth = 8;
constexpr int kShownDrawings = 100;
constexpr int kHiddenDrawings = 200;

// Draws the cursor up to `times` times in `colour`, stopping as soon as a key
// is waiting. The repetition counts are the blink timing.
void draw_cursor(gfx::Graphics& g, int x, int y, int colour, int times) {
  g.setcolor(colour);
  for (int k = 0; k < times; ++k) {
    g.outtextxy(x, y, "_");
    if (g.kbhit()) return;
  }
}

// Blinks until a key is waiting; the cursor is hidden when it returns.
void blink_until_key(gfx::Graphics& g, int x, int y, int ct, int cf) {
  do {
    draw_cursor(g, x, y, ct, kShownDrawings);
    draw_cursor(g, x, y, cf, kHiddenDrawings);
    g.setcolor(ct);
  } while (!g.kbhit());
}

void draw_char(gfx::Graphics& g, int x, int y, char c, int colour) {
  g.setcolor(colour);
  g.outtextxy(x, y, std::string(1, c));
}

bool is_printable(int c) { return c >= 32 && c <= 126; }

}  // namespace

std::string getstr(Session& s) {
  gfx::Graphics& g = s.g;
  const int x = g.getx(), y = g.gety();
  const int ct = g.getcolor();
  const int cf = g.getpixel(x, y);
  s.line_input_starts();
  std::string text;
  while (static_cast<int>(text.size()) < kMaxChars) {
    const int column = x + kCharWidth * static_cast<int>(text.size());
    blink_until_key(g, column, y, ct, cf);
    const int c = g.getch();
    if (c == 0) {
      g.getch();  // second code of a function or cursor key: dropped
    } else if (c == 10 || c == 13) {
      break;
    } else if (c == 8) {
      if (text.empty()) continue;
      const char erased = text.back();
      text.pop_back();
      draw_char(g, x + kCharWidth * static_cast<int>(text.size()), y, erased, cf);
      g.setcolor(ct);
    } else if (is_printable(c)) {
      draw_char(g, column, y, static_cast<char>(c), ct);
      text.push_back(static_cast<char>(c));
    }
  }
  return text;
}

}  // namespace plotter
