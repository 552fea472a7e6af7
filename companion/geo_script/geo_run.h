// The third stage of reading a geometry script: its statements run on their
// numbers alone, without making any geometry, to prove it harmless in size
// before gmsh runs it: every variable is set before it is read, every For
// loop runs a fixed number of times, and the loops, lists and entities stay
// within bounds.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "companion/geo_script/geo_syntax.h"

namespace companion {

struct GeoScriptLimits {
  std::size_t bytes = std::size_t{1} << 20;  // the script's file
  long loop_iterations = 10000;              // all For loops together, nested ones counted each time
  long steps = 1000000;                      // values computed and list values made, loops repeated
  long list_values = 10000;                  // in one list
  long all_list_values = 100000;             // in all variables together
  long entities = 10000;                     // points, curves, curve loops and surfaces defined
};

// Throws GeoScriptError naming the line: a variable read before it is set, a
// loop whose bounds are not fixed numbers (they may not depend on the tags
// newp, newl, ... that gmsh hands out) or whose step is 0, an element index
// that is not a fixed number, or a limit passed.
void run_geo_script(const std::vector<GeoStatement>& script, const std::string& name,
                    const GeoScriptLimits& limits);

}  // namespace companion
