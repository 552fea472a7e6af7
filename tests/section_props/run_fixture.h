// section-props run as a child process in a scratch folder, its JSON read.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/run_child.h"

namespace section_props::testing {

inline testutil::ChildResult section_props(const testutil::ScratchDir& dir, const std::vector<std::string>& args) {
  return testutil::run_child(SECTION_PROPS_EXE, args, dir.path(), {}, {"LC_ALL=C.UTF-8"});
}

// The JSON of a run with these arguments (the run must succeed).
inline nlohmann::json properties(const std::vector<std::string>& args) {
  const testutil::ScratchDir dir;
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--json", "out.json"});
  const testutil::ChildResult run = section_props(dir, all);
  EXPECT_EQ(run.status, 0) << run.err;
  if (run.status != 0) return nlohmann::json::object();
  return nlohmann::json::parse(dir.read("out.json"));
}

}  // namespace section_props::testing
