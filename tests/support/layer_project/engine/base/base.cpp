/*
 * Supplies the constant 1 from which the layers above derive their results.
 */
#include "engine/base/base.h"

int Base() { return 1; }
