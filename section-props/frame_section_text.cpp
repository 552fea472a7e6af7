/*
 * Checks the frame options as a pair, then writes the table with its comment lines. Both options
 * may be empty; otherwise the name must be a bare key and the unit one that companion::length_unit
 * accepts. frame_section_text repeats none of these checks, so check_frame_section_options has to
 * run before it. The section is converted to the unit once, and the comment lines and the table
 * both come from that converted value.
 */
#include "section-props/frame_section_text.h"

#include <algorithm>
#include <cstdio>

#include "companion/error.h"
#include "companion/number_text.h"
#include "companion/shapes/frame_section.h"

namespace section_props {
namespace {

using companion::Refusal;

// Compares ASCII ranges, so the locale has no say and a letter such as é is refused.
bool bare_key(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Twelve digits: the deck's single precision and the engine's tolerance
// need far fewer, and the last digits of the doubles are rounding.
std::string digits(double v) { return companion::number_text(v, companion::significant(12)); }

std::string comment_lines(const SectionProperties& p, const companion::FrameSection& s,
                          const std::string& unit) {
  char error[64];
  // Two significant digits are enough for an error: 0.00012 is written 1.2e-04.
  std::snprintf(error, sizeof error, "%.1e", s.error_Jt);
  std::string lines =
      "# " + p.name + ": A, Jt, Iy, Iz in " + unit + " (Jt's estimated relative error " + error + ")\n";
  // An exact comparison: a turn of any size but zero gets the line.
  if (s.turn_degrees != 0.0)
    lines += "# principal axes: y' turned " + digits(s.turn_degrees) +
             "° from the section's y; give its members roll = " + digits(s.turn_degrees) +
             " (added to their own)\n";
  return lines;
}

}  // namespace

void check_frame_section_options(const Options& o) {
  if (o.frame_section.empty() && o.frame_units.empty()) return;
  if (o.frame_section.empty())
    throw Refusal("--units " + o.frame_units + ": it belongs with --frame-section NAME");
  if (o.frame_units.empty())
    throw Refusal("--frame-section " + o.frame_section +
                  ": give --units mm, cm or m, the model's length unit");
  if (!bare_key(o.frame_section))
    throw Refusal("--frame-section " + o.frame_section +
                  ": a section name of letters, digits, '_' and '-' (a bare key of the model file)");
  // The lookup is made only for its refusal, which is thrown again with the option's name in
  // front.
  try {
    companion::length_unit(o.frame_units);
  } catch (const Refusal& e) {
    throw Refusal(std::string("--units: ") + e.what());
  }
}

std::string frame_section_text(const Options& o, const SectionProperties& p) {
  const companion::LengthUnit unit = companion::length_unit(o.frame_units);
  const companion::FrameSection s =
      companion::in_unit(companion::frame_section(p.geometry, p.J, p.error_J), unit);
  return comment_lines(p, s, unit.name) + "[sections." + o.frame_section + "]\n" + "A = " + digits(s.A) +
         "\n" + "Jt = " + digits(s.Jt) + "\n" + "Iy = " + digits(s.Iy) + "\n" + "Iz = " + digits(s.Iz) + "\n";
}

}  // namespace section_props
