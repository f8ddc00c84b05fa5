// o_grenade: the red grenade. A melee blow or a parry knocks it back; else it
// explodes on the player, the shield or a block.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/grenade.h"

namespace {

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(3);
    // Called ahead of the melee test, so it runs on each contact check, whether or not a blow
    // lands.
    const CValue parry = frame.call(fn_scrPlayerParry);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(4);
    // Knocking back takes precedence: a grenade struck while it already overlaps the player, the
    // shield or a block is thrown back and does not explode in this check.
    if (frame.call(fn_place_meeting, x, y, obj::o_weapon_melee_col).truth() || parry > CValue(0)) {
        frame.call(fn_scr_sfx, 148);
        Grenade_KnockBack(frame, self);
    } else if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
               frame.call(fn_place_meeting, x, y, obj::player_shield).truth() ||
               frame.call(fn_place_meeting, x, y, obj::solid_ground).truth()) {
        frame.line(12);
        // Reached only with neither blow nor parry; one call covers all three targets, so touching
        // several at once still gives a single explosion.
        Grenade_Explode(frame, self, obj::o_fx_explosion_dmg_quiet, -400, obj::o_fx_explosion);
    }
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_Create_0, self, other);
    Grenade_Create(frame, self, 255, true);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_grenade_Step_0, self, other);
    Grenade_Step(frame, self, &Contact);
}

GameEvent g_create("o_grenade", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_grenade", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
