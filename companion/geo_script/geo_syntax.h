// The second stage of reading a geometry script: its tokens parsed into
// statements of the few kinds a section needs, and nothing else. A word that
// starts no accepted statement, or a statement of another form, is refused
// with its line. What the accepted forms are is the whole contract:
//
//   name = expression;        name[] = list;        name[index] = expression;
//   name += ...; -= *= /=     name++;  name--;
//   Point(tag) = {x, y, z [, size]};   Line | Curve | Circle | Ellipse |
//   Spline | BSpline (tag) = {...};    Curve Loop | Line Loop (tag) = {...};
//   Plane Surface(tag) = {...};        Physical Point | Line | Curve |
//   Surface ("name" [, tag] | tag) = | += | -= {...};
//   Characteristic Length {...} = size;   MeshSize {...} = size;
//   For (a : b [: step]) ... EndFor       For i In {a : b [: step]} ... EndFor
//
// Expressions: numbers, Pi, the new-tag words (newp, newl, newc, newll,
// newcl, news, newreg), variables, list elements name[i], list sizes
// #name[], + - * / % ^, comparisons, && || !, a ? b : c, and the functions
// Sqrt Sin Cos Tan Asin Acos Atan Atan2 Sinh Cosh Tanh Exp Log Log10 Fabs Abs
// Floor Ceil Round Fmod Modulo Hypot Min Max. Lists: {items} with ranges
// a:b[:step], whole lists name[] and -name[].
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "companion/geo_script/geo_tokens.h"

namespace companion {

struct GeoExpr;
using GeoExprPtr = std::unique_ptr<GeoExpr>;

struct GeoExpr {
  enum class Kind { number, new_tag, variable, element, list_size, unary, binary, choice, function };
  Kind kind = Kind::number;
  double value = 0.0;  // number
  std::string name;    // variable, element, list size, function; the sign of unary and binary
  std::vector<GeoExprPtr> args;
  int line = 1;
  int height = 1;  // levels of the tree from here down: 1 for a leaf
};

struct GeoListItem {
  enum class Kind { value, range, whole_list };
  Kind kind = Kind::value;
  GeoExprPtr from, to, step;  // value: from; range: from, to, optional step
  std::string name;           // whole list
  bool negated = false;       // -name[]
};

// A list in braces (nested braces flatten) or a whole list, possibly negated.
struct GeoList {
  std::vector<GeoListItem> items;
  bool negated = false;
};

struct GeoStatement {
  enum class Kind { assign, assign_element, assign_list, step, entity, physical, mesh_size, loop };
  Kind kind = Kind::assign;
  int line = 1;
  std::string name;        // variable, loop variable, or the entity ("Point", "Curve Loop", ...)
  std::string op;          // "=", "+=", ..., "++", "--"
  GeoExprPtr index;        // element index; entity tag; physical tag; loop step
  GeoExprPtr value;        // assigned expression; mesh size
  GeoExprPtr from, to;     // loop bounds
  GeoList list;            // assigned list; entity definition; the entities given a size
  std::string group_name;  // physical group named by a text
  std::vector<GeoStatement> body;
  // The tokens of the statement, for the text gmsh is given: [first, last).
  // A loop keeps its header here, its body in `body` and its EndFor at `closing`.
  std::size_t first = 0, last = 0, closing = 0;
};

std::vector<GeoStatement> parse_geo_script(const std::vector<GeoToken>& tokens, const std::string& name);

// The message of every word a script may not use.
std::string not_allowed(const std::string& word);

}  // namespace companion
