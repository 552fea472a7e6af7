// Plot files and runs for the plotter's flow tests: the 10 mm square of the
// torsion example (corners 1 to 4, centre 5, four triangles) with any number
// of value sets and with or without a displacement pair, and a whole plotter
// run in-process on string streams.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plotter/flow.h"
#include "recio/cp866.h"

namespace plotter_test {

inline std::string square_plot(int NN, int KOD) {
  std::ostringstream f;
  f << "5 4 " << NN << ' ' << KOD << "\n1 2 5\n2 3 5\n3 4 5\n4 1 5\n"
    << "0 10 10 0 5\n0 0 10 10 5\n";
  if (KOD != 0) f << "0 0 0 0 1\n0 0 0 0 1\n";
  for (int j = 0; j < NN; ++j) f << "0 0 0 0 " << 10 * (j + 1) << "\n";
  return f.str();
}

struct Run {
  int status = -1;
  std::string out, err;
  std::string input_left;  // standard input not read by the run
};

inline Run run_plotter(const std::vector<std::string>& args, const std::string& input = "",
                       recio::Charset charset = recio::Charset::utf8,
                       const plotter::BackendFactory& factory = plotter::default_backend) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const recio::Console con{in, out, err, charset};
  Run r;
  r.status = plotter::run_plotter(args, con, false, factory);
  r.out = out.str();
  r.err = err.str();
  in.clear();
  r.input_left.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace plotter_test
