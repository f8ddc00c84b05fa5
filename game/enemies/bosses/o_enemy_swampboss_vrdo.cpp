// o_enemy_swampboss_vrdo: a piece the swamp boss throws off in its other
// look: two explosions where it appears, then a free fall out of the room.
// The engine's default drawing shows it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// How far below the room the piece falls before it goes.
constexpr double kBelowRoom = 48;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_vrdo_Create_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_scr_create_depth, x - CValue(8), y - CValue(12), -400, obj::o_fx_explosion);
    frame.call(fn_scr_create_depth, x + CValue(8), y - CValue(12), -400, obj::o_fx_explosion);
    frame.line(3);
    Builtin(self, b_gravity) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_vrdo_Step_0, self, other);
    frame.line(1);
    if (Builtin(self, b_y).get() > Builtin(self, b_room_height).get() + CValue(kBelowRoom))
        frame.call(fn_instance_destroy);
}

GameEvent g_create("o_enemy_swampboss_vrdo", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_swampboss_vrdo", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
