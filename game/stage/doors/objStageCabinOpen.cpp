// objStageCabinOpen: a cabin that opens once its flag is set (the cabin sound
// and its opening animation, resting on frame 14), and keeps the controller's
// cinemaBlend equal to whether the flag is set, for the letterbox bars.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Three events share imSpeed and the sprite. Step derives image_speed from imSpeed, swaps the idle
// sprite for the opening one when the flag is set, and hands the flag's state to the controller.
// AnimationEnd then sets imSpeed to 0, which keeps the cabin on its last pose through later Steps.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCabinOpen_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_imSpeed) = 1;
    Var(self, v_iCinema) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCabinOpen_Step_0, self, other);
    frame.line(1);
    // image_speed is rebuilt in each Step, so a stop freezes the animation and its end resumes it
    // at imSpeed. A lasting change has to go into imSpeed.
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? CValue(0) : Var(self, v_imSpeed).get();
    frame.line(2);
    const CValue unlockid = Var(self, v_unlockid).get();
    const CValue flag = door_flag(unlockid);
    // The test for the idle sprite makes this a one-time change: once the sprite is swapped, a
    // flag that stays set does not replay the sound.
    if (unlockid != CValue(0) && flag > CValue(0) && Builtin(self, b_sprite_index).get() == CValue(spr::cabin_idle)) {
        frame.call(fn_scr_sfx, 36);
        Builtin(self, b_sprite_index) = spr::cabin_opening;
    }
    frame.line(6);
    Var(self, v_iCinema) = flag > CValue(0) ? 1 : 0;
    frame.line(7);
    if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        const CValue cinema = Var(self, v_iCinema).get();
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_cinemaBlend) = cinema;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageCabinOpen_Other_7, self, other);
    frame.line(1);
    // The idle sprite's loops end here too and must pass untouched.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::cabin_opening)) {
        // Without this, the next Step would set image_speed back to 1 and the opening would run
        // again.
        Var(self, v_imSpeed) = 0;
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_image_index) = 14;
    }
}

GameEvent g_create("objStageCabinOpen", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageCabinOpen", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("objStageCabinOpen", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
