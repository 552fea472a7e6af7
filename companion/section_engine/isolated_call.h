// The section engine's calls of the companion programs' one child runner
// (companion/isolated_run.h), its outcomes told in the engine's errors.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace companion::section_engine {

// The work ran past the time limit: "the mesher ran past the time limit of 60 s".
class TimeLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<who> ran past the time limit of <seconds> s"
TimeLimitError ran_past_time_limit(const std::string& who, double seconds);

// The work threw (its message is passed on) or its process ended without an
// answer.
class IsolatedWorkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs work() in a child process and returns its bytes. `who` names the
// worker in messages ("the mesher"). The child's std::bad_alloc comes back
// as itself.
std::string run_isolated(const std::function<std::string()>& work, double time_limit_s,
                         const std::string& who);

}  // namespace companion::section_engine
