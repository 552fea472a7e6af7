#include "tests/torsion/builtin_constants_cases.h"
