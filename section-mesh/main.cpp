// section-mesh: writes a torsion deck (VORLP1.DAT) for a section described by
// its shape, meshed by gmsh, numbered for a narrow band and adapted to the
// solution; `section-mesh check DECK` checks any deck.
#include <CLI/CLI.hpp>

#include <iostream>

#include "companion/program.h"
#include "section-mesh/app.h"

int main(int argc, char** argv) {
  section_mesh::Options options;
  CLI::App app{"Writes a torsion deck (VORLP1.DAT) for a section given by its shape, or checks a deck.",
               "section-mesh"};
  section_mesh::setup(app, options);
  return companion::run_program("section-mesh", app, argc, argv,
                                [&] { return section_mesh::run(options, std::cout); });
}
