/*
 * Runs the shared rounding cases against the report-only build.
 */
#include "tests/torsion/rounding_cases.h"

// The cases choose their expected values by this flag, so they would also pass in the other build.
static_assert(torsion::variant::report_only, "this suite tests the report-only build");
