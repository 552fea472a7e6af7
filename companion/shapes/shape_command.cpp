/*
 * Binds a row of the shape table to a CLI11 subcommand and words the message when parsing fails.
 */
#include "companion/shapes/shape_command.h"

#include <CLI/CLI.hpp>

#include <limits>

#include "companion/error.h"

namespace companion {

void add_shape_command(CLI::App& app, const ShapeKind& kind, std::vector<double>& dims,
                       const std::function<void()>& chosen) {
  CLI::App* sub = app.add_subcommand(kind.name, kind.help);
  // Sized before the loop because each option keeps a reference to its element: dims must outlive
  // the parse and not be resized before it. NaN stays where an optional dimension is left out.
  dims.assign(kind.dimensions.size(), std::numeric_limits<double>::quiet_NaN());
  for (std::size_t i = 0; i < kind.dimensions.size(); ++i) {
    auto* opt = sub->add_option(kind.dimensions[i], dims[i], std::string(kind.dimensions[i]) + ", mm");
    // With five dimensions and one optional, the first four are required.
    if (static_cast<int>(i) < static_cast<int>(kind.dimensions.size()) - kind.optional) opt->required();
  }
  sub->callback(chosen);
}

std::string shape_command_failure(const std::string& program, const CLI::App* app, const CLI::Error& error,
                                  const std::string& others) {
  const std::vector<std::string> words = app->remaining();
  // A leading dash marks an option, which is left to CLI11's own message.
  if (app->get_subcommands().empty() && !words.empty() && words.front().rfind('-', 0) != 0) {
    try {
      shape_named(words.front(), others);
    } catch (const Refusal& unknown) {
      return program + ": " + unknown.what() + "\n";
    }
  }
  return program + ": " + std::string(error.what()) + "\n(run " + program + " --help for the shapes and options)\n";
}

}  // namespace companion
