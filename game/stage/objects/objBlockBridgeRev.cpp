// objBlockBridgeRev: a bridge whose flag is set; it runs through its frames
// towards the last while the player is near and back while away, and turns
// into the plain bridge when its flag is cleared.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/bridge_near.h"
#include "game/stage/objects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridgeRev_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_imIn) = 0;
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridgeRev_Step_0, self, other);
    frame.line(1);
    if (bridge_near(frame, self)) {
        if (Var(self, v_imIn).get() < Builtin(self, b_image_number).get() - CValue(1)) Var(self, v_imIn) += 1;
    } else if (Var(self, v_imIn).get() > CValue(0)) {
        Var(self, v_imIn) -= 1;
    }
    frame.line(6);
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_floor, Var(self, v_imIn).get()), 0, 16);
    frame.line(7);
    if (block_unlock_get(Var(self, v_unlockid).get()) == CValue(0)) bridge_swap(frame, self, obj::objBlockBridge);
    frame.line(9);
    frame.call(fn_scrScanStep);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridgeRev_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objBlockBridgeRev", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBlockBridgeRev", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objBlockBridgeRev", EVENT_DRAW, 0, &Draw);

}  // namespace
