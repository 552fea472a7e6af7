// The program's stages for one command line: input, analysis, outputs
// (JSON, CSV, VTU, picture, all or none), summary. main only parses the
// command line; the shapes are the library's table, registered once for the
// command line and the dispatch.
#pragma once
#include <iosfwd>

#include "section-props/options.h"

namespace CLI {
class App;
}

namespace section_props {

// A subcommand for every shape of the table and for the file inputs.
void setup(CLI::App& app, Options& options);

// Exit status 0; a refusal (Refusal) writes no file.
int run(const Options& options, std::ostream& out);

}  // namespace section_props
