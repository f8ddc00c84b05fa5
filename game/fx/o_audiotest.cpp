// o_audiotest: the audio test room's pointer marker. It follows the pointer,
// carries the audio listener, shows its coordinates in the view's corner and,
// clicked, plays one of seven sounds at its place with fixed falloff values.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Left button pressed over the marker.
void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audiotest_Mouse_4, self, other);
    frame.line(1);
    const CValue sound = frame.call(fn_choose, snd::snd_46, snd::snd_47, snd::shield_absorb, snd::snd_48, snd::snd_49,
                                    snd::snd_50, snd::snd_51);
    frame.call(fn_audio_play_sound_at, sound, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, 100, 300, 1, 0,
               1);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_audiotest_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
    Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    frame.call(fn_audio_listener_position, x, y, 0);
    frame.line(4);
    CValue text = frame.call(fn_string, x);
    text += " ";
    text += frame.call(fn_string, y);
    frame.call(fn_draw_text_pixel, text, Global(gv_view_x).get() + CValue(4), Global(gv_view_y).get() + CValue(4), 1, 1,
               16777215, 1, 1, 0);
}

GameEvent g_left_pressed("o_audiotest", EVENT_MOUSE, 4, &LeftPressed);
GameEvent g_draw("o_audiotest", EVENT_DRAW, 0, &Draw);

}  // namespace
