// The shape table on a command line: a subcommand per row, its dimensions as
// positionals (the trailing optional ones may be left out and come to the
// builder as NaN), and a word where a command belongs that is no command
// refused as an unknown shape.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "companion/shapes/shape_table.h"

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace companion {

// Adds the row's subcommand; `dimensions` receives the values, `chosen` runs
// when the subcommand is given.
void add_shape_command(CLI::App& app, const ShapeKind& kind, std::vector<double>& dimensions,
                       const std::function<void()>& chosen);

// The message of a command line that does not parse: an unknown shape with
// the table's names and `others` (the program's further inputs), or CLI11's
// own message with where to look.
std::string shape_command_failure(const std::string& program, const CLI::App* app, const CLI::Error& error,
                                  const std::string& others);

}  // namespace companion
