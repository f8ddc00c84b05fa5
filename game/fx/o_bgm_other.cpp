// o_bgm_other: an area music trigger. Touched by the player while its
// required track plays, it replaces that track by its new one; it arms
// itself again once the required track plays again. All of it runs in its
// Draw event, which draws nothing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_other_Create_0, self, other);
    frame.line(1);
    Var(self, v_start) = 0;
    Var(self, v_sound_req) = snd::desert_theme;
    Var(self, v_sound_new) = snd::replacing_track;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_other_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_start).get() == CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        Var(self, v_start) = 1;
    frame.line(4);
    if (Var(self, v_start).get() == CValue(1) && frame.call(fn_audio_is_playing, Var(self, v_sound_req).get()).truth()) {
        frame.call(fn_audio_stop_sound, Var(self, v_sound_req).get());
        Global(gv_audio) = Var(self, v_sound_new).get();
        const CValue audio = Global(gv_audio).get();
        frame.call(fn_audio_play_sound, audio, 1, true);
        frame.call(fn_audio_sound_gain, audio, Global(gv_bgm_vol).get() * CValue(0.6), 0);
        Var(self, v_start) = 2;
    }
    frame.line(12);
    if (Var(self, v_start).get() == CValue(2) && frame.call(fn_audio_is_playing, Var(self, v_sound_req).get()).truth())
        Var(self, v_start) = 0;
}

GameEvent g_create("o_bgm_other", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_bgm_other", EVENT_DRAW, 0, &Draw);

}  // namespace
