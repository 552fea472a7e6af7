// The program's stages run in order for one command line: shape, geometry,
// mesh, deck, check, file, summary. main() only parses the command line.
#pragma once
#include <array>
#include <iosfwd>
#include <map>
#include <string>

#include "section-mesh/gmsh_mesher.h"

namespace section_mesh {

struct Request {
  std::string shape;                                     // rect, circle, ..., polygon, geo, msh, check
  std::map<std::string, std::array<double, 5>> numbers;  // dimensions by shape, mm
  std::string input;                                     // polygon, geo, msh or check file
  std::string output;                                    // empty: VORLP1.DAT
  int triangles = 0;
  double time_limit = kDefaultTimeLimit;  // seconds for all of gmsh's work
  bool grade = false;
  bool report_only = false;
  bool renumber = false;
};

// Exit status: 0 when the deck was written (or checked clean), 1 otherwise,
// with the reason on err and no file written or changed.
int run(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace section_mesh
