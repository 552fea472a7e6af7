/*
 * Joins the options' text and the SHA-256 of each input file, in the order of in.files, and
 * digests the two into one identity.
 */
#include "section-props/run_identity.h"

#include <cstdio>

#include "companion/identity.h"
#include "companion/io/whole_file.h"

namespace section_props {
namespace {

// Every digit of a number the user gave.
std::string digits(double v) {
  // 17 significant digits tell any two different doubles apart: 0.1 is written
  // 0.10000000000000001. The longest such text has 24 characters, so 32 are enough.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string options_key(const Options& o) {
  std::string key = "command " + o.command;
  if (const auto it = o.dimensions.find(o.command); it != o.dimensions.end())
    for (double d : it->second) key += " " + digits(d);
  key += "\nnu " + digits(o.nu) + "\ntol " + digits(o.tol) + "\np1 " + (o.p1 ? "yes" : "no");
  // "-" keeps a run without a torque distinct from one given a torque of any value.
  key += "\ntorque " + (o.torque ? digits(*o.torque) : std::string("-")) + "\nfield " + o.field;
  key += "\nactions " + o.actions + "\nmaterials";
  for (const std::string& w : o.material_words) key += " " + w;
  return key + "\nreference " + o.reference + "\n";
}

}  // namespace

std::string run_identity(const Options& o, const SectionInput& in) {
  std::string files;
  for (const auto& path : in.files) files += companion::sha256_hex(companion::read_whole_file(path)) + "\n";
  return companion::content_identity({options_key(o), files});
}

}  // namespace section_props
