#include "companion/program.h"

#include <signal.h>

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

#include "companion/io/standard_output.h"
#include "companion/io/temporary_files.h"
#include "companion/io/write_failure.h"
#include "companion/printable.h"

namespace companion {
namespace {

// A refused write is then an error number for the writer to report.
void ignore_write_signals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// CLI11's message for a command line that does not parse, with the words
// the user typed shown as printable text.
int parse_failure(const CLI::App& app, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) return app.exit(error);  // --help
  app.exit(CLI::ParseError(printable(error.what()), error.get_exit_code()));
  return 1;
}

int parse_and_run(const std::string& program, CLI::App& app, int argc, char** argv,
                  const std::function<int()>& run) {
  try {
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
      return parse_failure(app, error);
    }
    return run();
  } catch (const std::exception& error) {  // a Refusal, or a file system or memory failure
    std::cerr << program << ": " << printable(error.what()) << "\n";
    return 1;
  }
}

}  // namespace

int run_program(const std::string& program, CLI::App& app, int argc, char** argv,
                const std::function<int()>& run) {
  ignore_write_signals();
  remove_temporaries_on_signals();
  DescriptorBuffer standard_output(1);
  std::streambuf* const was = std::cout.rdbuf(&standard_output);
  int status = parse_and_run(program, app, argc, argv, run);
  std::cout.flush();
  std::cout.rdbuf(was);
  if (standard_output.error() != 0) {
    std::cerr << program << ": " << write_failure("standard output", standard_output.error()) << "\n";
    status = 1;
  }
  return status;
}

}  // namespace companion
