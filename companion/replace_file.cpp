/*
 * Makes a uniquely named file in the destination's own folder and later renames it over the
 * destination; the caller fills it between the two calls.
 */
#include "companion/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace companion {
namespace fs = std::filesystem;

fs::path temporary_beside(const fs::path& destination) {
  // A bare file name has an empty parent path.
  const fs::path dir = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
  std::string pattern = (dir / ("." + destination.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error(destination.string() + ": cannot create a file in " + dir.string());
  ::close(fd);
  // mkstemp has overwritten the X's in place, so this is the real name.
  return pattern;
}

void move_into_place(const fs::path& temporary, const fs::path& destination) {
  // mkstemp creates the file 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // Set before the rename, so the destination never shows the narrower mode.
  fs::permissions(temporary, static_cast<fs::perms>(0666 & ~mask));
  fs::rename(temporary, destination);
}

}  // namespace companion
