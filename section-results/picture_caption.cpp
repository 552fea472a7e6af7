// The caption of the stress picture: what it shows of which section, under
// which loading and modulus, in which units, and every warning and note.
#include <cmath>

#include "companion/section_engine/sharp_corner_words.h"
#include "section-results/picture_parts.h"

namespace section_results {
namespace {

// The quantity that the loading prescribes comes first and the other stands in brackets with G.
// The run_twist case leaves the switch for the last return, so each kind yields a text.
std::string loading_text(const SectionResults& r) {
  const std::string torque = "T = " + figure_text(r.torque_Nm, 5) + " N·m";
  const std::string twist = "θ = " + figure_text(r.twist_deg_per_m, 4) + " °/m";
  const std::string G = "G = " + figure_text(r.shear_modulus_MPa, 5) + " MPa";
  switch (r.loading.kind) {
    case Loading::Kind::torque: return "under the torque " + torque + " (twist " + twist + " at " + G + ")";
    case Loading::Kind::twist: return "at the twist " + twist + " (torque " + torque + " at " + G + ")";
    case Loading::Kind::run_twist: break;
  }
  return "at the run's twist " + twist + " (torque " + torque + " at " + G + ")";
}

std::string figures_text(const SectionResults& r) {
  // The results are in metres: 1e12 turns m⁴ into mm⁴ and 1e9 turns m³ into mm³, so J = 2.5e-8 m⁴
  // reads 25000.
  return "J = " + figure_text(r.torsion_constant_m4 * 1e12, 5) + " mm⁴;  τmax = " +
         figure_text(r.max_shear_recovered.tau_MPa) + " MPa, recovered from the stress function (the report's " +
         "largest nodal mean: " + figure_text(r.max_shear.tau_MPa) + " MPa);  W = T / τmax = " +
         figure_text(r.section_modulus_recovered_m3 * 1e9, 5) + " mm³ from the recovered τmax.";
}

std::string key_text(const SectionResults& r, const PictureOptions& o) {
  std::string colour = "Colour: τ in MPa from 0";
  // The same rounding as in place_colour_bar, so that the text names the step the bar shows: 37
  // MPa in 5 bands gives 7.4, rounded up to 10. A zero stress gives step 0 and no mention of
  // bands.
  const double step = o.bands > 0 ? round_step(std::max(r.max_shear_recovered.tau_MPa, 0.0) / o.bands) : 0;
  if (step > 0) colour += " in bands of " + figure_text(step) + " MPa";
  return colour + ";  lines: stress function Φ in N/m, their values on them;  arrows: direction of the " +
         "shear stress, length in proportion to τ;  axes: y and z in mm.";
}

// The sharp-corner words on one line, as a warning.
std::string corner_warning(const SectionResults& r) {
  std::string text;
  for (const std::string& line : companion::section_engine::sharp_corner_lines(r.sharp_corner, r.fillet_advice_mm))
    text += (text.empty() ? "" : " ") + line;
  const std::string shout = "WARNING: ";
  // With start 0, rfind matches the prefix only at the very beginning; it is cut because the
  // sentence below brings its own "Warning".
  if (text.rfind(shout, 0) == 0) text = text.substr(shout.size());
  return "Warning: the largest stress is " + text;
}

}  // namespace

std::vector<companion::CaptionLine> caption_lines(const SectionResults& r, const PictureOptions& o,
                                                  const std::vector<std::string>& notes) {
  std::vector<companion::CaptionLine> lines;
  // This line must stay first: layout_picture takes the picture's title from it.
  lines.push_back({"Resultant shear stress τ of " + o.name + " " + loading_text(r), true});
  lines.push_back({figures_text(r)});
  lines.push_back({key_text(r, o)});
  if (!r.sharp_corner.empty()) lines.push_back({corner_warning(r), false, true});
  for (const std::string& note : notes) lines.push_back({"Note: " + note});
  return lines;
}

}  // namespace section_results
