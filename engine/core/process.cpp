// The process record, kept in the core state.
#include "engine/core/process.h"

#include "engine/core/core_state.h"

ProcessState& Process_State() { return Core_State().process; }
