// scr_audio_set_listener(): run by the controller every step; every third
// step in a stage it moves the audio listener to 18 px above the player, or
// to the view centre while there is no player. Outside the stages it only
// counts down, so the listener stays where the room start put it.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

RValue ScrAudioSetListener(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_audio_set_listener, self, other, argc, args);
    frame.line(1);
    const CValue stage = Global(gv_stage).get();
    if (Var(self, v_setlistener).get() > CValue(0) || stage == CValue(0)) {
        Var(self, v_setlistener) -= 1;
        return frame.ret();
    }
    frame.line(5);
    CValue x = Global(gv_view_xw2).get();
    CValue y = Global(gv_view_yh2).get();
    if (Global(gv_player_exists).get() > CValue(0) && stage > CValue(0)) {
        x = Global(gv_playerx).get();
        y = Global(gv_playery).get() - CValue(18);
    }
    frame.line(9);
    frame.call(fn_audio_listener_position, x, y, 0);
    Var(self, v_setlistener) = 2;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_audio_set_listener, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_audio_set_listener) = Method_New(&ScrAudioSetListener);
    return frame.ret();
}

GameScript g_script("scr_audio_set_listener", &ScrAudioSetListener);
GameGlobalScript g_file("scr_audio_set_listener", 10, &FileInit);

}  // namespace
