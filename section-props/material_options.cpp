/*
 * Turns the words of the material options into checked materials and matches names against them.
 * read_materials runs first, since check_region_materials needs its result to look up the regions'
 * names. Each failure is thrown as a Refusal that quotes the option or the file line at fault.
 */
#include "section-props/material_options.h"

#include <charconv>
#include <cmath>

#include "companion/error.h"

namespace section_props {
namespace {

using companion::Refusal;
using companion::section_engine::Material;

// The number must take up the whole word.
double number_of(const std::string& where, const char* what, const std::string& word) {
  double v = 0.0;
  const char* end = word.data() + word.size();
  const auto r = std::from_chars(word.data(), end, v);
  // from_chars stops at the first character it cannot use, so "2.1e5x" fails on r.ptr. It does
  // accept "inf" and "nan", hence the isfinite test.
  if (word.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
    throw Refusal(where + what + " \"" + word + "\" is not a number");
  return v;
}

std::string names_of(const std::vector<Material>& materials) {
  std::string s;
  for (const Material& m : materials) s += (s.empty() ? "" : ", ") + m.name;
  return s;
}

}  // namespace

std::vector<Material> read_materials(const std::vector<std::string>& words, const std::string& reference) {
  std::vector<Material> out;
  // The index is that of the first word of the incomplete group: with 7 words, 7 - 7 % 3 = 6, the
  // seventh word.
  if (words.size() % 3 != 0)
    throw Refusal("--material " + words[words.size() - words.size() % 3] +
                  ": expected three words, NAME E NU (E in MPa), for each material");
  for (std::size_t k = 0; k + 2 < words.size(); k += 3) {
    const std::string where = "--material " + words[k] + " " + words[k + 1] + " " + words[k + 2] + ": ";
    Material m{words[k], number_of(where, "E", words[k + 1]), number_of(where, "NU", words[k + 2])};
    if (!(m.E > 0)) throw Refusal(where + "E must be a positive modulus in MPa");
    if (!(m.nu > -1 && m.nu < 0.5)) throw Refusal(where + "NU must lie between -1 and 0.5");
    // Names must be unique, because regions and the reference find their material by name alone.
    for (const Material& before : out)
      if (before.name == m.name) throw Refusal(where + "the material \"" + m.name + "\" is defined twice");
    out.push_back(m);
  }
  // An empty reference passes with any list, even an empty one.
  if (!reference.empty()) {
    bool defined = false;
    for (const Material& m : out) defined = defined || m.name == reference;
    if (!defined)
      throw Refusal("--reference " + reference + ": no such material" +
                    (out.empty() ? std::string(" (define it with --material NAME E NU)")
                                 : " (the materials are " + names_of(out) + ")"));
  }
  return out;
}

void check_region_materials(const PolygonSection& polygon, const std::vector<Material>& materials) {
  const auto& regions = polygon.section.regions;
  for (std::size_t r = 0; r < regions.size(); ++r) {
    const std::string& name = regions[r].material;
    // A region without a name passes even when no materials are defined.
    if (name.empty()) continue;
    bool defined = false;
    for (const Material& m : materials) defined = defined || m.name == name;
    if (defined) continue;
    // region_lines runs parallel to regions, so both take the index r; the message counts regions
    // from 1.
    const std::string where = polygon.name + " line " + std::to_string(polygon.region_lines[r]) + ": ";
    throw Refusal(where + "region " + std::to_string(r + 1) + " is made of \"" + name + "\", which is not defined" +
                  (materials.empty() ? std::string(" (define it with --material NAME E NU)")
                                     : " (the materials are " + names_of(materials) + ")"));
  }
}

}  // namespace section_props
