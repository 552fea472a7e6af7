// Reading a whole input file into memory, with a bound on its size: a file
// larger than the bound (a huge file, /dev/zero, a FIFO that never ends) is
// refused with its name and the bound instead of exhausting memory. The file
// is read in pieces as it streams, so devices and FIFOs read like files.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace companion {

// Far beyond any deck, report, map or model file these programs read (the
// largest, a torsion report with its band store, is under 1 MiB).
inline constexpr std::size_t kInputBytesLimit = std::size_t{64} << 20;

// How a refusal goes on after "PATH: " for a file that cannot be opened or read.
struct FileWords {
  std::string unopened = "cannot be opened";
  std::string unreadable = "cannot be read";
};

// Throws Refusal: "PATH: <unopened>", "PATH: <unreadable> (reason)", or
// "PATH: larger than LIMIT bytes, more than this program reads"; memory
// refused on the way is "PATH: <unreadable> (the system refused the memory
// ...)".
std::string read_whole_file(const std::filesystem::path& path, const FileWords& words = {},
                            std::size_t limit = kInputBytesLimit);

}  // namespace companion
