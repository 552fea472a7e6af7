// Floating-point faults in a build without traps: a fault only raises its
// flag, and the run-time statements turn a raised flag into the fault that
// the trap would have given: the mode of compilers that cannot unwind from a
// trapping instruction (clang) and of the fuzzing build. With traps on (the
// g++ builds) the trap ends the run first and these do nothing.
#pragma once
#include <optional>

#include "recio/runtime.h"

namespace recio {

// The fault whose flag is raised, if any; the flags are cleared.
std::optional<FpKind> take_raised_fp_fault();

// Throws the FpFault of a raised flag.
void raise_pending_fp_fault();

}  // namespace recio
