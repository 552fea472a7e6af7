// The console of a program: its three streams and the character set of its
// text. The solvers' run-time and the plotter's text console both take it.
#pragma once
#include <iosfwd>

#include "recio/cp866.h"

namespace recio {

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  Charset charset = Charset::cp866;
};

}  // namespace recio
