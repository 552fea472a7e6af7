// Bounds on a model file's text, checked before the TOML library reads it.
// The library follows a dotted key or a table name part by part, and lists
// and inline tables level by level, each step a deeper call: a key of 50 000
// parts exhausts the stack. A model needs a few parts and levels (the
// deepest, a case's member load: [[cases]], member_loads, its table, w), so
// the bounds are far above any model and far below what the stack holds.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace frame_model {

// The largest model file read, the bound of every input of the companions:
// a model at frame's capacities is a few tens of kilobytes, one that solve
// takes of 100 000 members and their loads some 20 MB.
inline constexpr std::size_t kModelBytesLimit = std::size_t{64} << 20;

// Parts of one key or table name ("a.b.c" has 3).
inline constexpr int kMaxKeyParts = 16;

// Lists and tables open at one place, a table header's brackets included.
inline constexpr int kMaxNesting = 16;

// Refuses (Refusal) text beyond one of the bounds: "PATH: N bytes, ...",
// "PATH:LINE: a key of N dotted parts, ..." or "PATH:LINE: lists and tables
// nested N deep, ...". A scan of the characters that knows strings and
// comments; everything else is left to the TOML library.
void check_model_text_bounds(const std::string& path, std::string_view text);

}  // namespace frame_model
