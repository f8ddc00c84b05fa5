// scr_audio_reset_listener(): puts the audio listener at the centre of the
// view; the controller calls it once at every room start.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

RValue ScrAudioResetListener(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_audio_reset_listener, self, other, argc, args);
    frame.line(1);
    frame.call(fn_audio_listener_position, Global(gv_view_xw2).get(), Global(gv_view_yh2).get(), 0);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_audio_reset_listener, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_audio_reset_listener) = Method_New(&ScrAudioResetListener);
    return frame.ret();
}

GameScript g_script("scr_audio_reset_listener", &ScrAudioResetListener);
GameGlobalScript g_file("scr_audio_reset_listener", 10, &FileInit);

}  // namespace
