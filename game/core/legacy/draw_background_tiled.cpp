// draw_background_tiled(image, x, y): tiles frame 0 of the sprite from (x, y).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Calls draw_sprite_tiled with frame 0 inserted after the image, so the position arguments move up
// by one place. The position only shifts the pattern, since the tiles repeat in both directions.
RValue DrawBackgroundTiled(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_background_tiled, self, other, argc, args);
    frame.line(1);
    frame.call(fn_draw_sprite_tiled, frame.arg(0), 0, frame.arg(1), frame.arg(2));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_draw_background_tiled, self, other, argc, args);
    frame.line(1);
    // Stores the script as a method value once the top-level code runs.
    Global(gv_draw_background_tiled) = Method_New(&DrawBackgroundTiled);
    return frame.ret();
}

GameScript g_script("draw_background_tiled", &DrawBackgroundTiled);
GameGlobalScript g_file("draw_background_tiled", 10, &FileInit);

}  // namespace
