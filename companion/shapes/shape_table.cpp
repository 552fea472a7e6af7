#include "companion/shapes/shape_table.h"

#include <cmath>

#include "companion/error.h"
#include "companion/shapes/hollow_shapes.h"
#include "companion/shapes/shapes.h"

namespace companion {

double given_or(double dimension, double fallback) { return std::isnan(dimension) ? fallback : dimension; }

const std::vector<ShapeKind>& shape_kinds() {
  using D = const std::vector<double>&;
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
       [](D d) { return i_section(d[0], d[1], d[2], d[3], given_or(d[4], 0)); }},
      {"channel",
       "channel: height H, flange width B, web TW, flanges TF, root radius R",
       {"H", "B", "TW", "TF", "R"},
       1,
       [](D d) { return channel(d[0], d[1], d[2], d[3], given_or(d[4], 0)); }},
      {"tee",
       "tee: height H, flange width B, stem TW, flange TF, root radius R",
       {"H", "B", "TW", "TF", "R"},
       1,
       [](D d) { return tee(d[0], d[1], d[2], d[3], given_or(d[4], 0)); }},
      {"angle",
       "angle: legs H and B, thickness T, root radius R",
       {"H", "B", "T", "R"},
       1,
       [](D d) { return angle(d[0], d[1], d[2], given_or(d[3], 0)); }},
      {"zed",
       "zed: height H, flange width B, thickness T",
       {"H", "B", "T"},
       0,
       [](D d) { return zed(d[0], d[1], d[2]); }},
      {"chs",
       "circular hollow section: outer diameter D, wall T",
       {"D", "T"},
       0,
       [](D d) { return circular_hollow(d[0], d[1]); }},
      {"rhs",
       "rectangular hollow section: height H, width B, wall T, outer and inner corner radii RO and RI "
       "(default 2 T and T)",
       {"H", "B", "T", "RO", "RI"},
       2,
       [](D d) { return rectangular_hollow(d[0], d[1], d[2], given_or(d[3], 2 * d[2]), given_or(d[4], d[2])); }},
      {"box",
       "welded box: height H, width B, webs TW, flanges TF, sharp corners",
       {"H", "B", "TW", "TF"},
       0,
       [](D d) { return welded_box(d[0], d[1], d[2], d[3]); }},
  };
  return table;
}

const ShapeKind& shape_named(const std::string& name, const std::string& others) {
  std::string names;
  for (const ShapeKind& kind : shape_kinds()) {
    if (kind.name == name) return kind;
    names += (names.empty() ? "" : ", ") + std::string(kind.name);
  }
  if (!others.empty()) names += ", " + others;
  throw Refusal("unknown shape '" + name + "' (shapes: " + names + ")");
}

}  // namespace companion
