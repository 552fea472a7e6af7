// The plotter's command line: options (arguments beginning with "--") are
// taken out first; what remains decides how the plot file name is found.
#pragma once
#include <string>
#include <vector>

namespace plotter {

struct Options {
  bool help = false;
  bool headless = false;
  std::string keys;               // decoded keystrokes for the screens
  std::string shots_dir;          // empty: no pictures are saved
  int zoom = 0;                   // window magnification, 0: the largest that fits
  std::vector<std::string> rest;  // the arguments that are not options
};

// Fills `o` from the arguments (program name excluded). False with a
// message for an unknown option or a missing or malformed value.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& error);

std::string usage_text();

}  // namespace plotter
