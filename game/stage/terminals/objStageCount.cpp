// objStageCount: a sign that counts live instances of an object, the stage's
// uplinks still to make, or enemies with an offset, and near the view shows
// the count over an icon. At zero it shows its done frame and, once, sets its
// flag and pans the camera to itself. It all runs in the Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

// Each draw picks a count and an icon by mode, then stops early if the sign is far from the view,
// then settles the done state and finally draws. Create sets both mode switches to 0, so a fresh
// sign counts instances of its object. Because the view test comes before the done state, a count
// that reaches zero off screen sets its flag only once the sign is near the view.
constexpr double kViewMargin = 64;
constexpr int32_t kWhite = 16777215;
constexpr int32_t kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCount_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iObject) = obj::obj_74;
    Var(self, v_iTerminal) = 0;
    Var(self, v_iEnemies) = 0;
    Var(self, v_iChangeAmount) = 0;
    Var(self, v_haveScanned) = 0;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCount_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    // This plain instance count is the fallback, and either mode below replaces both it and the
    // icon.
    CValue count = frame.call(fn_instance_number, Var(self, v_iObject).get());
    int32_t icon = spr::clone_normal;
    if (Var(self, v_iTerminal).get() > CValue(0)) {
        const CValue stage = Global(gv_stage_id).get();
        CValue made = 0;
        // Adds up the stage's four table entries. With entries of 1, 0, 1 and 0, made is 2 and the
        // sign shows 2.
        for (int32_t n = 1; n <= 4; ++n) made = made + door_table_get(v_stage_uplink, stage, n);
        count = CValue(4) - made;
        icon = spr::spr_222;
    }
    // Tested last, so this mode wins when both switches are on. The offset is added before the
    // clamp to 0..99: 2 live instances with an offset of -3 give 0, which counts as done.
    if (Var(self, v_iEnemies).get() > CValue(0)) {
        count = frame.call(fn_clamp, frame.call(fn_instance_number, Var(self, v_iObject).get()) +
                                         Var(self, v_iChangeAmount).get(),
                           0, 99);
        icon = spr::repair_drone;
    }
    frame.line(10);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!(x < Global(gv_view_xw).get() + CValue(kViewMargin) && x > Global(gv_view_x).get() - CValue(kViewMargin) &&
          y < Global(gv_view_yh).get() + CValue(kViewMargin) && y > Global(gv_view_y).get() - CValue(kViewMargin)))
        return;
    frame.line(12);
    if (Global(gv_dialog).get() == CValue("")) {
        if (count <= CValue(0)) {
            Builtin(self, b_image_index) = 1;
            const CValue unlockid = Var(self, v_unlockid).get();
            // An unlockid of 0 means there is no flag to set. The flag is both result and guard:
            // once it is set, later draws skip the camera move.
            if (unlockid > CValue(0) && Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) &&
                door_flag(unlockid) == CValue(0)) {
                door_flag_set(frame, unlockid, 1);
                frame.call(fn_scr_camove);
            }
        } else {
            Builtin(self, b_image_index) = 0;
        }
    }
    frame.line(20);
    frame.call(fn_draw_self);
    frame.call(fn_draw_sprite_ext, icon, 0, x, y - CValue(20), 0.5, 0.5, 0, kWhite, 0.6);
    frame.call(fn_draw_text_pixel, frame.call(fn_string, count), x, y - CValue(52), 1, 1, kAqua, 0.6, 0, 1);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageCount", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageCount", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
