// The main wrapper of every companion program: parse the command line, run
// the chosen stages, and turn what they throw into "program: message".
//
// Exit status: what `run` returns (0 done, 2 for results printed but not to
// be trusted), 1 for a refusal or any other failure, 0 for --help, 1 for a
// command line that does not parse (CLI11 says why, with the program's own
// failure message if it set one).
#pragma once
#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace companion {

int run_program(const std::string& program, CLI::App& app, int argc, char** argv,
                const std::function<int()>& run);

}  // namespace companion
