#include "recio/runtime.h"
#include "torsion/flow.h"

int main() { return recio::process_main(torsion::run_torsion); }
