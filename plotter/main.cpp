// plotter: shows a plot file on the graphics screen.
#include <unistd.h>

#include <iostream>

#include "plotter/flow.h"

int main(int argc, char** argv) {
  const recio::Console con{std::cin, std::cout, std::cerr, recio::console_charset_from_locale()};
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  return plotter::run_plotter(args, con, terminal, plotter::default_backend);
}
