// A whole plotter run as a function over the arguments, the console streams
// and a back-end factory, so that tests run the plotter in-process with the
// headless back end; main() is the thin layer around it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plotter/gfx.h"
#include "plotter/model.h"
#include "plotter/options.h"
#include "plotter/session.h"
#include "recio/console_streams.h"

namespace plotter {

// Makes the back end for the options, with the scripted keys that the text
// mode left. A null back end means that no window can be had in this build.
using BackendFactory = std::function<std::unique_ptr<gfx::Backend>(const Options&, std::string keys)>;

// Headless for --headless, a window otherwise.
std::unique_ptr<gfx::Backend> default_backend(const Options& o, std::string keys);

// `args` without the program name; `terminal`: the console is a terminal.
// Returns the exit status: 0 at a normal end, 1 on every failure.
int run_plotter(const std::vector<std::string>& args, const recio::Console& con, bool terminal,
                const BackendFactory& make_backend);

// The graphics screens from the layout to the last prompt, on a started
// session; the "end" picture is taken and graphics are closed afterwards by
// the caller.
void show_screens(Session& s, Model& m);

}  // namespace plotter
