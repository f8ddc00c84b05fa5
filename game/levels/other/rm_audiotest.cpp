// rm_audiotest: the audio test room starts silent: its room code stops every
// sound.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_audiotest_Create", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_audio_stop_all);
    return frame.ret();
}

GameRoomCode g_create("rm_audiotest", &Create);

}  // namespace
