// The main wrapper of every companion program: parse the command line, run
// the chosen stages, and turn what they throw into "program: message".
//
// Exit status: what `run` returns (0 done, 2 for results printed but not to
// be trusted), 1 for a refusal or any other failure, 0 for --help, 1 for a
// command line that does not parse (CLI11 says why, with the program's own
// failure message if it set one).
//
// At the edges of the process: a pipe whose reader has gone and the
// file-size limit do not kill the run (SIGPIPE and SIGXFSZ are ignored), the
// refused write is reported with the output's name and status 1; SIGINT,
// SIGTERM and SIGHUP remove the run's temporary files before they end it
// (io/temporary_files.h); standard output that could not be written
// ("| head -1") is reported as such, with status 1. Every message is shown
// on one line, control bytes as \xNN (printable.h).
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
