// o_grenade_nocol: the red grenade that flies through blocks. Only a melee
// blow knocks it back; it explodes on the player, the shield, object 185 or
// once it falls below the room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/grenade.h"

namespace {

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    if (frame.call(fn_place_meeting, x, y, obj::o_weapon_melee_col).truth()) {
        Grenade_KnockBack(frame, self);
    } else if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
               frame.call(fn_place_meeting, x, y, obj::player_shield).truth() ||
               frame.call(fn_place_meeting, x, y, obj::damage_area).truth() ||
               y > Builtin(self, b_room_height).get()) {
        frame.line(10);
        Grenade_Explode(frame, self, obj::o_fx_explosion_dmg_quiet, -400, -1);
    }
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_nocol_Create_0, self, other);
    Grenade_Create(frame, self, 255, false);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_nocol_Step_0, self, other);
    Grenade_Step(frame, self, &Contact);
}

GameEvent g_create("o_grenade_nocol", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_grenade_nocol", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
