// Writing the outputs of a run all or nothing: each output is written whole
// to a fresh temporary file beside its destination, and only when every one
// is complete are they renamed into place. A refused or failed run leaves
// every destination as it was and removes its temporary files.
//
// An output that is one of the run's inputs is refused before anything is
// written: the same file (device and inode) or the same resolved path, so
// links and other spellings of an input are found too.
//
// The temporary files, and the folders made for the outputs, are entered in
// the table that SIGINT, SIGTERM and SIGHUP empty (temporary_files.h); the
// renames of a commit happen while those signals wait, so that a signal
// leaves the outputs all old or all new. A failed write (a full disk, the
// file-size limit) is refused with the output's name and the cause
// (write_failure.h), and leaves every output as it was.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

struct Output {
  std::filesystem::path path;
  std::string bytes;
};

// A staged output written in pieces (an output too large to hold whole):
// the pieces are gathered in a buffer and written to the temporary file a
// buffer at a time; a piece as large as the buffer goes through at once.
class OutputStream {
 public:
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  ~OutputStream();

  void write(std::string_view bytes) {
    if (bytes.size() >= BUFFER_BYTES) return write_through(bytes);
    buffer_.append(bytes);
    if (buffer_.size() >= BUFFER_BYTES) flush();
  }
  OutputStream& operator<<(std::string_view bytes) {
    write(bytes);
    return *this;
  }

 private:
  friend class StagedOutputs;
  static constexpr std::size_t BUFFER_BYTES = 1 << 18;
  explicit OutputStream(const std::filesystem::path& destination);
  void flush() { write_through({}); }
  void write_through(std::string_view bytes);
  std::string finish();  // the complete temporary file
  std::filesystem::path destination_;
  std::string temporary_;
  int fd_ = -1;
  std::string buffer_;
};

class StagedOutputs {
 public:
  // Whether a destination's missing folders are made (`made`) or refused.
  enum class Folders { must_exist, made };

  explicit StagedOutputs(std::vector<std::filesystem::path> inputs, Folders folders = Folders::must_exist);
  StagedOutputs(const StagedOutputs&) = delete;
  StagedOutputs& operator=(const StagedOutputs&) = delete;
  ~StagedOutputs();

  // Refuses (Refusal) a destination that is an input, a directory, or named
  // twice. Plan every destination before staging any, so that a refusal
  // comes before anything is written.
  void plan(const std::filesystem::path& destination);

  // Writes the destination's temporary file (planning it first if need be).
  void stage(const std::filesystem::path& destination, std::string_view bytes);
  // The same, the bytes given in pieces by `write`.
  void stage(const std::filesystem::path& destination, const std::function<void(OutputStream&)>& write);

  // Renames every staged file into place, with the permissions of a new file.
  void commit();

 private:
  struct Staged {
    std::filesystem::path temporary, destination;
  };
  std::vector<std::filesystem::path> inputs_;
  Folders folders_;
  std::vector<std::filesystem::path> planned_;
  std::vector<Staged> staged_;
  std::vector<std::filesystem::path> made_;  // folders made, removed again on failure
  void make_folder_of(const std::filesystem::path& destination);
};

// Plans, stages and commits every output.
void write_outputs(const std::vector<Output>& outputs, const std::vector<std::filesystem::path>& inputs,
                   StagedOutputs::Folders folders = StagedOutputs::Folders::must_exist);

// Whether two paths name one file: the same device and inode when both
// exist, or the same path once links and dots are resolved.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace companion
