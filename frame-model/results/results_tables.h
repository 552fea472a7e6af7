// The results as tables of rows: one description that the text, CSV and
// JSON writers all print, so that the three say the same thing.
#pragma once
#include <string>
#include <vector>

#include "companion/number_text.h"
#include "frame-model/results/frame_results.h"

namespace frame_model {

struct Column {
  std::string name;  // "ux", "N"
  std::string unit;  // "cm", "kg·cm", "rad", or "" when the model names none
};

struct Row {
  std::vector<std::string> keys;  // joint, or member and end and joint
  std::vector<double> values;
  std::vector<bool> shown;         // false: a free component of a reaction
  std::vector<std::string> notes;  // text after the values (which load set governs)
};

struct Table {
  std::string name;  // "joints", "reactions", "members"
  std::string title;
  std::string note;  // the sign convention, when the title cannot hold it
  std::vector<std::string> key_names;
  std::vector<Column> columns;
  std::vector<Row> rows;
  companion::Digits digits;  // that its values carry: the report's, or of the report's values summed
  std::vector<std::string> note_names;  // headings of the notes after the values
};

Table joint_table(const ResultMap& map, const FrameResults& r);
Table reaction_table(const ResultMap& map, const FrameResults& r);
Table member_table(const ResultMap& map, const FrameResults& r);

// The digits of the equilibrium's sums (those of the end forces summed) and
// of its relative measure (a ratio shown to two digits).
inline companion::Digits equilibrium_digits() { return end_force_digits(); }
inline constexpr companion::Digits RELATIVE_DIGITS = companion::significant(2);

// "kg·cm" from the model's units ("" when either is missing).
std::string moment_unit(const ResultMap& map);

inline constexpr const char* MEMBER_SIGN_CONVENTION =
    "the forces and moments that the joints apply to the member, positive along the positive member axes:\n"
    "a member in tension has N < 0 at its start and N > 0 at its end; fixed-end forces of member loads "
    "included";

}  // namespace frame_model
