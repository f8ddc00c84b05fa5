// scr_get_keyname(code): the name of a keyboard key code (a number or its
// text); "SPECIAL" for every code the short table lacks.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/key_names.h"

namespace {

RValue ScrGetKeyname(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_get_keyname, self, other, argc, args);
    frame.line(1);
    const CValue code = frame.call(fn_real, frame.arg(0));
    char letter[2];
    const char* name = KeyNames_Common(code.real(), letter);
    return frame.ret(CValue(name ? name : "SPECIAL"));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_get_keyname, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_get_keyname) = Method_New(&ScrGetKeyname);
    return frame.ret();
}

GameScript g_script("scr_get_keyname", &ScrGetKeyname);
GameGlobalScript g_file("scr_get_keyname", 10, &FileInit);

}  // namespace
