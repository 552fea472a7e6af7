// A write the system refused, in words: the place the user named (an output
// file, not its hidden temporary; "standard output"), the cause as the user
// knows it, and the system's own words.
#pragma once
#include <string>

namespace companion {

// "WHAT: cannot be written: CAUSE (the system's words)", the cause being
// "disk full", "file size limit reached" or, for a pipe, "its reader has
// gone" where the error number says so; else the system's words alone.
std::string write_failure(const std::string& what, int error);

}  // namespace companion
