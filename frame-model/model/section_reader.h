// A [sections.NAME] table of a model file: the numbers A, Jt, Iy, Iz typed
// in, or a shape of section-props' table with its dimensions in mm and the
// model's length unit they convert to:
//   [sections.HEB200]
//   shape = "I 200 200 9 15 18"
//   units = "cm"
// computed by the section engine (companion/shapes/shape_frame_section.h),
// each shape once however many sections name it, about its principal axes.
#pragma once
#include <string>

#include "companion/shapes/shape_frame_section.h"
#include "frame-model/model/toml_values.h"

namespace frame_model {

// What the sections of one model share: its length unit, the shapes
// computed so far, and the unit the first section given by shape named.
struct SectionContext {
  const Units& model_units;
  companion::ShapeSections shapes;
  std::string first_units, first_name;  // empty until a section given by shape
};

// Refuses (Refusal, with the line): an unknown key; numbers missing or not
// positive; `shape` together with a number; `shape` without `units`, or
// `units` without `shape`; `units` not mm, cm or m, or other than the
// model's own length unit when the model gives one, or than an earlier
// section's when it does not; a shape the table does not know, a wrong
// count of dimensions, dimensions the shape refuses, a section the engine
// cannot solve.
Section read_section(const TomlValues& values, const std::string& name, const toml::table& table,
                     SectionContext& context);

}  // namespace frame_model
