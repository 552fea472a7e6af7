// Programs copied alone into DIR/bin, without the modules that lie beside
// them in the build and installed trees (they look for DIR/lib/.../MODULE),
// with a folder DIR/work to run in.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/run_child.h"

namespace companion_edges {

class LoneProgram {
 public:
  explicit LoneProgram(std::initializer_list<const char*> exes) {
    namespace fs = std::filesystem;
    fs::create_directory(dir_ / "bin");
    for (const char* exe : exes) fs::copy_file(exe, dir_ / "bin" / fs::path(exe).filename());
    fs::create_directory(dir_ / "work");
  }
  testutil::ChildResult run(const std::string& program, const std::vector<std::string>& args) const {
    return testutil::run_child((dir_ / "bin" / program).string(), args, dir_ / "work");
  }
  void write(const std::string& name, const std::string& text) const { dir_.write("work/" + name, text); }
  std::vector<std::string> work_files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "work"))
      names.push_back(e.path().filename().string());
    return names;
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  testutil::ScratchDir dir_;
};

}  // namespace companion_edges
