// Replacing a file whole: the new contents go to a fresh temporary file in
// the destination's folder, which is renamed over the destination only when
// it is complete, so a failed write never leaves a half file behind.
#pragma once
#include <filesystem>

namespace companion {

// Creates an empty temporary file beside `destination` (a new, unguessable
// name, created exclusively) and returns its path. Throws std::runtime_error.
std::filesystem::path temporary_beside(const std::filesystem::path& destination);

// Gives the temporary file the permissions a new file gets (0666 less the
// umask) and renames it to `destination`. Throws std::filesystem_error.
void move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& destination);

}  // namespace companion
