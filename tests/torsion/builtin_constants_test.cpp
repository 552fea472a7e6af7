#include "builtin_constants_cases.h"
