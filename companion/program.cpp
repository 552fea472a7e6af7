#include "companion/program.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

namespace companion {

int run_program(const std::string& program, CLI::App& app, int argc, char** argv,
                const std::function<int()>& run) {
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
      return app.exit(error) == 0 ? 0 : 1;
    }
    return run();
  } catch (const std::exception& error) {  // a Refusal, or a file system or memory failure
    std::cerr << program << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace companion
