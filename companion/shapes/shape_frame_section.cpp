/*
 * Turns a shape written as text into its frame section. The text is parsed into a table row, its
 * numbers and a canonical spelling, and that spelling is the key under which results are kept. On
 * a miss the row's builder makes the geometry, the engine analyses it, and frame_section reduces
 * the result to principal axes. Bad text and the engine errors caught here leave as a Refusal.
 */
#include "companion/shapes/shape_frame_section.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "companion/error.h"
#include "companion/number_text.h"
#include "companion/section_engine/isolated_call.h"
#include "companion/section_engine/section_analysis.h"
#include "companion/section_engine/sparse_solver.h"
#include "companion/shapes/engine_section.h"

namespace companion {
namespace {

namespace engine = section_engine;

// Optional dimensions come last and stand in brackets: A, B and C with one optional give "A B
// [C]".
std::string dimension_list(const ShapeKind& kind) {
  std::string list;
  const int required = static_cast<int>(kind.dimensions.size()) - kind.optional;
  for (std::size_t k = 0; k < kind.dimensions.size(); ++k) {
    const bool optional = static_cast<int>(k) >= required;
    list += (k ? " " : "") + std::string(optional ? "[" : "") + kind.dimensions[k] + (optional ? "]" : "");
  }
  return list;
}

std::string count_text(const ShapeKind& kind) {
  const std::size_t most = kind.dimensions.size(), least = most - static_cast<std::size_t>(kind.optional);
  return least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
}

double dimension_of(const std::string& word, const ShapeKind& kind) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12mm" is caught by stop != end. It
  // also reads "inf" and "nan", hence isfinite; a NaN let through would pass for a left-out
  // dimension.
  if (error != std::errc() || stop != end || !std::isfinite(value))
    throw Refusal(std::string(kind.name) + ": \"" + word + "\" is not a number (" + kind.name + " " +
                  dimension_list(kind) + ", mm)");
  return value;
}

ShapeFrameSection computed(const ShapeText& shape) {
  // Outside the try, so a builder's Refusal passes on with its own wording; engine errors below
  // gain the canonical text in front.
  const SectionGeometry geometry = shape.kind->build(shape.dimensions);
  try {
    const engine::SectionAnalysis a = engine::analyse_section(engine_section(geometry));
    return {geometry.description, frame_section(a.geometry, a.solution.J, a.estimated.J)};
  } catch (const engine::GeometryError& e) {
    throw Refusal(shape.canonical + ": " + e.what());
  } catch (const engine::MeshError& e) {
    throw Refusal(shape.canonical + ": " + e.what());
  } catch (const engine::SolverError& e) {
    throw Refusal(shape.canonical + ": " + e.what());
  } catch (const engine::TimeLimitError& e) {
    throw Refusal(shape.canonical + ": " + e.what());
  } catch (const engine::IsolatedWorkError& e) {
    throw Refusal(shape.canonical + ": the mesher failed: " + e.what());
  }
}

}  // namespace

ShapeText parse_shape_text(const std::string& text) {
  std::istringstream words(text);
  std::string name, word;
  words >> name;
  ShapeText shape;
  shape.kind = &shape_named(name);
  shape.canonical = name;
  while (words >> word) {
    shape.dimensions.push_back(dimension_of(word, *shape.kind));
    // Written from the parsed value, not the word, so "200" and "200.0" give the same key.
    shape.canonical += " " + number_text(shape.dimensions.back(), exact());
  }
  // The optional count is added to `given` because the sizes are unsigned and a subtraction could
  // wrap. With five dimensions and one optional, 4 and 5 pass, 3 and 6 are refused.
  const std::size_t given = shape.dimensions.size(), most = shape.kind->dimensions.size();
  if (given + static_cast<std::size_t>(shape.kind->optional) < most || given > most)
    throw Refusal(name + " takes " + count_text(*shape.kind) + " dimensions (" + name + " " +
                  dimension_list(*shape.kind) + ", mm), not " + std::to_string(given));
  // The builder receives a full-length list; the canonical text, finished above, holds just the
  // numbers given.
  shape.dimensions.resize(most, std::numeric_limits<double>::quiet_NaN());
  return shape;
}

const ShapeFrameSection& ShapeSections::of(const std::string& text) {
  const ShapeText shape = parse_shape_text(text);
  auto found = computed_.find(shape.canonical);
  // If computed throws, nothing is stored and the next request tries again. Later insertions leave
  // returned references valid, as std::map does not move its elements.
  if (found == computed_.end()) found = computed_.emplace(shape.canonical, computed(shape)).first;
  return found->second;
}

}  // namespace companion
