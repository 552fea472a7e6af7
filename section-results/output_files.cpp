#include "section-results/output_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "section-results/input_error.h"

namespace section_results {
namespace fs = std::filesystem;

namespace {

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

fs::path temporary_beside(const fs::path& destination) {
  const fs::path dir = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
  std::string pattern = (dir / ("." + destination.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw InputError(destination.string() + ": cannot create a file in " + dir.string());
  close(fd);
  return pattern;
}

}  // namespace

OutputFiles::~OutputFiles() {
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
  staged_.push_back({temporary_beside(destination), destination});
  write(staged_.back().temporary.string());
}

void OutputFiles::stage_text(const fs::path& destination, const std::string& text) {
  stage(destination, [&](const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw InputError(destination.string() + ": cannot be written");
  });
}

void OutputFiles::commit() {
  for (Staged& s : staged_) {
    // mkstemp creates 0600; give the file the usual permissions.
    std::error_code ec;
    fs::permissions(
        s.temporary,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
    fs::rename(s.temporary, s.destination, ec);
    if (ec) throw InputError(s.destination.string() + ": cannot be written (" + ec.message() + ")");
    s.temporary.clear();
  }
  staged_.clear();
}

}  // namespace section_results
