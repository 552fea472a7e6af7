// section-props: every property of a cross-section (area to plastic moduli,
// torsion and warping constants, shear centre and shear areas, the largest
// shear stress of a torque), converged to a tolerance on six-node meshes.
#include <CLI/CLI.hpp>

#include <iostream>

#include "companion/program.h"
#include "section-props/app.h"

int main(int argc, char** argv) {
  section_props::Options options;
  CLI::App app{"Every property of a cross-section, hollow sections included, converged to --tol.", "section-props"};
  section_props::setup(app, options);
  return companion::run_program("section-props", app, argc, argv,
                                [&] { return section_props::run(options, std::cout); });
}
