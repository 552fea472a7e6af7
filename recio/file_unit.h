// A file unit: the open file, its buffered output and its input lines.
#pragma once
#include <filesystem>
#include <string>

#include "recio/listin.h"
#include "recio/runtime.h"

namespace recio {

// The bytes of a file, read as statements need them.
class FileLines : public LineSource {
 public:
  explicit FileLines(int fd) : fd_(fd) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override;
  int os_error() const override { return os_error_; }

 private:
  int fd_;
  int os_error_ = 0;
};

// What opening a unit's file found.
struct OpenedFile {
  int fd = -1;
  bool created = false;    // the file did not exist and was created empty
  bool read_only = false;  // opening for writing was refused
  int os_error = 0;        // the system's reason of a refusal (errno), 0 when none
};

// Opens a file by the opening rules: an existing file for reading and
// writing, else reading only, else writing only; a missing file is created
// empty. Returns 0 or the number of the OPEN error.
int open_unit_file(const std::filesystem::path& path, OpenedFile& file);

// The same regular file (device and inode) is open on both descriptors.
bool same_regular_file(int fd1, int fd2);

struct Runtime::Unit {
  Unit(std::string unit_name, const OpenedFile& file)
      : name(std::move(unit_name)),
        fd(file.fd),
        created(file.created),
        read_only(file.read_only),
        lines(file.fd) {}
  ~Unit();

  // Appends one record and its CR LF; the first record of the unit first
  // cuts the file. Returns 0 or the number of the WRITE error.
  int write_record(std::string_view bytes);
  // Writes the buffered records. On failure the file keeps only whole records.
  int flush();
  // Flushes and closes; returns 0 or the WRITE error of the flush.
  int close();

  std::string name;
  int fd;
  bool created;    // the file was created empty by this run
  bool read_only;  // opened for reading only
  bool written = false;
  int os_error = 0;  // errno of the last refused write
  FileLines lines;
  ListReader reader{lines};

 private:
  int cut();
  bool keep_whole_records(std::size_t written_bytes);
  std::string out_;
  off_t flushed_ = 0;
};

}  // namespace recio
