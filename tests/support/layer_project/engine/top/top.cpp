/*
 * Builds on the base layer alone, giving 1 + 1 = 2.
 */
#include "engine/top/top.h"

#include "engine/base/base.h"

int Top() { return Base() + 1; }
