// scr_text_en(id): the English text of an id: a text put together from the
// current control names and game state, a text chosen by a flag, or a fixed
// text; "NoString" for an id the table does not hold.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/text/folder_names.h"
#include "game/text/text_built_en.h"
#include "game/text/text_rows.h"

namespace {

RValue ScrTextEn(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_text_en, self, other, argc, args);
    frame.line(1);
    TextFragments fragments(frame, false);
    frame.line(2);
    int32_t id = 0;
    if (!text_id_resolve(frame.arg(0), &id)) return frame.ret(CValue("NoString"));
    CValue text;
    if (text_built_en(frame, id, fragments, &text)) return frame.ret(std::move(text));
    const char* fixed = text_rows_find(text_rows_en(), id);
    return frame.ret(CValue(fixed ? fixed : "NoString"));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_text_en, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_text_en) = Method_New(&ScrTextEn);
    return frame.ret();
}

GameScript g_script("scr_text_en", &ScrTextEn);
GameGlobalScript g_file("scr_text_en", 10, &FileInit);

}  // namespace
