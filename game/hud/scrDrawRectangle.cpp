// scrDrawRectangle(x1, y1, x2, y2, colour, alpha): a filled rectangle, the
// plain sprite stretched over it; sizes are passed on unclamped.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

RValue ScrDrawRectangle(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDrawRectangle, self, other, argc, args);
    frame.line(1);
    frame.call(fn_draw_sprite_stretched_ext, spr::plain_fill, 0, frame.arg(0), frame.arg(1), frame.arg(2) - frame.arg(0),
               frame.arg(3) - frame.arg(1), frame.arg(4), frame.arg(5));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrDrawRectangle, self, other, argc, args);
    frame.line(1);
    Global(gv_scrDrawRectangle) = Method_New(&ScrDrawRectangle);
    return frame.ret();
}

GameScript g_script("scrDrawRectangle", &ScrDrawRectangle);
GameGlobalScript g_file("scrDrawRectangle", 10, &FileInit);

}  // namespace
