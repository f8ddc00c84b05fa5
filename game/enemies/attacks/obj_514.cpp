// obj_514: a red grenade knocked back by a melee blow or a parry. It falls
// under gravity 0.4 and ends on a block with a quiet blast; one that flies off
// past the room's edge is dropped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_514_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_gravity) = 0.4;
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_514_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth()) {
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion_dmg_quiet);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(7);
    Attack_DropWhenLost(frame, self, 0);
}

GameEvent g_create("obj_514", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_514", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
