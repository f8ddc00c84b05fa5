// o_fx_darkness: the stage-entry overlay. While a stage opens it keeps the
// room under a black surface with the stage's name cut out of it and the
// loading word below, counts down the loading time (cut short by fire, jump
// or block), fades the texts out and then clears global.loading.

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/stage_objects/darkness_clear.h"
#include "game/core/stage_objects/folder_names.h"

namespace {

// Runs the whole loading sequence from its Draw event, so its timers count draws, not seconds.
// Create copies global.stage into global.loading; while that is above 0, Draw builds the surface,
// cuts the name into it, advances the countdown and then the fade, and lays the surface over the
// room. Once global.loading is 0, Draw only frees the surface and returns. RoomEnd frees it too,
// for a room left before that point.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_darkness_Create_0, self, other);
    frame.line(1);
    Global(gv_loading) = Global(gv_stage).get();
    frame.line(2);
    Var(self, v_stagenam) = 0;
    Var(self, v_lsurf) = -1;
    Var(self, v_reduceAlpha) = 0.6;
    Var(self, v_inc) = 0;
    Var(self, v_loadcd) = 180;
    Var(self, v_tempdark) = 1;
    Var(self, v_waitBlend) = 3;
    Var(self, v_isLate) = 0;
    Var(self, v_skipre) = 0;
    frame.line(3);
    Var(self, v_str_entering) = "SYNCHRONIZING";
    if (Global(gv_language).get() == CValue(1)) Var(self, v_str_entering) = "SYNCHRONISIERUNG";
}

