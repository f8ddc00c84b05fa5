#include "engine/middle/middle.h"

#include "engine/base/base.h"
#ifdef LAYER_UPWARD
#include "engine/top/top.h"
#endif

int Middle() { return Base(); }
