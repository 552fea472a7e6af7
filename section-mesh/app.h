// The program's stages run in order for one command line: shape, geometry,
// mesh, deck, check, file, summary. main only parses the command line; the
// shapes are the library's table (companion/shapes/shape_table.h),
// registered here once for the command line and the dispatch.
#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
}

#include "section-mesh/gmsh_mesher.h"

namespace section_mesh {

struct Options {
  std::string command;                                    // a shape of the table, polygon, geo, msh, check
  std::map<std::string, std::vector<double>> dimensions;  // by shape, mm, in the table's order
  std::string input;                                      // polygon, geo, msh or check file
  std::string output;                                     // empty: VORLP1.DAT
  int triangles = 0;
  double time_limit = kDefaultTimeLimit;  // seconds for all of gmsh's work
  bool grade = false;
  bool report_only = false;
  bool renumber = false;
};

// A subcommand for every shape of the table, for the file inputs and for
// check; a word that is no command is refused as an unknown shape.
void setup(CLI::App& app, Options& options);

// Exit status: 0 when the deck was written (or checked clean), 1 for a deck
// that is not clean. A refusal (Refusal) writes and changes no file.
int run(const Options& options, std::ostream& out);

}  // namespace section_mesh
