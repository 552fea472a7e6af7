#include "companion/io/staged_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "companion/error.h"
#include "companion/io/temporary_files.h"
#include "companion/io/write_failure.h"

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

void remove_temporary(const std::string& name) {
  const HeldSignals held;
  ::unlink(name.c_str());
  forget_temporary(name);
}

// A fresh temporary file beside the destination, entered in the table from
// the moment it exists.
std::pair<int, std::string> new_temporary(const fs::path& destination) {
  const fs::path dir = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
  std::string name = (dir / ("." + destination.filename().string() + ".XXXXXX")).string();
  const HeldSignals held;
  const int fd = ::mkstemp(name.data());
  if (fd < 0)
    throw Refusal(destination.string() + ": cannot be written: no file can be made in " + dir.string() +
                  " (" + std::strerror(errno) + "); no output was changed");
  try {
    enter_temporary(name);
  } catch (...) {
    ::close(fd);
    ::unlink(name.c_str());
    throw;
  }
  return {fd, name};
}

// Closes the temporary file with a new file's permissions; a failure of
// that or of an earlier write (error) removes it and is refused with the
// destination's name.
void close_temporary(const fs::path& destination, const std::string& name, int fd, int error) {
  if (error == 0 && ::fchmod(fd, new_file_mode()) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    remove_temporary(name);
    throw Refusal(write_failure(destination.string(), error) + "; no output was changed");
  }
}

// The temporary file holding the bytes.
std::string temporary_with(const fs::path& destination, std::string_view bytes) {
  const auto [fd, name] = new_temporary(destination);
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

// Whatever was not committed goes: the temporaries, then the folders made
// for them, the deepest first.
StagedOutputs::~StagedOutputs() {
  const HeldSignals held;
  for (const Staged& s : staged_) {
    if (s.temporary.empty()) continue;  // renamed into place before a later rename failed
    ::unlink(s.temporary.c_str());
    forget_temporary(s.temporary);
  }
  for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) {
    ::rmdir(folder->c_str());
    forget_temporary(*folder);
  }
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

// Each missing folder on the way, from the shallowest, made and entered.
void StagedOutputs::make_folder_of(const fs::path& destination) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = destination.parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path())
    missing.push_back(folder);
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    const HeldSignals held;
    if (::mkdir(folder->c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      throw Refusal("cannot make the folder " + folder->string() + ": " + std::strerror(errno));
    }
    made_.push_back(*folder);
    enter_made_folder(*folder);
  }
}

void StagedOutputs::stage(const fs::path& destination, std::string_view bytes) {
  if (std::find(planned_.begin(), planned_.end(), destination) == planned_.end()) plan(destination);
  if (folders_ == Folders::made) make_folder_of(destination);
  staged_.push_back({temporary_with(destination, bytes), destination});
}

OutputStream::OutputStream(const fs::path& destination) : destination_(destination) {
  std::tie(fd_, temporary_) = new_temporary(destination);
  buffer_.reserve(BUFFER_BYTES + BUFFER_BYTES / 4);
}

OutputStream::~OutputStream() {
  if (fd_ < 0) return;
  ::close(fd_);
  remove_temporary(temporary_);
}

void OutputStream::write_through(std::string_view bytes) {
  int error = write_all(fd_, buffer_);
  buffer_.clear();
  if (error == 0) error = write_all(fd_, bytes);
  if (error == 0) return;
  ::close(fd_);
  fd_ = -1;
  remove_temporary(temporary_);
  throw Refusal(write_failure(destination_.string(), error) + "; no output was changed");
}

std::string OutputStream::finish() {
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

// All the renames while the ending signals wait: a signal leaves every
// output old or every one new.
void StagedOutputs::commit() {
  const HeldSignals held;
  for (Staged& s : staged_) {
    if (::rename(s.temporary.c_str(), s.destination.c_str()) != 0)
      throw Refusal(write_failure(s.destination.string(), errno));
    forget_temporary(s.temporary);
    s.temporary.clear();
  }
  staged_.clear();
  for (const fs::path& folder : made_) forget_temporary(folder);
  made_.clear();
}

void write_outputs(const std::vector<Output>& outputs, const std::vector<fs::path>& inputs,
                   StagedOutputs::Folders folders) {
  StagedOutputs staged(inputs, folders);
  for (const Output& output : outputs) staged.plan(output.path);
  for (const Output& output : outputs) staged.stage(output.path, output.bytes);
  staged.commit();
}

}  // namespace companion
