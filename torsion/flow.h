// The torsion job from the opening of its files to the stop, over a runtime:
// main() runs it in the current directory, tests run it in a scratch one.
#pragma once
#include "recio/runtime.h"

namespace torsion {

void run_torsion(recio::Runtime& runtime);

}  // namespace torsion
