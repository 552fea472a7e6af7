// Geometry scripts in gmsh's language, read only as far as they describe a
// section: an allow-list of geometry statements (see geo_syntax.h), checked
// before gmsh sees the script, in three stages: tokens, statements, a dry run
// of their numbers (geo_run.h). gmsh is then given the checked statements
// one to a line, never the user's file: it reads exactly what was checked,
// and no other file that gmsh would read beside the script comes into play.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "companion/geo_script/geo_run.h"
#include "companion/geo_script/geo_tokens.h"

namespace companion {

struct CheckedGeoScript {
  std::string text;               // the statements, one to a line (a loop's header and EndFor on lines of their own)
  std::vector<int> source_lines;  // source_lines[i]: the script's line of line i + 1 of text
};

// Throws GeoScriptError naming the script and the line.
CheckedGeoScript check_geo_script(std::string_view script, const std::string& name,
                                  const GeoScriptLimits& limits = {});

// The script in a file: one larger than limits.bytes is refused unread.
CheckedGeoScript check_geo_script_file(const std::string& path, const GeoScriptLimits& limits = {});

// A message of gmsh about the checked text read from text_path ("'PATH',
// line 3: Unknown point 5") told about the user's script ("NAME line 2:
// Unknown point 5").
std::string about_script(const std::string& gmsh_message, const std::string& text_path,
                         const CheckedGeoScript& script, const std::string& name);

}  // namespace companion
