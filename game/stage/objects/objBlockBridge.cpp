// objBlockBridge: a bridge whose flag is not set; it clicks as the player
// comes near and goes, and turns into the reverse bridge once its flag is set.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/bridge_near.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Starts the bridge on its last frame with the animation stopped. Each step then compares the
// player's nearness with the remembered state, tests the flag and runs the scan step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridge_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = Builtin(self, b_image_number).get() - CValue(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iClose) = 0;
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridge_Step_0, self, other);
    frame.line(1);
    const CValue near = bridge_near(frame, self) ? 1 : 0;
    frame.line(2);
    // Acts on a change only: 0 to 1 as the player arrives, 1 to 0 as he leaves. Without the stored
    // v_iClose the sound would start again on every step.
    if (near != Var(self, v_iClose).get()) {
        frame.call(fn_scr_sfx, snd::snd_130);
        Var(self, v_iClose) = near;
    }
    frame.line(5);
    const CValue unlockid = Var(self, v_unlockid).get();
    // An id of 0, the value from Create, means no flag, and the lookup is skipped. The test is
    // repeated each step, so a flag set while the player is in the room takes effect at once.
    if (unlockid != CValue(0) && block_unlock_get(unlockid) > CValue(0)) bridge_swap(frame, self, obj::objBlockBridgeRev);
    frame.line(8);
    frame.call(fn_scrScanStep);
}

// GameMaker raises this event when an animation runs past its end; the frame is set explicitly
// because the index would otherwise wrap to the start.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridge_Other_7, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 16;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBlockBridge_Draw_0, self, other);
    frame.line(1);
    // Needed because a Draw event replaces the default drawing; the hit effect comes second, so it
    // can lie over the bridge.
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objBlockBridge", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBlockBridge", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("objBlockBridge", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("objBlockBridge", EVENT_DRAW, 0, &Draw);

}  // namespace
