// objStagePortalPurple: a portal without requirements, open once a player
// exists and nothing loads. Holding up in it for 30 frames speeds its
// animation, raises the flash and hands over (room left, world-map exit,
// destination, stage end, the controller's change); a marker above it fades
// in as the player nears, unless the player came from its destination, and
// the screen glitches more the nearer the player is.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

constexpr int32_t kEnterFrames = 30;
constexpr double kNear = 128;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStagePortalPurple_Create_0, self, other);
    frame.line(1);
    Var(self, v_iEnter) = 0;
    Var(self, v_iAnim) = 0;
    Var(self, v_iUnlock) = 0;
    Var(self, v_destination) = rm::rm_stage_ionDark;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStagePortalPurple_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    if (Global(gv_stop).get() + Global(gv_inventory).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(5);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue near =
        CValue(1) - frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) / CValue(kNear);
    frame.line(6);
    const CValue destination = Var(self, v_destination).get();
    if (Global(gv_stage_prev).get() != destination) {
        Var(self, v_iAnim) += 0.1;
        frame.call(fn_draw_sprite_ext, spr::marker, frame.call(fn_floor, Var(self, v_iAnim).get()), x,
                   y - CValue(60), 1, 1, 0, 16777215, near);
    }
    frame.line(10);
    if (Global(gv_loading).get() == CValue(0) && Global(gv_player_exists).get() > CValue(0)) Var(self, v_iUnlock) = 1;
    frame.line(11);
    const bool entering = frame.call(fn_place_meeting, x, y, obj::o_player).truth() &&
                          Global(gv_move_up).get() > CValue(0) && Global(gv_inventory).get() == CValue(0) &&
                          Global(gv_pause).get() == CValue(0);
    frame.line(13);
    const CValue speed = Builtin(self, b_image_speed).get();
    if (entering && speed < CValue(2)) Builtin(self, b_image_speed) = speed + CValue(0.02);
    if (!entering && speed > CValue(1)) Builtin(self, b_image_speed) = speed - CValue(0.02);
    frame.line(15);
    if (Var(self, v_iUnlock).get() > CValue(0)) {
        if (entering) {
            if (Var(self, v_iEnter).get() < CValue(kEnterFrames)) {
                Var(self, v_iEnter) += 1;
                Global(gv_stage_flash) = Var(self, v_iEnter).get() / CValue(kEnterFrames);
            } else {
                frame.line(20);
                Global(gv_stage_prev) = Builtin(self, b_room).get();
                frame.call(fn_scrWorldMapSetExit, frame.call(fn_scr_stage_getid_remote, destination));
                // The destination goes into stage_next too, so the fader's own
                // change, if it comes first, leads to the same room.
                Global(gv_stage_next) = destination;
                Global(gv_stage_end) = 1;
                frame.call(fn_scr_goto, destination);
            }
        } else if (Var(self, v_iEnter).get() > CValue(0)) {
            Var(self, v_iEnter) -= 1;
        }
    }
    frame.line(28);
    const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    if (d < CValue(kNear)) {
        const CValue p = CValue(1) - d / CValue(kNear);
        frame.call(fn_scrGlitch, CValue(0.2) * p, p);
    }
}

GameEvent g_create("objStagePortalPurple", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStagePortalPurple", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
