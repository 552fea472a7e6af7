// A frame section given by a shape as a frame model writes it, the row's
// name and its dimensions in mm as section-props takes them
// ("I 200 200 9 15 18"), computed by the section engine (every property
// converged to the engine's default tolerance) and kept: the same shape,
// however often it is asked for, is computed once.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "companion/shapes/frame_section.h"
#include "companion/shapes/shape_table.h"

namespace companion {

struct ShapeText {
  const ShapeKind* kind = nullptr;
  std::vector<double> dimensions;  // mm; the left-out optional ones NaN
  std::string canonical;           // "I 200 200 9 15 18": the row's name and the numbers' shortest text
};

// Refused (Refusal) with the table's names for an unknown shape, with the
// row's dimensions for a wrong count of numbers or a word that is not a
// finite number.
ShapeText parse_shape_text(const std::string& text);

struct ShapeFrameSection {
  std::string description;  // the shape's own ("I 200 x 200, web 9, ...")
  FrameSection section;     // mm
};

class ShapeSections {
 public:
  // Refused (Refusal) as parse_shape_text, and for dimensions the shape's
  // builder refuses or a section the engine cannot solve, with its message.
  const ShapeFrameSection& of(const std::string& text);

 private:
  std::map<std::string, ShapeFrameSection> computed_;  // by ShapeText::canonical
};

}  // namespace companion