double Number(const CValue& v) { return v.real(); }

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_darkness_Draw_0, self, other);
    frame.line(1);
    const CValue centre = Global(gv_view_xw2).get();
    frame.line(2);
    // The texts stay invisible for about 50 draws and then fade in over about 50 more: at 1.5 the
    // clamp gives 0.5.
    if (Var(self, v_isLate).get() < CValue(2)) Var(self, v_isLate) += 0.02;
    const double fadeIn = Number(frame.call(fn_clamp, Var(self, v_isLate).get() - CValue(1), 0, 1));
    frame.line(3);
    if (!(Global(gv_loading).get() > CValue(0))) {
        if (frame.call(fn_surface_exists, Var(self, v_lsurf).get()).truth())
            frame.call(fn_surface_free, Var(self, v_lsurf).get());
        return;
    }
    frame.line(4);
    if (Global(gv_stage).get() > CValue(0)) {
        if (Var(self, v_reduceAlpha).get() > CValue(0)) {
            // From 0.6 this takes about 200 draws at 0.003, or about 75 at 0.008 once v_skipre is
            // 1.
            Var(self, v_reduceAlpha) -= 0.003 + 0.005 * Number(Var(self, v_skipre).get());
        } else {
            Var(self, v_reduceAlpha) = 0;
        }
        frame.call(fn_draw_sprite_ext, spr::spr_1350, 0, -8, -8, 1, 1, 0, 16777215, Var(self, v_reduceAlpha).get());
    }
    frame.line(5);
    // Surfaces are volatile and can vanish at any time, so this is checked on each draw. The draw
    // that creates one stops here, and the countdown does not advance in it.
    if (!frame.call(fn_surface_exists, Var(self, v_lsurf).get()).truth()) {
        Var(self, v_lsurf) = frame.call(fn_surface_create, Builtin(self, b_room_width).get(),
                                        Builtin(self, b_room_height).get());
        return;
    }
    frame.line(6);
    // A target the device refuses (no texture behind the surface) is not reset.
    const bool targeted = frame.call(fn_surface_set_target, Var(self, v_lsurf).get()).truth();
    // The clear has to follow the target change and come before the name is cut, or cuts from
    // earlier draws would stay in the surface.
    darkness_clear_surface(frame, self, Var(self, v_lsurf).get(), targeted);
    frame.line(7);
    const bool menuRoom = Builtin(self, b_room).get() == CValue(rm::rm_menu);
    CValue held = Global(gv_loading).get();
    held += Global(gv_stop).get();
    if (held == CValue(0) || menuRoom) {
        frame.line(8);
        if (Global(gv_thunder).get() == CValue(1)) {
            // The roll must exceed 198: a range of 200 allows 199 and 200, 2 values of 201, while
            // a range of 50 can never reach it, so no flash starts while v_tempdark is below 0.5.
            const int32_t range = Var(self, v_tempdark).get() < CValue(0.5) ? 50 : 200;
            if (frame.call(fn_irandom, range) > CValue(198)) {
                Var(self, v_tempdark) = frame.call(fn_random_range, 0.2, 0.3);
                const CValue x = frame.call(fn_irandom_range, Global(gv_view_x).get(), Global(gv_view_xw2).get());
                frame.call(fn_scr_create_depth, x, 0, frame.call(fn_choose, 2147483433, 2147483433, 2147483250),
                           obj::o_fx_blitz);
                frame.call(fn_scr_debugmsg, "BLITZ! = 200");
            }
        }
        frame.line(9);
        const double dark = Number(Var(self, v_tempdark).get());
        if (dark != 1) {
            if (dark < 1) Var(self, v_tempdark) += 0.005;
            if (Var(self, v_tempdark).get() > CValue(1)) Var(self, v_tempdark) -= 0.005;
        }
        frame.line(10);
        Global(gv_loading) = 0;
    } else {
        frame.line(12);
        CValue input = Global(gv_move_fire).get();
        input += Global(gv_move_jump).get();
        input += Global(gv_move_block).get();
        // Input counts only below 80, so at least the first 100 counts of the 180 cannot be
        // skipped.
        if (Var(self, v_loadcd).get() < CValue(80) && input > CValue(0)) Var(self, v_skipre) = 1;
        frame.line(13);
        if (Var(self, v_loadcd).get() > CValue(0) && Var(self, v_skipre).get() == CValue(0)) {
            Var(self, v_loadcd) -= 1;
        } else {
            // Brings the name copy's fade into step with this one. After a full countdown
            // v_waitBlend is still near 1.2, and without the cap the copy would stay at full
            // strength for some 20 draws more.
            if (Var(self, v_waitBlend).get() > CValue(1)) Var(self, v_waitBlend) = 1;
            Var(self, v_skipre) = 1;
            if (Var(self, v_inc).get() < CValue(1)) {
                // v_skipre has just been set to 1, so the step is 0.02 and the fade takes about 50
                // draws.
                Var(self, v_inc) += 0.002 + 0.018 * Number(Var(self, v_skipre).get());
            } else {
                Global(gv_loading) = 0;
            }
        }
        frame.line(20);
        frame.call(fn_draw_set_blend_mode, 3);
        // 0 means the name has not been looked up yet; the result is kept for later draws.
        if (Var(self, v_stagenam).get() == CValue(0))
            Var(self, v_stagenam) = frame.call(fn_scr_stage_get_name, Builtin(self, b_room).get());
        const double inc = Number(Var(self, v_inc).get());
        const CValue y = Global(gv_view_y).get() + CValue(80);
        frame.call(fn_draw_text_pixel, Var(self, v_stagenam).get(), centre, y, 1, 1, 16777215, (1 - inc) * fadeIn, 0,
                   2);
        // This layer stays at full strength until v_inc passes 0.5: at 0.25 the two alphas are
        // 0.75 and 1.5, at 0.75 they are 0.25 and 0.5, each times fadeIn.
        frame.call(fn_draw_text_pixel, Var(self, v_stagenam).get(), centre, y, 1, 1, 16777215, (2 - 2 * inc) * fadeIn,
                   0, 5);
        frame.call(fn_draw_set_blend_mode, 0);
    }
    frame.line(25);
    // The target must be given back before the draws below, which go over the room and include the
    // surface itself.
    if (targeted) frame.call(fn_surface_reset_target);
    frame.line(26);
    if (Global(gv_loading).get() > CValue(0) && !menuRoom) {
        double copy = 1;
        if (Var(self, v_waitBlend).get() > CValue(0)) Var(self, v_waitBlend) -= 0.01;
        // Above 1 the value is only a delay and the copy keeps its full 0.5 alpha; below 1 it
        // scales that alpha.
        if (Var(self, v_waitBlend).get() < CValue(1)) copy = Number(Var(self, v_waitBlend).get());
        frame.call(fn_draw_text_pixel, Var(self, v_stagenam).get(), centre, Global(gv_view_y).get() + CValue(80), 1, 1,
                   16777215, copy * 0.5, 0, 2);
    }
    frame.line(30);
    const double shieldColour = Global(gv_player_shield).get() > CValue(0) ? 16776960 : 0;
    // The surface is as large as the room and drawn at 0, 0, so the name's view coordinates land
    // in the same place on both.
    frame.call(fn_draw_surface_ext, Var(self, v_lsurf).get(), 0, 0, 1, 1, 0, shieldColour,
               frame.call(fn_clamp, Var(self, v_tempdark).get(), 0, 1));
    frame.line(31);
    // Tests for exactly 1, so the word appears only when the stage value copied in Create was 1.
    if (Global(gv_loading).get() == CValue(1)) {
        const double inc = Number(Var(self, v_inc).get());
        frame.call(fn_draw_text_pixel, Var(self, v_str_entering).get(), centre, Global(gv_view_y).get() + CValue(160), 1,
                   1, 16777215, (1 - inc) * fadeIn, 0, 0);
    }
}

void RoomEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_darkness_Other_5, self, other);
    frame.line(1);
    // A surface is not released along with the instance that made it, so it is freed before the
    // instance goes.
    if (frame.call(fn_surface_exists, Var(self, v_lsurf).get()).truth())
        frame.call(fn_surface_free, Var(self, v_lsurf).get());
    frame.line(2);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_darkness", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_darkness", EVENT_DRAW, 0, &Draw);
GameEvent g_roomEnd("o_fx_darkness", EVENT_OTHER, EVENT_OTHER_ROOM_END, &RoomEnd);

}  // namespace
