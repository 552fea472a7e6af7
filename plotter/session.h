// The graphics screen with its keyboard and the optional picture record.
#pragma once
#include "plotter/gfx.h"

namespace plotter {

// 'P' or 'p' at a prompt or during the animation asks for the print view.
inline bool is_print_key(int key) { return key == 'P' || key == 'p'; }

// The graphics screen with its keyboard and the optional picture record.
class Session {
 public:
  Session(gfx::Graphics& g, gfx::Shots* shots) : g(g), shots_(shots) {}
  gfx::Graphics& g;
  // Waits for a single key (a prompt, a print view, an error wait): the
  // visual page is saved as a "key" picture first.
  int wait_key();
  // Marks the start of a graphics-mode line input ("line" picture).
  void line_input_starts();
  // The animation has shown a new page ("frame" picture).
  void frame_shown();
  // Graphics are about to close ("end" picture).
  void ending();

 private:
  gfx::Shots* shots_;
};

}  // namespace plotter
