// Work that may not end in time, such as a mesher on a hard input, run in a
// child process: a copy of this one made by fork(), which sends its answer
// back as bytes through a pipe and is killed once the time is up, or when
// this process ends first. The child ends without the program's exit
// handlers; its standard output goes nowhere (its standard error stays, for
// the sanitizers' reports); the caller's files and state stay as they were.
// It is the one child runner of the companion programs.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace companion {

class TimeLimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The work ended with an exception in the child: its message.
class IsolatedWorkFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The child ended without an answer: how it ended ("it was ended by signal 6").
class IsolatedWorkLost : public IsolatedWorkFailed {
 public:
  using IsolatedWorkFailed::IsolatedWorkFailed;
};

// Returns the bytes of work(), run in a child for at most `seconds`; throws
// TimeLimitExceeded after that (the child killed and reaped), std::bad_alloc
// when the child ran out of memory, IsolatedWorkFailed for its other
// exceptions, IsolatedWorkLost when it gave no answer. Inside such a child it runs work() directly: the limit of the
// outer run holds.
std::string run_isolated(const std::function<std::string()>& work, double seconds);

// Whether this process is such a child.
bool inside_isolated_run();

}  // namespace companion
