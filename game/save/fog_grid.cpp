// The controller's fog grid as the fog file's reader and writer see it.
#include "game/builtin_names.h"
#include "game/save/fog_grid.h"

#include "game/core/game_code.h"
#include "game/save/folder_names.h"

std::string FogGrid_Key(int32_t stage, int32_t x, int32_t y) {
    return std::to_string(stage) + "s" + std::to_string(x) + "x" + std::to_string(y) + "y";
}

CValue FogGrid_Of(ScriptFrame& frame, ZMObjectBase* self) {
    if (self == nullptr || !frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "mapFog").truth())
        return CValue();
    return Var(self, v_mapFog).get();
}
