// scrStageCollection: the spike strips' set-up and per-frame work, and the end
// panels of the switchable laser barriers. The tech spikes hurt on contact in
// any orientation; the still spikes hand an upright touch from above to the
// catapult; a set stage switch removes any of them.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Sets up and runs the stage spikes, and draws the panels at both ends of a laser beam. The set-up
// script stores the animation speed, gravity switch and unlock id that the per-frame spike script
// reads on each run, so it has to run first. The panel script shares none of that state: it works
// from the caller's position, size and angle and from the sprite passed as argument 0. FileInit
// puts all three into globals as method values.
RValue ScrStageSpikeInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStageSpikeInit, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    if (Builtin(self, b_object_index).get() == CValue(obj::objStageTechSpikes)) Builtin(self, b_image_speed) = 1;
    frame.line(3);
    // Keeps the chosen speed, because ScrStageSpike overwrites image_speed with 0 during a stop
    // and needs this copy to start the animation again. 0 marks a strip that never animates.
    Var(self, v_iSpeed) = Builtin(self, b_image_speed).get();
    frame.line(4);
    Var(self, v_kill) = 0;
    Var(self, v_grav) = 0;
    // 0 means no stage switch. Since this call resets it, a strip's own id has to be assigned
    // afterwards.
    Var(self, v_unlockid) = 0;
    frame.line(5);
    frame.call(fn_scrScanInit);
    return frame.ret();
}

RValue ScrStageSpike(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStageSpike, self, other, argc, args);
    frame.line(1);
    if (Global(gv_stop).get() > CValue(0))
        Builtin(self, b_image_speed) = 0;
    else if (Var(self, v_iSpeed).get() != CValue(0))
        Builtin(self, b_image_speed) = Var(self, v_iSpeed).get();
    frame.line(2);
    // A strip out of view skips scanning, drawing, gravity and contact, but the switch test
    // further down still runs, so it can be removed while off screen.
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.line(3);
        frame.call(fn_scrScanStep);
        frame.call(fn_draw_self);
        frame.call(fn_scr_fx_hit);
        frame.line(4);
        if (Var(self, v_grav).get() > CValue(0)) frame.call(fn_scr_move_gravity);
        frame.line(5);
        if (Global(gv_stop).get() == CValue(0)) {
            if (Builtin(self, b_object_index).get() == CValue(obj::objStageTechSpikes)) {
                frame.line(6);
                if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player)
                        .truth())
                    frame.call(fn_scr_hpup, -12);
            } else if (Builtin(self, b_image_yscale).get() > CValue(0) &&
                       Builtin(self, b_image_angle).get() == CValue(0) &&
                       Builtin(self, b_y).get() > Global(gv_playery).get()) {
                // Reached with the player higher up, as y grows downward. The strength is 7 when
                // gv_iMoon is 0 and 7 - 5 = 2 when it is 1.
                frame.line(8);
                frame.call(fn_scr_player_remote_catapult, CValue(7) - CValue(5) * Global(gv_iMoon).get(), 0, 0);
            }
        }
    }
    frame.line(10);
    const CValue unlockid = Var(self, v_unlockid).get();
    // The zero test comes first so that a strip without a switch never looks up a flag.
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// Two end panels 8 px inside the ends of the beam's longer side, facing its centre.
RValue ScrStageLaserPanel(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStageLaserPanel, self, other, argc, args);
    frame.line(1);
    // A 64 by 16 beam gives 64 * 0.5 - 8 = 24, so each panel sits 24 px from the centre.
    const CValue half =
        frame.call(fn_max, Builtin(self, b_sprite_width).get(), Builtin(self, b_sprite_height).get()) * CValue(0.5) -
        CValue(8);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    // At an angle other than the four right ones these defaults stay, and both panels land on the
    // centre.
    CValue x1 = x, y1 = y, x2 = x, y2 = y, r1 = 0, r2 = 180;
    frame.line(2);
    // With y 200 and half 24, the lower panel is at 224 turned to 90 (up) and the upper one at 176
    // turned to 270 (down).
    if (angle == CValue(270) || angle == CValue(90)) {
        y1 = y + half;
        y2 = y - half;
        r1 = 90;
        r2 = 270;
    } else if (angle == CValue(180) || angle == CValue(0)) {
        x1 = x - half;
        x2 = x + half;
    }
    frame.line(3);
    frame.call(fn_draw_sprite_ext, frame.arg(0), -1, x1, y1, 1, 1, r1, 16777215, 1);
    frame.call(fn_draw_sprite_ext, frame.arg(0), -1, x2, y2, 1, 1, r2, 16777215, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrStageCollection, self, other, argc, args);
    frame.line(1);
    Global(gv_scrStageSpikeInit) = Method_New(&ScrStageSpikeInit);
    frame.line(2);
    Global(gv_scrStageSpike) = Method_New(&ScrStageSpike);
    frame.line(3);
    Global(gv_scrStageLaserPanel) = Method_New(&ScrStageLaserPanel);
    return frame.ret();
}

GameScript g_init("scrStageSpikeInit", &ScrStageSpikeInit);
GameScript g_spike("scrStageSpike", &ScrStageSpike);
GameScript g_panel("scrStageLaserPanel", &ScrStageLaserPanel);
GameGlobalScript g_file("scrStageCollection", 10, &FileInit);

}  // namespace
