/*
 * Builds the message for a failed write from two lookups: a short table of familiar causes, and
 * strerror for the system's words.
 */
#include "companion/io/write_failure.h"

#include <cerrno>
#include <cstring>

namespace companion {
namespace {

const char* cause_of(int error) {
  switch (error) {
    case ENOSPC: return "disk full";
    case EFBIG: return "file size limit reached";
    case EPIPE: return "its reader has gone";
    // Null tells write_failure to give strerror's words alone.
    default: return nullptr;
  }
}

}  // namespace

std::string write_failure(const std::string& what, int error) {
  const char* cause = cause_of(error);
  const std::string words = std::strerror(error);
  return what + ": cannot be written: " + (cause ? std::string(cause) + " (" + words + ")" : words);
}

}  // namespace companion
