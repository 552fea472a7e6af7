// The sets of actions a run takes, read from the command line and from a
// CSV file. `--actions N=1000,My=25` gives one set (the others 0); a CSV
// file gives one set per row under a header line naming its columns: `name`
// and any of N, Vy, Vz, T, My, Mz (forces in N, moments in N m, signs as in
// actions.h). A refusal names the option or the file's line.
#pragma once
#include <string>
#include <vector>

#include "companion/section_engine/actions.h"

namespace section_props {

inline constexpr std::size_t kMaxActionsFileBytes = std::size_t{4} << 20;

// "N=1000,Vz=-2.5e3,T=4": throws Refusal naming --actions and the item.
companion::section_engine::Actions read_actions_option(const std::string& text);

// Throws Refusal naming the file and line.
std::vector<companion::section_engine::Actions> read_actions_text(const std::string& text, const std::string& name);
std::vector<companion::section_engine::Actions> read_actions_file(const std::string& path);

}  // namespace section_props
