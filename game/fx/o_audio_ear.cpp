// o_audio_ear: the audio test room's listener. Dragged with the left button
// it carries the audio listener; the wheel over it tunes the selected falloff
// setting of every positional effect (keys 0, 1, 2 select it) and Page Up
// steps through six falloff models. It shows the settings and the model.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// The falloff models Page Up steps through, and their names.
struct FalloffModel {
    // Number handed to audio_falloff_set_model.
    int model;
    // Label that Draw shows for the model.
    const char* name;
};
// The position in this table is what setfom holds, so numbers and names stay paired. The loop in
// Create and the wrap in NextModel both count on six entries.
constexpr FalloffModel kModels[] = {
    {5, "exponent_distance"}, {6, "exponent_distance_clamped"}, {1, "inverse_distance"},
    {2, "inverse_distance_clamped"}, {3, "linear_distance"}, {4, "linear_distance_clamped"},
};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_Create_0, self, other);
    frame.line(1);
    // Stops the sprite from animating, because Step uses the frame to show whether the pointer is
    // over the ear.
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    frame.line(2);
    // Puts the listener at the ear from the start, so positional sounds are heard from there
    // before the first drag.
    frame.call(fn_audio_listener_position, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0);
    frame.line(3);
    Var(self, v_mouseover) = 0;
    Var(self, v_mySetting) = 0;
    Var(self, v_setfom) = 0;
    frame.line(4);
    // Copies the table into instance arrays, which NextModel and Draw index with setfom.
    for (int i = 0; i < 6; ++i) {
        Var(self, v_fom)[i] = kModels[i].model;
        Var(self, v_fomdes)[i] = kModels[i].name;
    }
}

// The selected setting changed by one wheel notch in `sign`'s direction.
void Tune(ZMObjectBase* self, int sign) {
    // The values 0, 1 and 2 are those the three key handlers store. The first two settings move by
    // 1 a notch and the factor by 0.1, so one notch down takes a factor of 1 to 0.9.
    const CValue setting = Var(self, v_mySetting).get();
    if (setting == CValue(0)) Global(gv_sfx_refdis) += CValue(sign);
    if (setting == CValue(1)) Global(gv_sfx_falloff) += CValue(sign);
    if (setting == CValue(2)) Global(gv_sfx_factor) += CValue(0.1 * sign);
}

// Hovering gates everything after the early return: away from the ear, neither the button nor the
// wheel has an effect. The frame is updated before that return, so the highlight also goes out
// when the pointer leaves.
void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_Step_0, self, other);
    frame.line(1);
    Var(self, v_mouseover) = frame.call(fn_scr_mouseover);
    Builtin(self, b_image_index) = Var(self, v_mouseover).get();
    frame.line(3);
    if (!(Var(self, v_mouseover).get() > CValue(0))) return;
    frame.line(4);
    // Tests the held button, not the press, so the ear follows the pointer on each step. The
    // listener is moved along with it, as it does not follow the instance by itself.
    if (frame.call(fn_mouse_check_button, 1).truth()) {
        Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
        Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
        frame.call(fn_audio_listener_position, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0);
    }
    frame.line(9);
    if (frame.call(fn_mouse_wheel_down).truth()) Tune(self, -1);
    frame.line(14);
    if (frame.call(fn_mouse_wheel_up).truth()) Tune(self, 1);
}

// The key handlers do not check the hover state, so a setting can be selected with the pointer
// anywhere.
void SelectRefdis(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_KeyPress_48, self, other);
    frame.line(1);
    Var(self, v_mySetting) = 0;
}

void SelectFalloff(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_KeyPress_49, self, other);
    frame.line(1);
    Var(self, v_mySetting) = 1;
}

void SelectFactor(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_KeyPress_50, self, other);
    frame.line(1);
    Var(self, v_mySetting) = 2;
}

// Page Up: the next falloff model, after the last the first again.
void NextModel(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_KeyPress_33, self, other);
    frame.line(1);
    // The index moves before it is applied: the first press after Create goes from 0 to 1 and sets
    // model 6, and a press at 5 returns to 0.
    if (Var(self, v_setfom).get() < CValue(5))
        Var(self, v_setfom) += 1;
    else
        Var(self, v_setfom) = 0;
    frame.line(3);
    frame.call(fn_audio_falloff_set_model, Var(self, v_fom).get()[Var(self, v_setfom).get().toInt()]);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audio_ear_Draw_0, self, other);
    frame.line(1);
    // A Draw event replaces GameMaker's default drawing, so the sprite has to be drawn explicitly.
    frame.call(fn_draw_self);
    frame.line(2);
    // With settings 100, 300 and 1 and index 0 the text is "100-300 1#exponent_distance".
    CValue text = frame.call(fn_string, Global(gv_sfx_refdis).get());
    text += "-";
    text += frame.call(fn_string, Global(gv_sfx_falloff).get());
    text += " ";
    text += frame.call(fn_string, Global(gv_sfx_factor).get());
    text += "#";
    text += frame.call(fn_string, Var(self, v_fomdes).get()[Var(self, v_setfom).get().toInt()]);
    frame.call(fn_draw_text_pixel, text, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(32), 1, 1,
               16777215, 1, 0, 0);
}

GameEvent g_create("o_audio_ear", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_audio_ear", EVENT_STEP, 0, &Step);
// Key codes 48 to 50 are the digits 0 to 2, and 33 is Page Up.
GameEvent g_key0("o_audio_ear", EVENT_KEYPRESS, 48, &SelectRefdis);
GameEvent g_key1("o_audio_ear", EVENT_KEYPRESS, 49, &SelectFalloff);
GameEvent g_key2("o_audio_ear", EVENT_KEYPRESS, 50, &SelectFactor);
GameEvent g_page_up("o_audio_ear", EVENT_KEYPRESS, 33, &NextModel);
GameEvent g_draw("o_audio_ear", EVENT_DRAW, 0, &Draw);

}  // namespace
