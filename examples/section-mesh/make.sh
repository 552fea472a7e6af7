#!/bin/sh
# Regenerates the decks of this folder with section-mesh.
# Usage: examples/section-mesh/make.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mesh=$(cd "$here/../.." && pwd)/${1:-build}/bin/section-mesh
cd "$here/i200x100" && "$mesh" I 200 100 5.6 8.5 12
cd "$here/rect40x10" && "$mesh" rect 40 10
cd "$here/circle40" && "$mesh" circle 40
cd "$here/lshape" && "$mesh" polygon L.txt
cd "$here/angle60x40" && "$mesh" angle 60 40 6 7
