/*
 * Ties each typed shape name to its dimension names and to the call that builds its section, and
 * finds a row by name. A caller looks up the row, gathers values in the order of its dimensions
 * and passes them to build, which indexes the vector without checking its length.
 */
#include "companion/shapes/shape_table.h"

#include "companion/error.h"
#include "companion/shapes/shapes.h"

namespace companion {

const std::vector<ShapeKind>& shape_kinds() {
  using D = const std::vector<double>&;
  // Built on the first call and never changed, so references to rows stay valid. The lambdas
  // capture nothing, which lets them convert to the plain function pointer in ShapeKind. A row
  // whose optional is 1 still reads R, so d must hold a 0 for it when left out.
  static const std::vector<ShapeKind> table = {
      {"rect",
       "rectangle B x H (B along Y, H along Z)",
       {"B", "H"},
       0,
       [](D d) { return rectangle(d[0], d[1]); }},
      {"circle", "solid circle of diameter D", {"D"}, 0, [](D d) { return circle(d[0]); }},
      {"ellipse",
       "ellipse of semi-axes A (along Y) and B (along Z)",
       {"A", "B"},
       0,
       [](D d) { return ellipse(d[0], d[1]); }},
      {"triangle",
       "equilateral triangle of side S",
       {"S"},
       0,
       [](D d) { return equilateral_triangle(d[0]); }},
      {"I",
       "I-section: height H, flange width B, web TW, flanges TF, root radius R",
       {"H", "B", "TW", "TF", "R"},
       1,
       [](D d) { return i_section(d[0], d[1], d[2], d[3], d[4]); }},
      {"channel",
       "channel: height H, flange width B, web TW, flanges TF, root radius R",
       {"H", "B", "TW", "TF", "R"},
       1,
       [](D d) { return channel(d[0], d[1], d[2], d[3], d[4]); }},
      {"tee",
       "tee: height H, flange width B, stem TW, flange TF, root radius R",
       {"H", "B", "TW", "TF", "R"},
       1,
       [](D d) { return tee(d[0], d[1], d[2], d[3], d[4]); }},
      {"angle",
       "angle: legs H and B, thickness T, root radius R",
       {"H", "B", "T", "R"},
       1,
       [](D d) { return angle(d[0], d[1], d[2], d[3]); }},
      {"zed",
       "zed: height H, flange width B, thickness T",
       {"H", "B", "T"},
       0,
       [](D d) { return zed(d[0], d[1], d[2]); }},
  };
  return table;
}

const ShapeKind& shape_named(const std::string& name, const std::string& others) {
  std::string names;
  for (const ShapeKind& kind : shape_kinds()) {
    // Compares text exactly, case included: "i" does not find "I".
    if (kind.name == name) return kind;
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  }
  if (!others.empty()) names += ", " + others;
  throw Refusal("unknown shape '" + name + "' (shapes: " + names + ")");
}

}  // namespace companion
