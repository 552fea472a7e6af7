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
  int optional = 0;                     // trailing dimensions that may be left out (0)
  SectionGeometry (*build)(const std::vector<double>& dimensions);
};

// Every row, in the order the help lists them.
const std::vector<ShapeKind>& shape_kinds();

// The row of that name. Refused (Refusal) otherwise, with every name the
// table knows and, after them, `others` (a program's further inputs):
// "unknown shape 'rhs' (shapes: rect, circle, ..., polygon)".
const ShapeKind& shape_named(const std::string& name, const std::string& others = "");

}  // namespace companion
