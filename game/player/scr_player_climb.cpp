// scr_player_climb: grabs and leaves ladders (with a short grace after leaving), pulls
// the player onto the ladder's axis and sets the climbing speed; on ICAR a ladder held
// without input slides the player down.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Two variables carry the state. v_climbing is the hold, set to 1 on grabbing and faded after the
// ladder is lost, while v_climb is a 0 or 1 flag derived from it on each run. scr_player_dir reads
// both: v_climb stops the running speed and v_climbing blocks a new dash.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_climb, self, other, argc, args);
    frame.line(1);
    // Adding the down input to y lets a player who stands on top of a ladder find it beneath the
    // feet.
    const bool ladder = frame.call(fn_place_meeting, Builtin(self, b_x).get(),
                                   Builtin(self, b_y).get() + Var(self, v_pmov_down).get(), obj::o_stage_ladder)
                            .truth();
    // An open inventory counts as no input, so a ladder can't be grabbed or centred on from the
    // menu.
    const CValue input = Global(gv_inventory).get() != CValue(0)
                             ? CValue(0)
                             : Var(self, v_pmov_up).get() + Var(self, v_pmov_down).get();
    frame.line(4);
    // Jumping lets go only while neither up nor down is held. With input at zero the grab below
    // can't take the ladder back in the same run.
    if (Var(self, v_pmov_jump).get() > CValue(0) && Var(self, v_climbing).get() > CValue(0) && input == CValue(0)) {
        Var(self, v_climbing) = 0;
        Var(self, v_djump) = frame.call(fn_scr_skill_active, 67);
    }
    frame.line(8);
    if (!ladder) {
        // The hold falls from 1 by 0.1 per run, which gives about ten runs of grace after contact
        // is lost.
        if (Var(self, v_climbing).get() > CValue(0)) Var(self, v_climbing) -= 0.1;
    } else if (input > CValue(0)) {
        Var(self, v_climbing) = 1;
    }
    frame.line(13);
    if (Var(self, v_climbing).get() > CValue(0)) {
        if (Global(gv_move_up).get() > CValue(0) && Builtin(self, b_vspeed).get() > CValue(0)) {
            Builtin(self, b_gravity) = 0;
            Builtin(self, b_vspeed) = 0;
        }
        // With something solid below, the player keeps the hold but doesn't count as climbing, so
        // walking stays possible at the foot of a ladder.
        Var(self, v_climb) = Var(self, v_blocol_do).get() == CValue(0) ? 1 : 0;
        frame.line(19);
        const CValue nearest = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                          obj::o_stage_ladder);
        if (frame.call(fn_instance_exists, nearest).truth()) {
            CValue lx;
            for (ZMObjectBase* l : frame.with(nearest)) lx = Builtin(l, b_x).get();
            // Climbing needs a camera at rest and no open dialog. If either fails, the branch
            // further down holds the player still.
            const bool free = frame.call(fn_floor, Global(gv_stage_camx).get() + Global(gv_stage_camy).get()) == CValue(0) &&
                              Global(gv_dialog).get() == CValue("");
            // The player is placed on the rounded axis, but the side and distance tests use the
            // exact ladder position.
            const CValue axis = frame.call(fn_round, lx);
            frame.line(25);
            if (Builtin(self, b_x).get() != axis) {
                bool centre = true;
                const CValue px = Global(gv_playerx).get();
                // Pushing away from the ladder turns the pull off, so the player can walk off it
                // sideways.
                if (lx < px && Global(gv_move_right).get() > CValue(0)) centre = false;
                if (lx > px && Global(gv_move_left).get() > CValue(0)) centre = false;
                if (centre && input != CValue(0)) {
                    const CValue x = Builtin(self, b_x).get();
                    // The pull is one pixel per run and snaps within one pixel. With a ladder at
                    // 100, a player at 97 goes to 98, 99 and then 100. The snap is what makes the
                    // equality test on the axis below come true.
                    if (x >= lx - CValue(1) && x <= lx + CValue(1)) {
                        Builtin(self, b_x) = axis;
                    } else if (!frame.call(fn_place_meeting, x, Builtin(self, b_y).get(), obj::solid_ground).truth()) {
                        Builtin(self, b_x) = x > lx ? x - CValue(1) : x + CValue(1);
                    }
                }
            }
            frame.line(38);
            // Climbing speeds apply only exactly on the axis; until then the vertical speed is
            // left to the other code.
            if (Builtin(self, b_x).get() == axis) {
                if (input < CValue(1)) Builtin(self, b_vspeed) = 0;
                if (!free) {
                    Builtin(self, b_vspeed) = 0;
                } else {
                    // Up moves at 1 and down at 2 px per run, or 0 when that side is blocked. Down
                    // is tested second, so it wins when both are held.
                    if (Var(self, v_pmov_up).get() > CValue(0))
                        Builtin(self, b_vspeed) = Var(self, v_blocol_up).get() != CValue(0) ? 0 : -1;
                    if (Var(self, v_pmov_down).get() > CValue(0))
                        Builtin(self, b_vspeed) = Var(self, v_blocol_do).get() != CValue(0) ? 0 : 2;
                    // This has to follow the reset for missing input above, because it replaces
                    // that zero with a slow slide of 1.
                    if (Var(self, v_pmov_up).get() == CValue(0) && Var(self, v_pmov_down).get() == CValue(0) &&
                        Var(self, v_planetId).get() == CValue(5) && Global(gv_stage_end).get() == CValue(0) &&
                        Global(gv_stop).get() == CValue(0) && Global(gv_dialog).get() == CValue(""))
                        Builtin(self, b_vspeed) = 1;
                }
            }
        }
    } else {
        frame.line(55);
        Var(self, v_climb) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_climb, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_climb) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_climb", &Script);
GameGlobalScript g_file("scr_player_climb", 10, &FileInit);

}  // namespace
