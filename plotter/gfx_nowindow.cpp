// A build without a window library: only the headless back end exists.
#ifndef PLOTTER_HAVE_SDL
#include "plotter/gfx.h"

namespace gfx {

std::unique_ptr<Backend> make_window_backend(std::string /*scripted_keys*/, int /*zoom*/) { return nullptr; }

bool window_support_built() { return false; }

}  // namespace gfx
#endif
