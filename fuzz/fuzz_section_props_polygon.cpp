// section-props' polygon file on arbitrary bytes, read and checked as a
// section (no meshing): a refusal is a normal outcome; a section that reads
// must give every loop's point a line of the file, and a refusal of its
// check must come back said at the file's lines. Anything else that escapes,
// or a sanitizer report, is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "companion/error.h"
#include "companion/section_engine/section_check.h"
#include "section-props/polygon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  namespace engine = companion::section_engine;
  try {
    const section_props::PolygonSection p = section_props::read_polygon_text(bytes, "fuzz.txt");
    const int last = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (const engine::LoopId id : engine::all_loops(p.section)) {
      const auto it = p.lines.find({id.region, id.hole});
      if (it == p.lines.end() || it->second.size() != engine::loop_of(p.section, id).edges.size()) std::abort();
      for (int line : it->second)
        if (line < 1 || line > last) std::abort();
    }
    try {
      engine::check_section(p.section);
    } catch (const engine::GeometryError& e) {
      if (section_props::at_file_lines(p, e).rfind("fuzz.txt", 0) != 0) std::abort();
    }
  } catch (const companion::Refusal&) {
  }
  return 0;
}
