// The sections given by a kind and dimensions, as one table {name,
// dimensions, builder}: the command lines register a subcommand per row and
// dispatch by the same row. A new shape is a builder in shapes.h and a row
// here.
#pragma once
#include <string>
#include <vector>

#include "companion/shapes/outline.h"

namespace companion {

struct ShapeKind {
  const char* name;                     // "rect", as typed
  const char* help;                     // "rectangle B x H (B along Y, H along Z)"
  std::vector<const char*> dimensions;  // "B", "H": lengths in mm, in this order
  // Trailing dimensions that may be left out: they come to `build` as NaN,
  // and the row puts in its default (the help says which).
  int optional = 0;
  SectionGeometry (*build)(const std::vector<double>& dimensions);
};

// A dimension that may be left out: its value, or the default when it was.
double given_or(double dimension, double fallback);

// Every row, in the order the help lists them.
const std::vector<ShapeKind>& shape_kinds();

// The row of that name. Refused (Refusal) otherwise, with every name the
// table knows and, after them, `others` (a program's further inputs):
// "unknown shape 'rhs' (shapes: rect, circle, ..., polygon)".
const ShapeKind& shape_named(const std::string& name, const std::string& others = "");

}  // namespace companion
