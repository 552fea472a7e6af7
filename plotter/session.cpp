// The graphics session: keys through the drawing layer, and a picture of the
// shown page at every event of the picture record.
#include "plotter/session.h"

namespace plotter {

int Session::wait_key() {
  if (shots_) shots_->save(g.visual(), "key");
  return g.getch();
}

void Session::line_input_starts() {
  if (shots_) shots_->save(g.visual(), "line");
}

void Session::frame_shown() {
  if (shots_) shots_->save(g.visual(), "frame");
}

void Session::ending() {
  if (shots_) shots_->save(g.visual(), "end");
}

}  // namespace plotter
