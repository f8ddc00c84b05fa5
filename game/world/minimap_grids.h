// The controller's minimap grids as the minimap scripts read them: a grid the
// controller does not hold yet (the fog before its load) reads as undefined.
#pragma once

#include "engine/code/script_api.h"

// The grid in the controller's variable `name` (slot `grid`), or undefined.
CValue Minimap_Grid(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& grid, const char* name);
