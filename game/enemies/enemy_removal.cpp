// Quiet removal of an enemy: lights and damage number first, then the
// instance itself with its destroy event.
#include "game/builtin_names.h"
#include "game/enemies/enemy_removal.h"

#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// A light handle: only a positive value names a light.
void DestroyLight(ScriptFrame& frame, const CValue& light) {
    if (light > CValue(0)) frame.call(fn_scr_light_destroy, light);
}

}  // namespace

void EnemyRemoveQuietly(ScriptFrame& frame, ZMObjectBase* self) {
    DestroyLight(frame, Var(self, v_mylight).get());
    DestroyLight(frame, Var(self, v_myspot).get());
    DestroyLight(frame, Var(self, v_myrepli).get());
    const CValue danum = Var(self, v_danumObject).get();
    if (danum != CValue(-4))
        for (ZMObjectBase* d : frame.with(danum)) Var(d, v_hp) = 0;
    frame.call(fn_instance_destroy);
}
