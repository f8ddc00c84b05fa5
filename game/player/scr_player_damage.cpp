// scr_player_damage: hurts the player by 3 on contact with an electrified object, looking
// two steps ahead, and draws the spark where the shock is found.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The shock flag is rewritten on every run, so it ends as soon as the contact does. It doesn't
// gate the damage: each run in contact costs another 3 hit points.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_damage, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Looking two steps ahead catches a hazard before the player overlaps it. At x 100 with hspeed
    // 2 the test is made at x 104.
    const CValue aheadX = x + CValue(2) * Builtin(self, b_hspeed).get();
    const CValue aheadY = y + CValue(2) * Builtin(self, b_vspeed).get();
    frame.line(1);
    // The probes one pixel below and above also catch a hazard the player stands on or touches
    // from beneath. They are joined by "or", so meeting both still hurts only once per run.
    if (frame.call(fn_place_meeting, aheadX, aheadY + CValue(1), obj::electric_hazard).truth() ||
        frame.call(fn_place_meeting, aheadX, aheadY - CValue(1), obj::electric_hazard).truth()) {
        Var(self, v_elektroShock) = 1;
        frame.call(fn_scr_hpup, -3);
        // The spark appears at the player's present position, not at the probed one, with a random
        // frame from 0 to 3 and a random opacity.
        frame.call(fn_draw_sprite_ext, spr::spr_551, frame.call(fn_irandom, 3), x, y, 1, 1, 0, 16777215,
                   frame.call(fn_random_range, 0.4, 0.8));
    } else {
        Var(self, v_elektroShock) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_damage, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_damage) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_damage", &Script);
GameGlobalScript g_file("scr_player_damage", 10, &FileInit);

}  // namespace
