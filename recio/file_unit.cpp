#include "recio/file_unit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace recio {
namespace {

constexpr std::size_t kOutputBuffer = 16 * 1024;

int open_error_number(int err) {
  switch (err) {
    case EMFILE:
    case ENFILE: return 6417;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return 6412;
    default: return 6414;
  }
}

// No room left, on the disk, in the quota or under the file size limit.
int write_error_number(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG ? 6422 : 6421; }

bool is_regular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int open_unit_file(const std::filesystem::path& path, OpenedFile& file) {
  file = OpenedFile{};
  if (path.filename().empty()) return 6412;
  int& fd = file.fd;
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  file.created = fd >= 0;
  if (fd < 0) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    file.read_only = fd >= 0;
  }
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    file.os_error = errno;
    return open_error_number(errno);
  }
  if (is_directory(fd)) {
    ::close(fd);
    fd = -1;
    file.os_error = EISDIR;
    return 6414;
  }
  return 0;
}

bool same_regular_file(int fd1, int fd2) {
  struct stat a {
  }, b{};
  if (fstat(fd1, &a) != 0 || fstat(fd2, &b) != 0) return false;
  return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::ptrdiff_t FileLines::read(char* buffer, std::size_t size) {
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) os_error_ = errno;
  return n;
}

Runtime::Unit::~Unit() {
  if (fd >= 0) close();
}

// An empty file is not cut: that changes no byte, and a file system may
// take a file cut to nothing for one being replaced and write it out to the
// disk when it is closed.
int Runtime::Unit::cut() {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (st.st_size != 0 && ::ftruncate(fd, 0) != 0) {
    os_error = errno;
    return write_error_number(errno);
  }
  ::lseek(fd, 0, SEEK_SET);
  flushed_ = 0;
  return 0;
}

int Runtime::Unit::write_record(std::string_view bytes) {
  if (!written) {
    written = true;
    out_.reserve(kOutputBuffer + 256);
    if (const int err = cut(); err != 0) return err;
  }
  out_.append(bytes).append("\r\n");
  return out_.size() >= kOutputBuffer ? flush() : 0;
}

int Runtime::Unit::flush() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t n = ::write(fd, out_.data() + done, out_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      os_error = err;
      keep_whole_records(done);
      out_.clear();
      return write_error_number(err);
    }
    done += static_cast<std::size_t>(n);
  }
  flushed_ += static_cast<off_t>(done);
  out_.clear();
  return 0;
}

// After a refused write, cuts a partly written record off the file; false
// when that cut is refused as well.
bool Runtime::Unit::keep_whole_records(std::size_t written_bytes) {
  const std::size_t lf = std::string_view(out_).substr(0, written_bytes).rfind('\n');
  const std::size_t whole = lf == std::string_view::npos ? 0 : lf + 1;
  if (whole == written_bytes || !is_regular(fd)) return true;
  return ::ftruncate(fd, flushed_ + static_cast<off_t>(whole)) == 0;
}

int Runtime::Unit::close() {
  const int err = flush();
  ::close(fd);
  fd = -1;
  return err;
}

}  // namespace recio
