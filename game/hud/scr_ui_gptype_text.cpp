// scr_ui_gptype_text(type): the name of a pad type: "XBOX", "PS", "SWITCH",
// "KEYBOARD", or "Unknown" for any other value.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Looks up a pad type's display name, with the position in the table serving as the type number,
// so the order of the names matters.
const char* const kNames[4] = {"XBOX", "PS", "SWITCH", "KEYBOARD"};

RValue ScrUiGptypeText(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_gptype_text, self, other, argc, args);
    frame.line(1);
    // Compares the argument with each index instead of indexing by it, so a negative, too large or
    // fractional type reaches the fallback and never reads outside the table.
    for (int32_t type = 0; type < 4; ++type)
        if (frame.arg(0) == CValue(type)) return frame.ret(CValue(kNames[type]));
    return frame.ret(CValue("Unknown"));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_gptype_text, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_gptype_text) = Method_New(&ScrUiGptypeText);
    return frame.ret();
}

GameScript g_script("scr_ui_gptype_text", &ScrUiGptypeText);
GameGlobalScript g_file("scr_ui_gptype_text", 10, &FileInit);

}  // namespace
