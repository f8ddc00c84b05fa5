// draw_background(image, x, y): draws frame 0 of the sprite at (x, y).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Calls draw_sprite with a fixed frame 0 placed between the image and the position, so an animated
// sprite shows only its first frame. The sprite's origin lands on (x, y).
RValue DrawBackground(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_background, self, other, argc, args);
    frame.line(1);
    frame.call(fn_draw_sprite, frame.arg(0), 0, frame.arg(1), frame.arg(2));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_draw_background, self, other, argc, args);
    frame.line(1);
    Global(gv_draw_background) = Method_New(&DrawBackground);
    return frame.ret();
}

// The script and the top-level code are given separately under one name.
GameScript g_script("draw_background", &DrawBackground);
GameGlobalScript g_file("draw_background", 10, &FileInit);

}  // namespace
