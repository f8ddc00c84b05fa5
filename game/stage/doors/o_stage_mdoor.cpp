// o_stage_mdoor: the closed two-lock door, a terrain block with a flickering
// red lamp. Every 20 frames it opens silently into its opening piece at depth
// 600 when its flag, and its second flag when one is given, read exactly 1.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Polls its flags from a repeating alarm and, once they allow it, replaces itself: the opening
// piece takes over position, scale and angle, then the lamp and the door itself are removed. Both
// lock numbers start at 0, so the door stays shut until an unlockid is assigned after Create.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_mdoor_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_open) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_unlockid2) = 0;
    Builtin(self, b_alarm, 0) = 20;
    frame.line(3);
    frame.call(fn_scr_roundpos);
    frame.line(4);
    // Comes after scr_roundpos, so the lamp is placed at whatever position that call leaves.
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_mdoor_Alarm_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(2);
    Builtin(self, b_alarm, 0) = 20;
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1,
               frame.call(fn_random_range, 0.3, 1));
    frame.line(4);
    const CValue second = Var(self, v_unlockid2).get();
    // A 0 here means no second lock and skips the flag lookup. With unlockid 3 and unlockid2 0,
    // flag 3 at 1 opens the door; with unlockid 0 and unlockid2 4 it stays shut even if flag 4 is
    // 1, because the first lock is required.
    const bool secondLock = second == CValue(0) || door_flag(second) == CValue(1);
    frame.line(5);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid > CValue(0) && door_flag(unlockid) == CValue(1) && secondLock) {
        frame.line(6);
        const CValue piece = frame.call(fn_scr_create_depth, x, y, 600, obj::o_stage_mdoor_open);
        Var(self, v_myclone) = piece;
        const CValue xscale = Builtin(self, b_image_xscale).get();
        const CValue yscale = Builtin(self, b_image_yscale).get();
        const CValue angle = Builtin(self, b_image_angle).get();
        for (ZMObjectBase* p : frame.with(piece)) {
            Builtin(p, b_image_xscale) = xscale;
            Builtin(p, b_image_yscale) = yscale;
            Builtin(p, b_image_angle) = angle;
        }
        frame.line(8);
        // Has to come before instance_destroy, as the lamp's handle is kept in this instance; the
        // piece has already made its own lamp in its Create.
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_scr_camove);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_stage_mdoor", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_mdoor", EVENT_ALARM, 0, &Alarm0);

}  // namespace
