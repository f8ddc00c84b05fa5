/*
 * Returns 1 either way: Base(), or Top() - 1 under LAYER_UPWARD_CALL.
 */
#include "engine/middle/middle.h"

#include "engine/base/base.h"
#ifdef LAYER_UPWARD
#include "engine/top/top.h"
#endif

#ifdef LAYER_UPWARD_CALL
// Declared by hand, so this upward call needs no include of top.h.
int Top();
int Middle() { return Top() - 1; }
#else
int Middle() { return Base(); }
#endif
