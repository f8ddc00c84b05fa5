// The gc_* builtins: steer and inspect the collector from scripts.
#pragma once

#include "engine/code/function_table.h"

struct RValue;
class ZMObjectBase;

// Registers the six gc_* builtins (one binding table);
// called with the miscellaneous builtins by InitTSKFunctions.
void GC_RegisterBuiltins();
BUILTIN(F_GC_Collect);
BUILTIN(F_GC_Enable);
BUILTIN(F_GC_IsEnabled);
BUILTIN(F_GC_TargetFrameTime);
BUILTIN(F_GC_GetTargetFrameTime);
BUILTIN(F_GC_GetStats);
