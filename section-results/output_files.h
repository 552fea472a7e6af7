// The files a run of the program writes, all or none: each is first written
// to a temporary file beside its destination, and only when every one has
// been written are they renamed into place. A failure removes the temporary
// files and leaves every destination as it was.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace section_results {

class OutputFiles {
 public:
  // `inputs` are the files the program reads: none of them may be written.
  explicit OutputFiles(std::vector<std::filesystem::path> inputs) : inputs_(std::move(inputs)) {}
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;
  ~OutputFiles();

  // Refuses (InputError) a destination that is an input, a directory, or
  // named twice. Call for every destination before anything is written.
  void plan(const std::filesystem::path& destination);

  // Writes the destination's temporary file: `write` gets its path.
  void stage(const std::filesystem::path& destination, const std::function<void(const std::string&)>& write);
  void stage_text(const std::filesystem::path& destination, const std::string& text);

  // Renames every staged file into place.
  void commit();

 private:
  struct Staged {
    std::filesystem::path temporary, destination;
  };
  std::vector<std::filesystem::path> inputs_;
  std::vector<std::filesystem::path> planned_;
  std::vector<Staged> staged_;
};

}  // namespace section_results
