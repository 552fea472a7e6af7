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

// Refuses (Refusal, with the line): an unknown key; numbers missing or not
// positive; `shape` together with a number; `shape` without `units`;
// `units` not mm, cm or m, or other than the model's own length unit when
// the model gives one; a shape the table does not know, a wrong count of
// dimensions, dimensions the shape refuses, a section the engine cannot
// solve.
Section read_section(const TomlValues& values, const std::string& name, const toml::table& table,
                     const Units& model_units, companion::ShapeSections& shapes);

}  // namespace frame_model
