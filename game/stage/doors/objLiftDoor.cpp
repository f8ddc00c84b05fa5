// objLiftDoor: a lift door leaf that follows one flag of the stage: it starts
// at the flag's position without sound, slides 0.25 frame a frame towards the
// other end when the flag changes (the lift door sound once in its life), and
// fades out over 10 frames while it rests on frame 0. All of it runs in Draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// The door's fractional position lives in imx, and Draw rounds it into image_index, while isOpen
// holds the last settled state and keeps its old value until a slide is done. The first Draw takes
// iAnimSet from 0 through 1 to 2 and puts the door at the end its flag asks for. Later ones
// compare the flag with isOpen and move imx until the two agree.
constexpr double kStep = 0.25;
constexpr double kFade = 0.1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLiftDoor_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_alpha) = 1;
    // Frames count from 0, so a sprite of 9 frames gives 8 here, the frame of the fully open door.
    Var(self, v_image_last) = Builtin(self, b_image_number).get() - CValue(1);
    frame.line(2);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("IMAGE LAST = ") + frame.call(fn_string, Var(self, v_image_last).get()));
    frame.line(3);
    Var(self, v_unlockid) = 3;
    Var(self, v_iAnim) = 0;
    Var(self, v_iAnimSet) = 0;
    Var(self, v_iiSoundFx) = 1;
    Var(self, v_imx) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLiftDoor_Draw_0, self, other);
    frame.line(1);
    // The sprite is drawn before the state moves on, so the frame and alpha worked out below show
    // from the next Draw.
    frame.call(fn_draw_self);
    frame.line(2);
    // Reading the flag here and not in Create lets an unlockid set between Create and the first
    // Draw take effect.
    if (Var(self, v_iAnimSet).get() == CValue(0)) {
        Var(self, v_isOpen) = door_flag(Var(self, v_unlockid).get());
        // imx has to start at the same end as image_index, because the rounding further down
        // overwrites image_index from imx in this same call.
        Var(self, v_imx) = Var(self, v_isOpen).get() > CValue(0) ? Builtin(self, b_image_number).get() - CValue(1)
                                                                 : CValue(0);
        Var(self, v_iAnimSet) = 1;
    }
    frame.line(7);
    if (Var(self, v_iAnimSet).get() == CValue(1)) {
        Builtin(self, b_image_index) = Var(self, v_isOpen).get() > CValue(0) ? Var(self, v_image_last).get() : CValue(0);
        Builtin(self, b_image_speed) = 0;
        Var(self, v_iAnimSet) = 2;
    }
    frame.line(12);
    if (Var(self, v_iAnimSet).get() != CValue(2)) return;
    const CValue anim = door_flag(Var(self, v_unlockid).get());
    Var(self, v_iAnim) = anim;
    const CValue isOpen = Var(self, v_isOpen).get();
    const CValue last = Var(self, v_image_last).get();
    frame.line(14);
    if (isOpen != anim) {
        if (anim > CValue(0) && isOpen == CValue(0)) {
            frame.line(16);
            if (Var(self, v_imx).get() < last) {
                Var(self, v_imx) += kStep;
            } else {
                // isOpen changes one Draw after imx has reached the end: with last at 8, 32 Draws
                // add 0.25 and the 33rd settles the state.
                Var(self, v_isOpen) = anim;
                Var(self, v_imx) = last;
            }
        }
        if (anim == CValue(0) && isOpen > CValue(0)) {
            frame.line(22);
            if (Var(self, v_imx).get() > CValue(0)) {
                Var(self, v_imx) -= kStep;
            } else {
                Var(self, v_isOpen) = anim;
                Var(self, v_imx) = 0;
            }
        }
        frame.line(28);
        if (Var(self, v_iiSoundFx).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 25);
            Var(self, v_iiSoundFx) = 0;
        }
    }
    frame.line(32);
    // The door counts as closed slightly before imx is 0: 0.25 already rounds to frame 0 and lets
    // the fade begin, while 0.75 still shows frame 1.
    Builtin(self, b_image_index) = frame.call(fn_round, Var(self, v_imx).get());
    frame.line(33);
    if (Builtin(self, b_image_index).get() == CValue(0)) {
        const CValue alpha = Builtin(self, b_image_alpha).get();
        Builtin(self, b_image_alpha) = alpha > CValue(0) ? alpha - CValue(kFade) : CValue(0);
    } else {
        // There is no fade in: the first frame other than 0 brings the door back at full alpha.
        Builtin(self, b_image_alpha) = 1;
    }
}

GameEvent g_create("objLiftDoor", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objLiftDoor", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
