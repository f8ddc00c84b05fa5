// The drawing collection's top-level code: binds its ten scripts as methods
// in the globals of their names.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

// Stores a method value for each drawing function in a global, so that code reading the global can
// call the function through it. The functions are defined elsewhere and reach this code through
// the collection's header; nothing is drawn here.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrDrawCollection, self, other, argc, args);
    frame.line(1);
    Global(gv_scrDrawPointer) = Method_New(&ScrDrawPointer);
    Global(gv_scr_hpbar_init) = Method_New(&ScrHpbarInit);
    Global(gv_scr_epbar) = Method_New(&ScrEpbar);
    Global(gv_scr_hpbar) = Method_New(&ScrHpbar);
    Global(gv_scr_oxybar) = Method_New(&ScrOxybar);
    Global(gv_draw_background_htiled) = Method_New(&DrawBackgroundHtiled);
    Global(gv_draw_number) = Method_New(&DrawNumber);
    Global(gv_draw_text_pixel) = Method_New(&DrawTextPixel);
    Global(gv_draw_text_scanlines) = Method_New(&DrawTextScanlines);
    Global(gv_scr_ui_newitem) = Method_New(&ScrUiNewitem);
    return frame.ret();
}

// Registers only this binding step. Scripts such as scrDrawPointer and scr_epbar register their
// own names beside their definitions, so a new one needs both entries.
GameGlobalScript g_file("scrDrawCollection", 10, &FileInit);

}  // namespace
