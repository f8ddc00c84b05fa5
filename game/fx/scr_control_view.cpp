// scr_control_view(): the camera of view 0, once per step: publishes the view
// rectangle as it stood, then keeps the camera inside the room (outside a
// stage), follows the mouse cursor (debug, Alt held), glides to a pan target
// or follows the follow target; lets the shake decay and sets the view size.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr int kAltKey = 18;
constexpr int kPanSteps = 160;

RValue ScrControlView(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_view, self, other, argc, args);
    frame.line(1);
    const CValue cam = frame.call(fn_view_get_camera, 0);
    const CValue cx = frame.call(fn_camera_get_view_x, cam);
    const CValue cy = frame.call(fn_camera_get_view_y, cam);
    frame.line(2);
    Global(gv_view_x) = cx;
    Global(gv_view_y) = cy;
    Global(gv_view_w) = Global(gv_setview_w).get();
    Global(gv_view_h) = Global(gv_setview_h).get();
    Global(gv_view_xw) = Global(gv_view_x).get() + Global(gv_view_w).get();
    Global(gv_view_yh) = Global(gv_view_y).get() + Global(gv_view_h).get();
    Global(gv_view_xw2) = Global(gv_view_x).get() + Global(gv_view_w).get() * CValue(0.5);
    Global(gv_view_yh2) = Global(gv_view_y).get() + Global(gv_view_h).get() * CValue(0.5);
    frame.line(3);
    if (Global(gv_stage).get() == CValue(0)) {
        // Outside a stage the camera is only pushed back inside the room; the
        // upper bound comes last, so a room smaller than the view wins.
        CValue x = cx;
        CValue y = cy;
        if (x < CValue(0)) x = 0;
        if (y < CValue(0)) y = 0;
        const CValue room_w = Builtin(self, b_room_width).get();
        const CValue room_h = Builtin(self, b_room_height).get();
        if (x + Global(gv_setview_w).get() >= room_w) x = room_w - Global(gv_setview_w).get();
        if (y + Global(gv_setview_h).get() >= room_h) y = room_h - Global(gv_setview_h).get();
        frame.call(fn_camera_set_view_pos, cam, x, y);
    } else if (Global(gv_zdebug).get() > CValue(1) && frame.call(fn_keyboard_check, kAltKey).truth()) {
        frame.line(4);
        frame.call(fn_scr_view_follow, obj::o_mouse);
        Var(self, v_mpcd) = 0;
    } else if (Global(gv_stage_camx).get() + Global(gv_stage_camy).get() > CValue(0) &&
               Var(self, v_camcd).get() > CValue(0)) {
        frame.line(5);
        frame.call(fn_scr_view_coord, Global(gv_stage_camx).get(), Global(gv_stage_camy).get());
        Var(self, v_camcd) -= 1;
        // A pan can come before the first follow step has set the count.
        if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "mpcd").truth()) Var(self, v_mpcd) = 0;
        if (Global(gv_move_press).get() > CValue(1)) Var(self, v_mpcd) += 1;
        if (Var(self, v_mpcd).get() > CValue(1)) Var(self, v_camcd) = 0;
    } else {
        frame.line(6);
        Global(gv_stage_camx) = 0;
        Global(gv_stage_camy) = 0;
        frame.call(fn_scr_view_follow, Global(gv_view_follow).get());
        Var(self, v_camcd) = kPanSteps;
        Var(self, v_mpcd) = 0;
    }
    frame.line(7);
    frame.call(fn_scr_control_screenshake);
    frame.line(8);
    // The view keeps its base size in every state.
    const CValue w = Global(gv_setview_w).get();
    const CValue h = Global(gv_setview_h).get();
    frame.call(fn_camera_set_view_size, cam, w, h);
    frame.line(9);
    if (Global(gv_html).get() == CValue(0)) {
        frame.call(fn_view_set_wport, 0, w);
        frame.call(fn_view_set_hport, 0, h);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_view, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_control_view) = Method_New(&ScrControlView);
    return frame.ret();
}

GameScript g_script("scr_control_view", &ScrControlView);
GameGlobalScript g_file("scr_control_view", 10, &FileInit);

}  // namespace
