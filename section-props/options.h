// The command line of section-props as a plain value.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace section_props {

struct Options {
  std::string command;                                    // a shape of the table, polygon, geo, msh, deck
  std::map<std::string, std::vector<double>> dimensions;  // by shape, mm; left-out ones NaN
  std::string input;                                      // polygon, geo, msh or deck file
  double nu = 0.3;
  double tol = 1e-4;
  double time_limit_s = 60.0;
  std::optional<double> torque;  // N m, for the picture's stress
  bool p1 = false;               // deck: three-node triangles, the stress function
  std::string actions;           // --actions "N=..,My=.."
  std::string actions_file;      // --actions-file FILE.csv
  std::string field;             // the picture's field under the actions: sigma, tau, vonmises
  std::vector<std::string> material_words;  // --material NAME E NU, three words each
  std::string reference;                    // the reference material's name (empty: the first)
  std::string json, csv, vtu, picture;
  std::string size = "170x120";            // the picture's page, mm
  std::string frame_section, frame_units;  // --frame-section NAME --units mm|cm|m
};

}  // namespace section_props
