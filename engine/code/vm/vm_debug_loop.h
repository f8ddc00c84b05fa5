// Whether the interpreter runs through the debugging checks now: one test
// of the code state record's byte, inlined into the run loops.
#pragma once

#include "engine/code/code_state.h"

// True while any reason of VM_SetDebugLoopReason (engine/code/vm/vm_debug.h) holds.
inline bool VM_DebugLoopActive() { return Code_State().vm.debugLoop != 0; }
