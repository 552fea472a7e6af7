// The plotter's model, owned by main, and the routines that work on it.
// Every array is indexed from 1 (entry 0 allocated and unused), as in the
// plot file's numbering; ints are 16-bit, floats 32-bit.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "plotter/gfx.h"

namespace plotter {

using int16 = std::int16_t;

struct Model {
  int16 NY = 0, NK = 0, NN = 0, KOD = 0;
  std::vector<float> X, Y, Xd, Yd;        // NY+1 each
  std::vector<std::vector<float>> T;      // NN value sets of NY+1
  std::array<std::vector<int16>, 3> IT;   // element corners, NK+1 each
  std::vector<int16> Nlin;                // NY entries, 1..NY-1 used
  std::array<std::vector<int16>, 3> MS;   // links, NL entries from 0
  std::vector<int16> Xp, Yp;              // screen positions, NY+1
};

struct Layout {
  int X_1 = 0, Y_1 = 0, X_2 = 0, X_3 = 0, Y_2 = 0;
  int XStep = 0, YStep = 0;
};

// Colours and patterns of main.
struct Colours {
  int CG = 15, CS = 1, CF = 8;
  std::array<int, 9> C{7, 3, 11, 14, 10, 13, 12, 5, 4};
  std::array<int, 9> pattern{1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::array<int, 9> C1{15, 15, 15, 15, 15, 15, 15, 15, 15};
  std::array<int, 9> pattern1{10, 11, 7, 8, 3, 5, 9, 4, 6};
};

// Levels of the isoline dialogue.
struct Levels {
  std::array<float, 20> TIZ{};
  int NIZ = 0;
};

// 'P' or 'p' at a prompt or during the animation asks for the print view.
inline bool is_print_key(int key) { return key == 'P' || key == 'p'; }

// The graphics screen with its keyboard and the optional picture record.
class Session {
 public:
  Session(gfx::Graphics& g, gfx::Shots* shots) : g(g), shots_(shots) {}
  gfx::Graphics& g;
  // Waits for a single key (a prompt, a print view, an error wait): the
  // visual page is saved as a "key" picture first.
  int wait_key();
  // Marks the start of a graphics-mode line input ("line" picture).
  void line_input_starts();
  // The animation has shown a new page ("frame" picture).
  void frame_shown();
  // Graphics are about to close ("end" picture).
  void ending();

 private:
  gfx::Shots* shots_;
};

// ---- Plot file reader (text mode). Returns false with a one-line message
// (UTF-8, starting with a line feed) when the file cannot be used: it ends
// early, holds a non-number, a count is out of range, an element names a
// node outside 1..NY, or all nodes share one X or one Y value.
bool read_plot_file(std::istream& in, Model& m, std::string& message);

// ---- Connectivity
int isum(int a, int b, const int16* c);
int poisk(int p, int n, const int16* a, int& i);
// Builds Nlin and MS from IT, then releases IT. False, with that node in
// `crowded`, when a node has more higher-numbered neighbours than the
// scratch list holds (kScratchNodes).
inline constexpr int kScratchNodes = 100;
bool matr_sw(Model& m, int& crowded);

// ---- Layout and mapping
void pixel(gfx::Graphics& g, Model& m, const Layout& l);
void ecran(gfx::Graphics& g, int NN, Layout& l);

// ---- Mesh, contour, fill
void kontur(gfx::Graphics& g, const Model& m, int CG);
void setka(gfx::Graphics& g, const Model& m, int CS);
void fillkont(gfx::Graphics& g, const Model& m, int CG, int CF);

// ---- Graphics-mode line input: at most 15 printable characters.
std::string getstr(Session& s);

// ---- Isolines
void iizoline(Session& s, const Layout& l, float Tmin, float Tmax, const Model& m,
              const std::vector<float>& T, int CG, Levels& lv);
void buble_sort(float* TIZ, int NIZ);
void izoline(gfx::Graphics& g, const Model& m, float level, const std::vector<float>& T);

// ---- Colour bands and legend
void izocolor(gfx::Graphics& g, const Model& m, const std::vector<float>& T, const Levels& lv,
              const std::array<int, 9>& C, const std::array<int, 9>& pattern, int CF, int CS,
              int CG);
void fcolor(gfx::Graphics& g, int x, int y, int cf, int cs, int cg);
void zap(gfx::Graphics& g, const Levels& lv, float Tmax, const std::array<int, 9>& C,
         const std::array<int, 9>& pattern, int X_2, int Y_1);

// ---- Deformed shape and animation
void deform(Session& s, Layout& l, Model& m, const Colours& c, float& mashtab);
void dinamic(Session& s, Layout& l, const Model& m, const Colours& c, const Levels& lv,
             float Tmax);

// ---- Print views
void print_mesh(Session& s, Layout& l, const Model& m, const Colours& c);
// The field print view of value set `set` (0 from main, i-1 in the animation).
void print(Session& s, const Layout& l, const Model& m, const Colours& c, const Levels& lv,
           float Tmax, int set);

}  // namespace plotter
