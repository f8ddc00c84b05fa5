// o_grenade_blu: the blue grenade. It passes the player and explodes on an
// enemy or a block, leaving the blue explosion.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/grenade.h"

namespace {

// Tests neither the player, the shield, a melee blow nor a parry, so unlike the red grenade this
// one is not knocked back here and flies through the player.
void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    // The block is tested only when no enemy is touched, and either one leads to the same single
    // explosion.
    if (frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth() ||
        frame.call(fn_place_meeting, x, y, obj::solid_ground).truth())
        Grenade_Explode(frame, self, obj::blue_explosion, 1200, -1);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_blu_Create_0, self, other);
    Grenade_Create(frame, self, 16776960, false);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_blu_Step_0, self, other);
    // Shares the step routine with o_grenade; the two differ in the Contact passed here and in the
    // values given to Grenade_Create.
    Grenade_Step(frame, self, &Contact);
}

GameEvent g_create("o_grenade_blu", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_grenade_blu", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
