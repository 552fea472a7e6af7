#include "plotter/model.h"

namespace plotter {

void iizoline(Session&, const Layout&, float, float, const Model&, const std::vector<float>&, int,
              Levels& lv) {
  lv.NIZ = 0;
}

}  // namespace plotter
