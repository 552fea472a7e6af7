// section-mesh: writes a torsion deck (VORLP1.DAT) for a section described by
// its shape, meshed by gmsh, numbered for a narrow band and adapted to the
// solution; `section-mesh check DECK` checks any deck.
#include <CLI/CLI.hpp>

#include <iostream>

#include "section-mesh/app.h"

int main(int argc, char** argv) {
  section_mesh::Request request;
  CLI::App app{"Writes a torsion deck (VORLP1.DAT) for a section given by its shape, or checks a deck.",
               "section-mesh"};
  app.fallthrough();
  app.require_subcommand(1);
  app.add_option("-o,--output", request.output, "the deck to write (default VORLP1.DAT)");
  app.add_option("--triangles", request.triangles,
                 "at most about this many triangles: the budget levels up to it (default: as many as fit)")
      ->check(CLI::PositiveNumber);
  app.add_option("--time-limit", request.time_limit, "seconds the mesher may take in all (default 60)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--grade", request.grade, "refine further towards re-entrant corners, where the stress peaks");
  app.add_flag("--report-only", request.report_only,
               "fit the smaller band store of torsion-report (5000 coefficients)");

  auto shape = [&](const char* name, const char* help, std::vector<const char*> dims, int optional = 0) {
    CLI::App* sub = app.add_subcommand(name, help);
    for (std::size_t i = 0; i < dims.size(); ++i) {
      auto* opt = sub->add_option(dims[i], request.numbers[name][i], std::string(dims[i]) + ", mm");
      if (static_cast<int>(i) < static_cast<int>(dims.size()) - optional) opt->required();
    }
    sub->callback([&request, name] { request.shape = name; });
    return sub;
  };
  shape("rect", "rectangle B x H (B along Y, H along Z)", {"B", "H"});
  shape("circle", "solid circle of diameter D", {"D"});
  shape("ellipse", "ellipse of semi-axes A (along Y) and B (along Z)", {"A", "B"});
  shape("triangle", "equilateral triangle of side S", {"S"});
  shape("I", "I-section: height H, flange width B, web TW, flanges TF, root radius R",
        {"H", "B", "TW", "TF", "R"}, 1);
  shape("channel", "channel: height H, flange width B, web TW, flanges TF, root radius R",
        {"H", "B", "TW", "TF", "R"}, 1);
  shape("tee", "tee: height H, flange width B, stem TW, flange TF, root radius R",
        {"H", "B", "TW", "TF", "R"}, 1);
  shape("angle", "angle: legs H and B, thickness T, root radius R", {"H", "B", "T", "R"}, 1);
  shape("zed", "zed: height H, flange width B, thickness T", {"H", "B", "T"});

  auto file_shape = [&](const char* name, const char* help) {
    CLI::App* sub = app.add_subcommand(name, help);
    sub->add_option("FILE", request.input, "input file")->required();
    sub->callback([&request, name] { request.shape = name; });
  };
  file_shape("polygon", "outline from FILE: one \"Y Z\" pair per line, '#' comments, either direction");
  file_shape("geo", "gmsh geometry script whose plane surface is the section");
  file_shape("msh", "2-D mesh made elsewhere: its triangles are renumbered and checked");

  CLI::App* check =
      app.add_subcommand("check", "check a deck: orientation, contour, unused nodes, holes, JH and MM");
  check->add_option("DECK", request.input, "the deck to check")->required();
  check->add_flag("--renumber", request.renumber,
                  "write the mesh renumbered by reverse Cuthill-McKee to -o OUT");
  check->callback([&request] { request.shape = "check"; });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "section-mesh: " << e.what() << "\n(run section-mesh --help for the shapes and options)\n";
    return 1;
  }
  return section_mesh::run(request, std::cout, std::cerr);
}
