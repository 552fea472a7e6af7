/*
 * Reads a file into one string, a piece at a time, up to a byte limit. Every failure leaves as a
 * Refusal that starts with the path, worded by the caller's FileWords; running out of memory is
 * caught one level up, outside read_all.
 */
#include "companion/io/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "companion/error.h"

namespace companion {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;

// Owns the descriptor, so each throw or return in read_all closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void too_large(const std::filesystem::path& path, std::size_t limit) {
  throw Refusal(path.string() + ": larger than " + std::to_string(limit) +
                " bytes, more than this program reads");
}

std::string read_all(const std::filesystem::path& path, const FileWords& words, std::size_t limit) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) throw Refusal(path.string() + ": " + words.unopened);
  const auto unreadable = [&](int error) {
    return Refusal(path.string() + ": " + words.unreadable + " (" + std::strerror(error) + ")");
  };
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw unreadable(errno);
  // A directory can be opened read-only, so it is turned away here.
  if (S_ISDIR(info.st_mode)) throw unreadable(EISDIR);
  // Only a regular file's size is known beforehand; a pipe is caught by the check in the loop.
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit) too_large(path, limit);
  std::string bytes;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kPiece);
    const ssize_t got = ::read(file.get(), bytes.data() + had, kPiece);
    if (got < 0 && errno == EINTR) {
      // Takes back the room added for this piece, or its zero bytes would stay in the result.
      bytes.resize(had);
      continue;
    }
    if (got < 0) throw unreadable(errno);
    bytes.resize(had + static_cast<std::size_t>(got));
    // Only a read of nothing marks the end; a short piece just leads to another read.
    if (got == 0) return bytes;
    // A file of exactly the limit passes, and an endless source is stopped within one piece beyond
    // it.
    if (bytes.size() > limit) too_large(path, limit);
  }
}

}  // namespace

// Memory refused while the file is read (under a memory limit far below the
// bound) is refused with the file's name, once the bytes read are given
// back.
std::string read_whole_file(const std::filesystem::path& path, const FileWords& words, std::size_t limit) {
  try {
    return read_all(path, words, limit);
  } catch (const std::bad_alloc&) {
    throw Refusal(path.string() + ": " + words.unreadable +
                  " (the system refused the memory to hold it; the bound is " + std::to_string(limit) +
                  " bytes)");
  }
}

}  // namespace companion
