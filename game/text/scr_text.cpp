// scr_text(id): the text of an id in the player's language: English when
// global.language is 0, German for every other value. Nothing is cached.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/text/folder_names.h"

namespace {

RValue ScrText(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_text, self, other, argc, args);
    frame.line(1);
    const bool english = Global(gv_language).get() == CValue(0);
    frame.line(2);
    return frame.ret(frame.call(english ? fn_scr_text_en : fn_scr_text_de, frame.arg(0)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_text, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_text) = Method_New(&ScrText);
    return frame.ret();
}

GameScript g_script("scr_text", &ScrText);
GameGlobalScript g_file("scr_text", 10, &FileInit);

}  // namespace
