// The geometry-script allow-list on arbitrary bytes. A refusal is a normal
// outcome; a script that is accepted must give a text that is accepted again
// as the very same text, with one source line for each of its lines, each
// within the script. Anything else that escapes, or a sanitizer report, is a
// finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "companion/geo_script/geo_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  companion::CheckedGeoScript checked;
  try {
    checked = companion::check_geo_script(script, "fuzz.geo");
  } catch (const companion::GeoScriptError&) {
    return 0;
  }
  const auto lines = static_cast<std::size_t>(std::count(checked.text.begin(), checked.text.end(), '\n'));
  if (lines != checked.source_lines.size()) std::abort();
  const int last = 1 + static_cast<int>(std::count(script.begin(), script.end(), '\n'));
  for (int line : checked.source_lines)
    if (line < 1 || line > last) std::abort();
  // One space between tokens can make the text longer than the script.
  companion::GeoScriptLimits limits;
  limits.bytes = checked.text.size();
  const companion::CheckedGeoScript again = companion::check_geo_script(checked.text, "again.geo", limits);
  if (again.text != checked.text) std::abort();
  return 0;
}
