#include "companion/io/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>

#include "companion/error.h"

namespace companion {
namespace fs = std::filesystem;
namespace {

// The error number of a failed write of all the bytes, or 0.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// A new file's permissions: 0666 less the umask (mkstemp makes 0600).
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

[[noreturn]] void unwritable(const fs::path& destination, int error) {
  throw Refusal(destination.string() + ": cannot be written (" + std::strerror(error) + ")");
}

void make_folder_of(const fs::path& destination) {
  const fs::path folder = destination.parent_path();
  if (folder.empty()) return;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw Refusal("cannot make the folder " + folder.string() + ": " + error.message());
}

// A fresh temporary file beside the destination, open for writing.
std::pair<std::string, int> new_temporary(const fs::path& destination) {
  const fs::path dir = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
  std::string name = (dir / ("." + destination.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw Refusal(destination.string() + ": cannot create a file in " + dir.string());
  return {name, fd};
}

// Closes the temporary file with a new file's permissions; removes it and
// refuses when that or an earlier write (error) failed.
void close_temporary(const fs::path& destination, const std::string& name, int fd, int error) {
  if (error == 0 && ::fchmod(fd, new_file_mode()) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(name.c_str());
    unwritable(destination, error);
  }
}

// A fresh temporary file beside the destination, holding the bytes.
fs::path temporary_with(const fs::path& destination, std::string_view bytes) {
  const auto [name, fd] = new_temporary(destination);
  close_temporary(destination, name, fd, write_all(fd, bytes));
  return name;
}

}  // namespace

bool same_file(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
      sa.st_ino == sb.st_ino)
    return true;
  std::error_code ea, eb;
  const fs::path ra = fs::weakly_canonical(a, ea), rb = fs::weakly_canonical(b, eb);
  return !ea && !eb && ra == rb;
}

StagedOutputs::StagedOutputs(std::vector<fs::path> inputs, Folders folders)
    : inputs_(std::move(inputs)), folders_(folders) {}

StagedOutputs::~StagedOutputs() {
  for (const Staged& s : staged_) ::unlink(s.temporary.c_str());
}

void StagedOutputs::plan(const fs::path& destination) {
  for (const fs::path& input : inputs_)
    if (same_file(destination, input))
      throw Refusal(destination.string() + ": is an input of the run and is not overwritten");
  for (const fs::path& other : planned_)
    if (same_file(destination, other)) throw Refusal(destination.string() + ": named for two outputs");
  std::error_code error;
  if (fs::is_directory(destination, error)) throw Refusal(destination.string() + ": is a directory");
  planned_.push_back(destination);
}

void StagedOutputs::stage(const fs::path& destination, std::string_view bytes) {
  if (std::find(planned_.begin(), planned_.end(), destination) == planned_.end()) plan(destination);
  if (folders_ == Folders::made) make_folder_of(destination);
  staged_.push_back({temporary_with(destination, bytes), destination});
}

OutputStream::OutputStream(const fs::path& destination) : destination_(destination) {
  std::tie(temporary_, fd_) = new_temporary(destination);
  buffer_.reserve(BUFFER_BYTES + BUFFER_BYTES / 4);
}

OutputStream::~OutputStream() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

void OutputStream::flush() { write_through({}); }

void OutputStream::write_through(std::string_view bytes) {
  int error = write_all(fd_, buffer_);
  buffer_.clear();
  if (error == 0) error = write_all(fd_, bytes);
  if (error == 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  unwritable(destination_, error);
}

fs::path OutputStream::finish() {
  flush();
  const int fd = fd_;
  fd_ = -1;
  close_temporary(destination_, temporary_, fd, 0);
  return temporary_;
}

void StagedOutputs::stage(const fs::path& destination, const std::function<void(OutputStream&)>& write) {
  if (std::find(planned_.begin(), planned_.end(), destination) == planned_.end()) plan(destination);
  if (folders_ == Folders::made) make_folder_of(destination);
  OutputStream out(destination);
  write(out);
  staged_.push_back({out.finish(), destination});
}

void StagedOutputs::commit() {
  for (Staged& s : staged_) {
    if (::rename(s.temporary.c_str(), s.destination.c_str()) != 0) unwritable(s.destination, errno);
    s.temporary.clear();
  }
  staged_.clear();
}

void write_outputs(const std::vector<Output>& outputs, const std::vector<fs::path>& inputs,
                   StagedOutputs::Folders folders) {
  StagedOutputs staged(inputs, folders);
  for (const Output& output : outputs) staged.plan(output.path);
  for (const Output& output : outputs) staged.stage(output.path, output.bytes);
  staged.commit();
}

}  // namespace companion
