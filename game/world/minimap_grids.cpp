// Reading the controller's minimap grids when they may not exist yet.
#include "game/world/minimap_grids.h"

#include "game/core/game_code.h"

namespace {

GameFunction fn_variable_instance_exists("variable_instance_exists");
const BuiltinName b_id("id");

}  // namespace

CValue Minimap_Grid(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& grid, const char* name) {
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), name).truth()) return CValue();
    return Var(self, grid).get();
}
