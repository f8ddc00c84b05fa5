// The drawing collection's top-level code: binds its ten scripts as methods
// in the globals of their names.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"

namespace {

GameVariable v_scrDrawPointer("scrDrawPointer");
GameVariable v_scr_hpbar_init("scr_hpbar_init");
GameVariable v_scr_epbar("scr_epbar");
GameVariable v_scr_hpbar("scr_hpbar");
GameVariable v_scr_oxybar("scr_oxybar");
GameVariable v_draw_background_htiled("draw_background_htiled");
GameVariable v_draw_number("draw_number");
GameVariable v_draw_text_pixel("draw_text_pixel");
GameVariable v_draw_text_scanlines("draw_text_scanlines");
GameVariable v_scr_ui_newitem("scr_ui_newitem");

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scrDrawCollection", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scrDrawPointer) = Method_New(&ScrDrawPointer);
    Global(v_scr_hpbar_init) = Method_New(&ScrHpbarInit);
    Global(v_scr_epbar) = Method_New(&ScrEpbar);
    Global(v_scr_hpbar) = Method_New(&ScrHpbar);
    Global(v_scr_oxybar) = Method_New(&ScrOxybar);
    Global(v_draw_background_htiled) = Method_New(&DrawBackgroundHtiled);
    Global(v_draw_number) = Method_New(&DrawNumber);
    Global(v_draw_text_pixel) = Method_New(&DrawTextPixel);
    Global(v_draw_text_scanlines) = Method_New(&DrawTextScanlines);
    Global(v_scr_ui_newitem) = Method_New(&ScrUiNewitem);
    return frame.ret();
}

GameGlobalScript g_file("scrDrawCollection", 10, &FileInit);

}  // namespace
