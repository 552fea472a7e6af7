// The companion programs run whole, each on a small job of the examples in a
// folder of its own, at the edges of the process that a test makes (see
// tests/hostile/edge_process.h): the programs, their inputs, the outputs a
// run writes, and snapshots of the folder to show what changed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/hostile/edge_process.h"
#include "tests/run_child.h"

namespace companion_edges {

namespace fs = std::filesystem;

inline std::string example(const std::string& relative) {
  std::ifstream in(fs::path(EXAMPLES_DIR) / relative, std::ios::binary);
  EXPECT_TRUE(in.good()) << relative;
  return {std::istreambuf_iterator<char>(in), {}};
}

// A run of one program: its inputs (name in the folder, file under
// examples/), its words, and its outputs in the order it writes them.
struct Job {
  const char* name;
  const char* program;  // as it names itself in messages
  const char* exe;
  std::vector<std::pair<std::string, std::string>> inputs;
  std::vector<std::string> args;
  std::vector<std::string> outputs;
};
inline void PrintTo(const Job& j, std::ostream* os) { *os << j.name; }

inline const std::vector<std::pair<std::string, std::string>> kTorsionRun{
    {"VORLP1.DAT", "torsion/rectangle20x40/VORLP1.DAT"},
    {"VORLP1.RES", "torsion/rectangle20x40/expected/VORLP1.RES"}};
inline const std::vector<std::pair<std::string, std::string>> kSolvedPortal{
    {"portal.toml", "frame-model/portal/portal.toml"},
    {"VORLP0.DAT", "frame-model/portal/VORLP0.DAT"},
    {"VORLP0.RES", "frame-model/portal/VORLP0.RES"},
    {"frame-model.map.json", "frame-model/portal/frame-model.map.json"}};

inline const Job kSectionMesh{"section_mesh",       "section-mesh", SECTION_MESH_EXE, {},
                              {"rect", "40", "10"}, {"VORLP1.DAT"}};
inline const Job kSectionResults{
    "section_results",
    "section-results",
    SECTION_RESULTS_EXE,
    kTorsionRun,
    // The picture's caption names the section, by default after the run's
    // folder: named here, the outputs of one run are the same in any folder.
    {"--csv", "r.csv", "--json", "r.json", "--vtu", "r.vtu", "--picture", "r.png", "--name", "test run"},
    {"r.csv", "r.json", "r.vtu", "r.png"}};
inline const Job kFrameModelDeck{"frame_model_deck",      "frame-model",
                                 FRAME_MODEL_EXE,         {{"portal.toml", "frame-model/portal/portal.toml"}},
                                 {"deck", "portal.toml"}, {"VORLP0.DAT", "frame-model.map.json"}};
inline const Job kFrameModelResults{
    "frame_model_results",
    "frame-model",
    FRAME_MODEL_EXE,
    kSolvedPortal,
    {"results", "portal.toml", "--csv", "tables", "--json", "r.json"},
    {"tables/joints.csv", "tables/reactions.csv", "tables/members.csv", "tables/equilibrium.csv", "r.json"}};
inline const Job kFrameModelDraw{
    "frame_model_draw", "frame-model", FRAME_MODEL_EXE, kSolvedPortal, {"draw", "portal.toml", "-o", "p.png"},
    {"p.png"}};

inline const Job kJobs[] = {kSectionMesh, kSectionResults, kFrameModelDeck, kFrameModelResults,
                            kFrameModelDraw};

// Every entry under the folder: a file with its bytes, a folder as "/",
// anything else (a link, a FIFO: never opened) as "?".
using Tree = std::map<std::string, std::string>;

inline Tree tree_of(const fs::path& dir) {
  Tree tree;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(e.path(), dir).string();
    if (e.is_symlink() || (!e.is_directory() && !e.is_regular_file())) {
      tree[name] = "?";
    } else if (e.is_directory()) {
      tree[name] = "/";
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      tree[name] = {std::istreambuf_iterator<char>(in), {}};
    }
  }
  return tree;
}

// The names of hidden entries (a leftover temporary file starts with '.').
inline std::vector<std::string> hidden_entries(const Tree& tree) {
  std::vector<std::string> hidden;
  for (const auto& [name, bytes] : tree)
    if (fs::path(name).filename().string().front() == '.') hidden.push_back(name);
  return hidden;
}

// A folder holding the job's inputs.
class JobFolder {
 public:
  explicit JobFolder(const Job& job) : job_(job) {
    for (const auto& [name, source] : job.inputs) dir_.write(name, example(source));
  }
  const testutil::ScratchDir& dir() const { return dir_; }
  // With the job's words, in the C.UTF-8 locale.
  hostile::EdgeResult run(hostile::Edge how) const {
    how.args = job_.args;
    how.utf8 = true;
    return hostile::run_at_edge(job_.exe, dir_.path(), how);
  }
  // Every output holds `bytes`, its folder made first.
  void seed_outputs(const std::string& bytes) const {
    for (const std::string& output : job_.outputs) {
      fs::create_directories((dir_ / output).parent_path());
      dir_.write(output, bytes);
    }
  }
  // No output and no folder of one is there.
  void remove_outputs() const {
    for (const std::string& output : job_.outputs) {
      fs::remove(dir_ / output);
      for (fs::path folder = fs::path(output).parent_path(); !folder.empty(); folder = folder.parent_path())
        if (fs::is_empty(dir_ / folder)) fs::remove(dir_ / folder);
    }
  }

 private:
  const Job& job_;
  testutil::ScratchDir dir_;
};

}  // namespace companion_edges
