// objStagePortal: a planet portal. It opens by its requirements (power cores
// or a stage flag, and the reactor where asked), pulses, and takes a player
// who holds up alone in it for 30 frames, raising the flash as the hold
// builds; the hand-over records the room left, the destination and the stage
// end and asks the controller for the change. A gauge below it shows the
// cores held, or whether its planet's core was found.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

constexpr int32_t kEnterFrames = 30;
// The stage and flag of the main reactor (Reactor Zone, flag 5).
constexpr int32_t kReactorStage = 69;
constexpr int32_t kReactorFlag = 5;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStagePortal_Create_0, self, other);
    frame.line(1);
    Var(self, v_myid) = 1;
    Var(self, v_iLerpMax) = 1;
    Var(self, v_iLerpMin) = 0.5;
    Var(self, v_iEnter) = 0;
    Var(self, v_iSaid) = 0;
    Var(self, v_iUnlock) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_destination) = rm::rm_stage_ionDark;
    Var(self, v_iLerp) = frame.call(fn_random_range, Var(self, v_iLerpMin).get(), Var(self, v_iLerpMax).get());
    Var(self, v_iKeyReq) = 0;
    Var(self, v_iReactorReq) = 0;
    Var(self, v_hardLock) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStagePortal_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    Builtin(self, b_image_index) = Var(self, v_myid).get();
    frame.line(3);
    const CValue lerpMin = Var(self, v_iLerpMin).get();
    const CValue lerpMax = Var(self, v_iLerpMax).get();
    if (Builtin(self, b_image_alpha).get() <= lerpMin + CValue(0.1)) Var(self, v_iLerp) = lerpMax;
    if (Builtin(self, b_image_alpha).get() >= lerpMax - CValue(0.1)) Var(self, v_iLerp) = lerpMin;
    Builtin(self, b_image_alpha) = frame.call(fn_lerp, Builtin(self, b_image_alpha).get(), Var(self, v_iLerp).get(), 0.02);
    frame.line(7);
    CValue open = 0;
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid > CValue(0)) {
        if (door_flag(unlockid) > CValue(0)) open = 1;
    } else if (Global(gv_player_key).get() >= Var(self, v_iKeyReq).get()) {
        open = 1;
    }
    frame.line(12);
    if (Var(self, v_iReactorReq).get() == CValue(0) || door_flag_of(kReactorStage, kReactorFlag) > CValue(0))
        Var(self, v_iUnlock) = open;
    frame.line(14);
    frame.call(fn_draw_self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(),
               CValue(9) - CValue(9) * Var(self, v_iUnlock).get(), x, y);
    frame.call(fn_scr_fx_hit);
    frame.line(17);
    const CValue up = frame.call(fn_scrMoveUpOnly);
    const bool entering = frame.call(fn_place_meeting, x, y, obj::o_player).truth() && up > CValue(0) &&
                          Global(gv_loading).get() == CValue(0) && Global(gv_time_room).get() > CValue(2) &&
                          Global(gv_inventory).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
                          Var(self, v_hardLock).get() == CValue(0);
    frame.line(20);
    if (Var(self, v_iUnlock).get() > CValue(0)) {
        if (entering) {
            if (Var(self, v_iEnter).get() < CValue(kEnterFrames)) {
                Var(self, v_iEnter) += 1;
                Global(gv_stage_flash) = Var(self, v_iEnter).get() / CValue(kEnterFrames);
            } else {
                frame.line(25);
                Global(gv_stage_prev) = Builtin(self, b_room).get();
                // The destination goes into stage_next too, so the fader's own
                // change, if it comes first, leads to the same room.
                Global(gv_stage_next) = Var(self, v_destination).get();
                Global(gv_stage_end) = 1;
                frame.call(fn_scr_goto, Var(self, v_destination).get());
            }
        } else if (Var(self, v_iEnter).get() > CValue(0)) {
            Var(self, v_iEnter) -= 1;
        }
    }
    frame.line(32);
    if (Var(self, v_iUnlock).get() == CValue(0) && Var(self, v_myid).get() == CValue(2) && entering &&
        Var(self, v_iSaid).get() == CValue(0)) {
        if (door_flag(2) > CValue(0)) frame.call(fn_scr_dialog, frame.call(fn_scr_text, 293), 7);
        else frame.call(fn_scr_dialog, frame.call(fn_scr_text, 281), 6);
        Var(self, v_iSaid) = 1;
    }
    frame.line(38);
    const CValue keyReq = Var(self, v_iKeyReq).get();
    if (keyReq > CValue(1)) {
        CValue gauge = spr::portal_power_core_indicator;
        if (keyReq == CValue(3)) gauge = spr::portal_gauge_three;
        if (keyReq == CValue(2)) gauge = spr::portal_gauge_two;
        frame.call(fn_draw_sprite, gauge, frame.call(fn_clamp, Global(gv_player_key).get(), 0, keyReq), x - CValue(1),
                   y + CValue(1));
    } else {
        frame.call(fn_draw_sprite, spr::portal_power_core_indicator, frame.call(fn_scrGetPowerCorePlanet, Var(self, v_myid).get()),
                   x - CValue(1), y + CValue(1));
    }
}

GameEvent g_create("objStagePortal", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStagePortal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
