// objStageBrunnen: the fountain. Dormant until its flag is set, it plays its
// activation and then runs; the player's touch sets off a glitch burst, raises
// the heal-pod limit by one (to at most 5), refills the pods and records the
// fountain used in the stage's drop flags, so it stays spent for good.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/stations/folder_names.h"

namespace {

// The states run upward in this order. Draw moves dormant to activating and sets used, while
// AnimationEnd alone moves activating to ready.
constexpr int32_t kDormant = 0;
constexpr int32_t kActivating = 1;
constexpr int32_t kReady = 2;
constexpr int32_t kUsed = 3;
constexpr double kPodLimit = 5;
constexpr int32_t kOrange = 4235519;

void SetSprite(ZMObjectBase* self, int32_t sprite) {
    // Draw asks for the same sprite frame after frame, so it is written only when it differs.
    if (Builtin(self, b_sprite_index).get() != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBrunnen_Create_0, self, other);
    frame.line(1);
    // An unlockid of 0 names no flag, and the fountain then stays dormant. lid picks its entry
    // among the stage's drop flags, so two fountains in one stage need different lids to be spent
    // separately.
    Var(self, v_unlockid) = 0;
    Var(self, v_lid) = 1;
    Var(self, v_iState) = kDormant;
    // The pop-up is made at the touch, so that its number is the limit the touch gives.
    Var(self, v_iText) = "";
    frame.call(fn_scrScanInit);
}

void Touch(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    // Each glitch controller gets its hit set, and the loop body doesn't run if there is none.
    for (ZMObjectBase* glitch : frame.with(obj::glitch_controller)) Var(glitch, v_hit) = 1;
    // Taken before the limit changes, because the pop-up further down still needs to know whether
    // this touch raised it. Tested afterwards, a rise from 4 to 5 would look like no rise.
    const bool rises = Global(gv_healMax).get() < CValue(kPodLimit);
    if (rises) {
        Var(self, v_iText) = frame.call(fn_scr_text, 322);
        Global(gv_healMax) += 1;
    }
    frame.call(fn_scr_sfx, 36);
    // Refilled after the raise, so the slot gets the new limit: from 3, both the limit and the
    // slot become 4. At a limit of 5 the pods are still refilled, but without a pop-up.
    Global(gv_quickbar)[4] = Global(gv_healMax).get();
    if (rises) frame.call(fn_scr_popup, Var(self, v_iText).get(), kOrange);
    // This flag is what stops a second touch. iState is still ready here, and the next Draw reads
    // the flag and turns it to used.
    door_table_set(frame, v_stage_drop, Global(gv_stage_id).get(), Var(self, v_lid).get(), 1);
    SetSprite(self, spr::fountain_spent);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBrunnen_Draw_0, self, other);
    ZMObjectBase* fountain = self;
    frame.line(1);
    // Only the scan and the animation depend on the freeze; the state handling below runs on each
    // drawn frame.
    if (Global(gv_stop).get() == CValue(0)) {
        frame.call(fn_scrScanStep);
        Builtin(self, b_image_speed) = 1;
    } else {
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(5);
    // The flag outranks iState. After a return to the room Create has set the state to dormant
    // again, and the first Draw corrects it to used here.
    if (door_table_get(v_stage_drop, Global(gv_stage_id).get(), Var(self, v_lid).get()) != CValue(0)) {
        Var(self, v_iState) = kUsed;
        SetSprite(self, spr::fountain_spent);
    } else {
        // Read once, so a frame handles one state only: a dormant fountain whose flag is set
        // becomes activating now and gets its activation sprite on the next Draw.
        const CValue state = Var(self, v_iState).get();
        if (state == CValue(kUsed)) {
            SetSprite(self, spr::fountain_spent);
        } else if (state == CValue(kReady)) {
            SetSprite(self, spr::fountain_running);
            if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
                Touch(frame, fountain);
        } else if (state == CValue(kActivating)) {
            SetSprite(self, spr::fountain_activation);
        } else if (state == CValue(kDormant)) {
            SetSprite(self, spr::fountain_inactive);
            const CValue unlockid = Var(self, v_unlockid).get();
            if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0)) Var(self, v_iState) = kActivating;
        }
    }
    frame.line(30);
    // Drawn after the state handling, so a sprite chosen above shows in this same frame.
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageBrunnen_Other_7, self, other);
    frame.line(1);
    // The sprite test matters because Draw sets the activating state while the inactive sprite is
    // still assigned. If that sprite's animation ended before the next Draw, the state alone would
    // skip the activation.
    if (Var(self, v_iState).get() == CValue(kActivating) && Builtin(self, b_sprite_index).get() == CValue(spr::fountain_activation))
        Var(self, v_iState) = kReady;
}

GameEvent g_create("objStageBrunnen", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageBrunnen", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_animation_end("objStageBrunnen", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
