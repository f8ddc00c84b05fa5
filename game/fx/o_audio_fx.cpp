// o_audio_fx: a sound button of the audio test room. The wheel over it
// selects one of eleven sounds, a left click starts that sound looping at the
// button with the current falloff settings or stops it, and the right button
// drags it. It shows frame 1 while the selected sound plays.
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// The sound of each button number 0 to 10.
constexpr int32_t kSounds[] = {snd::snd_153, snd::snd_154, snd::snd_156, snd::snd_157, snd::snd_158, snd::snd_159,
                               snd::snd_118, snd::snd_119, snd::snd_124, snd::snd_132, snd::snd_128};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_fx_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_mouseover) = 0;
    Var(self, v_myid) = 1;
    Var(self, v_myso) = snd::snd_153;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_fx_Step_0, self, other);
    frame.line(1);
    Var(self, v_mouseover) = frame.call(fn_scr_mouseover);
    frame.line(2);
    if (Var(self, v_mouseover).get() > CValue(0)) {
        frame.line(3);
        if (frame.call(fn_mouse_check_button, 2).truth()) {
            Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
            Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
        }
        frame.line(7);
        const CValue myid = Var(self, v_myid).get();
        for (int32_t i = 0; i < 11; ++i)
            if (myid == CValue(i)) Var(self, v_myso) = kSounds[i];
        frame.line(20);
        if (frame.call(fn_mouse_check_button_pressed, 1).truth()) {
            const CValue myso = Var(self, v_myso).get();
            if (frame.call(fn_audio_is_playing, myso).truth())
                frame.call(fn_audio_stop_sound, myso);
            else
                frame.call(fn_audio_play_sound_at, myso, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                           Global(gv_sfx_refdis).get(), Global(gv_sfx_falloff).get(), Global(gv_sfx_factor).get(), 1,
                           1);
        }
        frame.line(26);
        if (frame.call(fn_mouse_wheel_down).truth() && Var(self, v_myid).get() > CValue(0)) Var(self, v_myid) -= 1;
        if (frame.call(fn_mouse_wheel_up).truth() && Var(self, v_myid).get() < CValue(10)) Var(self, v_myid) += 1;
    }
    frame.line(30);
    Builtin(self, b_image_index) = frame.call(fn_audio_is_playing, Var(self, v_myso).get()).truth() ? 1 : 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_fx_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_draw_text_pixel, Var(self, v_myid).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1,
               16777215, 1, 0, 0);
}

GameEvent g_create("o_audio_fx", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_audio_fx", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_audio_fx", EVENT_DRAW, 0, &Draw);

}  // namespace
