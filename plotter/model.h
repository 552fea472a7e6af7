// The plotter's model, owned by main, and the plain values the screens share:
// the layout, the colours and the isoline levels. Each routine is declared in
// the header of its own file.
// Every array is indexed from 1 (entry 0 allocated and unused), as in the
// plot file's numbering; ints are 16-bit, floats 32-bit.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace plotter {

using int16 = std::int16_t;

struct Model {
  int16 NY = 0, NK = 0, NN = 0, KOD = 0;
  std::vector<float> X, Y, Xd, Yd;       // NY+1 each
  std::vector<std::vector<float>> T;     // NN value sets of NY+1
  std::array<std::vector<int16>, 3> IT;  // element corners, NK+1 each
  std::vector<int16> Nlin;               // NY entries, 1..NY-1 used
  std::array<std::vector<int16>, 3> MS;  // links, NL entries from 0
  std::vector<int16> Xp, Yp;             // screen positions, NY+1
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

}  // namespace plotter
