/*
 * Runs the frame solver in-process, with string streams as its console.
 */
#include "companion/solver_runs.h"

#include <sstream>

#include "frame/run_frame.h"
#include "recio/runtime.h"

namespace companion {

SolverRun run_frame_in(const std::filesystem::path& folder, const std::string& answers) {
  std::istringstream in(answers);
  std::ostringstream out, err;
  SolverRun run;
  {
    // Destroyed before out and err are copied, so anything written as it ends is kept.
    recio::Runtime runtime(folder, recio::Console{in, out, err, recio::Charset::utf8});
    run.status = recio::run_program(runtime, frame::run_frame);
  }
  run.console = out.str();
  run.errors = err.str();
  return run;
}

}  // namespace companion
