// background_get_width(image): the older name of sprite_get_width.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Passes the image to sprite_get_width and returns that result unchanged, with no check that the
// sprite exists; callers can ask background_exists first.
RValue BackgroundGetWidth(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_background_get_width, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_sprite_get_width, frame.arg(0)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_background_get_width, self, other, argc, args);
    frame.line(1);
    // Sets the global when the top-level code runs; the method wraps the same function that
    // g_script gets.
    Global(gv_background_get_width) = Method_New(&BackgroundGetWidth);
    return frame.ret();
}

GameScript g_script("background_get_width", &BackgroundGetWidth);
GameGlobalScript g_file("background_get_width", 10, &FileInit);

}  // namespace
