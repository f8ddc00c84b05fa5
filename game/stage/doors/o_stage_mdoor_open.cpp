// o_stage_mdoor_open: the unlocked two-lock door. Its leaf opens for the
// player or an enemy within 48 px and keeps moving while the game is frozen;
// given a flag by room code, it turns into a plain closed door at depth 600
// once that flag is 0 (the piece an M-door makes has none and stays open).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/door_leaf.h"
#include "game/stage/doors/folder_names.h"

namespace {

constexpr double kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_mdoor_open_Create_0, self, other);
    frame.line(1);
    door_leaf_init(self);
    Var(self, v_unlockid) = 0;
    frame.line(2);
    frame.call(fn_scr_roundpos);
    frame.line(3);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kAqua);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_mdoor_open_Step_0, self, other);
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid > CValue(0) && door_flag(unlockid) == CValue(0)) {
        frame.line(2);
        const CValue door =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 600, obj::o_stage_door);
        Var(self, v_myclone) = door;
        const CValue xscale = Builtin(self, b_image_xscale).get();
        const CValue yscale = Builtin(self, b_image_yscale).get();
        const CValue angle = Builtin(self, b_image_angle).get();
        for (ZMObjectBase* d : frame.with(door)) {
            Builtin(d, b_image_xscale) = xscale;
            Builtin(d, b_image_yscale) = yscale;
            Builtin(d, b_image_angle) = angle;
            Var(d, v_unlockid) = unlockid;
        }
        frame.line(4);
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_scr_camove);
        frame.call(fn_instance_destroy);
    }
    frame.line(8);
    door_leaf_step(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_mdoor_open_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_mdoor_open", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_mdoor_open", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_mdoor_open", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
