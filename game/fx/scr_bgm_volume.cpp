// scr_bgm_volume(gain): ramps the current music track to a new gain over 4 ms
// while it plays; does nothing while it is silent.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

RValue ScrBgmVolume(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bgm_volume, self, other, argc, args);
    frame.line(1);
    const CValue audio = Global(gv_audio).get();
    if (frame.call(fn_audio_is_playing, audio).truth()) frame.call(fn_audio_sound_gain, audio, frame.arg(0), 4);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bgm_volume, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bgm_volume) = Method_New(&ScrBgmVolume);
    return frame.ret();
}

GameScript g_script("scr_bgm_volume", &ScrBgmVolume);
GameGlobalScript g_file("scr_bgm_volume", 10, &FileInit);

}  // namespace
