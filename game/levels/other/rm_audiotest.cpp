// rm_audiotest: the audio test room starts silent: its room code stops every
// sound.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_audiotest_Create, self, other, argc, args);
    frame.line(1);
    frame.call(fn_audio_stop_all);
    return frame.ret();
}

GameRoomCode g_create("rm_audiotest", &Create);

}  // namespace
