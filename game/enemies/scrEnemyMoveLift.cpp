// scrEnemyMoveLift: the enemy that drops into the stage: falls straight above
// the room, glides diagonally inside it, is removed below the view, and
// bursts into debris with shake and glitch near the player when it dies.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The debris of the death burst, in order of creation.
struct Piece {
    // Object index that is handed to fn_scr_create_depth.
    int32_t object;
    // Lower depths are drawn in front, so the small explosions at -410 cover the large ones at
    // -400, while the parts at 820 lie far behind.
    double depth;
};
const Piece kBurst[] = {{obj::o_fx_explosion, -400},      {obj::o_fx_explosion, -400}, {obj::o_fx_explosion_mini, -410},
                        {obj::o_fx_explosion_mini, -410}, {obj::o_fx_parts, 820},      {obj::o_fx_parts, 820}};

// Steers first, then handles death, then the exit below the view. Both endings only set
// v_iDestroy; the instance is not destroyed here.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveLift, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    // Below this height no speed is assigned any more, and the enemy drifts on with the last
    // hspeed and vspeed, which persist between calls.
    if (Builtin(self, b_y).get() < Global(gv_view_yh).get()) {
        if (Builtin(self, b_y).get() < CValue(-24)) {
            Builtin(self, b_hspeed) = 0;
            // A scale of -1 makes the later glide go right, towards a player on that side.
            // Otherwise the scale it came with stays.
            if (Builtin(self, b_x).get() < Global(gv_playerx).get()) Builtin(self, b_image_xscale) = -1;
            Var(self, v_vSpi) = 2;
        } else {
            // The glide runs against the sign of the scale: -1 gives hspeed 1. With vspeed 1 that
            // is a 45 degree path, at half the earlier falling speed.
            Builtin(self, b_hspeed) = Builtin(self, b_image_xscale).get() * CValue(-1);
            Var(self, v_vSpi) = 1;
        }
        Builtin(self, b_vspeed) = Var(self, v_vSpi).get();
    }
    frame.line(12);
    // v_iDestroy limits the burst to a single time, even if further calls follow with no hit
    // points left.
    if (Var(self, v_hp).get() <= CValue(0) && Var(self, v_iDestroy).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // Each piece gets its own random spot, up to 8 px from the centre on both axes.
        for (const Piece& piece : kBurst)
            frame.call(fn_scr_create_depth, frame.call(fn_irandom_range, x - CValue(8), x + CValue(8)),
                       frame.call(fn_irandom_range, y - CValue(8), y + CValue(8)), piece.depth, piece.object);
        frame.line(19);
        frame.call(fn_scr_sfx, frame.call(fn_choose, 14, 68, 69));
        // The debris and sound come at any distance; only the shake and glitch need the player
        // within 128 px.
        if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(128)) {
            Global(gv_screenshake) = 1;
            Global(gv_glitch) = 60;
        }
        Var(self, v_iDestroy) = 1;
    }
    frame.line(26);
    // The 32 px margin lets the enemy leave the view first. As this follows the death test, an
    // enemy that dies in the same call still bursts, while one merely leaving does not.
    if (Builtin(self, b_y).get() > Global(gv_view_yh).get() + CValue(32)) Var(self, v_iDestroy) = 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveLift, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveLift) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveLift", &Script);
GameGlobalScript g_file("scrEnemyMoveLift", 10, &FileInit);

}  // namespace
