// Reading the controller's minimap grids when they may not exist yet.
#include "game/builtin_names.h"
#include "game/world/minimap_grids.h"

#include "game/core/game_code.h"

CValue Minimap_Grid(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& grid, const char* name) {
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), name).truth()) return CValue();
    return Var(self, grid).get();
}
