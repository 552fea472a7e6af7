/*
 * Keeps two lists: the planned destinations, used to refuse clashes, and the staged pairs of
 * temporary file and destination. A caller plans every destination, stages each one and then
 * commits; whatever is still staged when the object is destroyed has its temporary file removed.
 */
#include "section-results/output_files.h"

#include <fstream>
#include <stdexcept>

#include "section-results/input_error.h"
#include "companion/replace_file.h"

namespace section_results {
namespace fs = std::filesystem;

namespace {

bool same_file(const fs::path& a, const fs::path& b) {
  // Two existing files are compared as files, which also catches links; if either is missing, only
  // the resolved paths can be compared.
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

OutputFiles::~OutputFiles() {
  // The error code keeps remove from throwing in a destructor.
  std::error_code ec;
  for (const Staged& s : staged_) fs::remove(s.temporary, ec);
}

void OutputFiles::plan(const fs::path& destination) {
  for (const fs::path& input : inputs_)
    if (same_file(destination, input))
      throw InputError(destination.string() + ": is an input of the run and is not overwritten");
  for (const fs::path& other : planned_)
    if (same_file(destination, other)) throw InputError(destination.string() + ": named for two outputs");
  std::error_code ec;
  if (fs::is_directory(destination, ec)) throw InputError(destination.string() + ": is a directory");
  planned_.push_back(destination);
}

void OutputFiles::stage(const fs::path& destination, const std::function<void(const std::string&)>& write) {
  fs::path temporary;
  try {
    temporary = companion::temporary_beside(destination);
  } catch (const std::runtime_error& e) {
    throw InputError(e.what());
  }
  // Recorded before write runs, so that the destructor removes a half-written file if write
  // throws.
  staged_.push_back({temporary, destination});
  write(staged_.back().temporary.string());
}

void OutputFiles::stage_text(const fs::path& destination, const std::string& text) {
  stage(destination, [&](const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error shows in the stream's state before the
    // test.
    out.close();
    if (!out) throw InputError(destination.string() + ": cannot be written");
  });
}

void OutputFiles::commit() {
  for (Staged& s : staged_) {
    try {
      companion::move_into_place(s.temporary, s.destination);
    } catch (const fs::filesystem_error& e) {
      throw InputError(s.destination.string() + ": cannot be written (" + e.code().message() + ")");
    }
    // The file has moved; should a later one fail, the destructor finds an empty path here and
    // removes nothing.
    s.temporary.clear();
  }
  staged_.clear();
}

}  // namespace section_results
