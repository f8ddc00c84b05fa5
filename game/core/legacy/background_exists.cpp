// background_exists(image): the older name of sprite_exists.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Hands its argument to sprite_exists and returns the answer unchanged, so an image given to this
// older interface is a sprite index.
RValue BackgroundExists(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_background_exists, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_sprite_exists, frame.arg(0)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_background_exists, self, other, argc, args);
    frame.line(1);
    // The global and g_script below both lead to the same function, so a change to it reaches
    // either way of calling.
    Global(gv_background_exists) = Method_New(&BackgroundExists);
    return frame.ret();
}

GameScript g_script("background_exists", &BackgroundExists);
GameGlobalScript g_file("background_exists", 10, &FileInit);

}  // namespace
