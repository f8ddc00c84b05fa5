// scr_fx_footsteps: the dust puffs behind a player running on the ground, drawn before
// the legs: a puff shows frames 0 to 4 over 15 drawn frames at a random offset.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Runs a puff animation from variables on the calling player, one step per call. footstepcd counts
// down to the next puff, footFx marks a puff under way and footFx1 is its frame. Standing still or
// leaving the ground returns before any of them changes, so a puff pauses undrawn and goes on at
// the next running step.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_footsteps, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_hspeed).get() == CValue(0) || !(Var(self, v_ground).get() > CValue(0))) return frame.ret();
    frame.line(2);
    if (Var(self, v_footstepcd).get() > CValue(0)) {
        Var(self, v_footstepcd) -= 1;
    } else {
        Var(self, v_footFx) = 1;
        Var(self, v_footFx1) = 0;
        Var(self, v_footFx2) = frame.call(fn_irandom_range, -8, 8);
        // Higher details shorten the wait: at 0 it is a random number up to 30, at 2 up to 30 - 8
        // = 22. A wait shorter than the puff cuts it off, since footFx1 starts again from 0.
        Var(self, v_footstepcd) = frame.call(fn_random, CValue(30) - Global(gv_details).get() * CValue(4));
    }
    frame.line(10);
    if (Var(self, v_footFx).get() > CValue(0)) {
        // Steps of 0.3 reach 4.2 on the 14th call; the 15th clears footFx and still draws frame 4
        // once.
        if (Var(self, v_footFx1).get() < CValue(4)) {
            Var(self, v_footFx1) += 0.3;
        } else {
            Var(self, v_footFx) = 0;
        }
        frame.call(fn_draw_sprite, spr::spr_5, frame.call(fn_floor, Var(self, v_footFx1).get()),
                   Builtin(self, b_x).get() + Var(self, v_footFx2).get(), Builtin(self, b_y).get() - CValue(1));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_footsteps, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_footsteps) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_footsteps", &Script);
GameGlobalScript g_file("scr_fx_footsteps", 10, &FileInit);

}  // namespace
