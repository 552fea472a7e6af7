// A piece of work run in a child process with a time limit: the child's
// output channels go to /dev/null, whatever state the work leaves behind
// goes with the child, and a child that runs past the limit is ended. The
// work returns bytes, which the parent receives.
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
// worker in messages ("the mesher").
std::string run_isolated(const std::function<std::string()>& work, double time_limit_s,
                         const std::string& who);

}  // namespace companion::section_engine
