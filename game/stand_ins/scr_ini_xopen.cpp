// Stand-in for scr_ini_xopen(file): opens the ini file "save/" + file of the
// save area as the current ini file (the file name alone on the browser
// build) and returns true.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_ini_open("ini_open");
GameFunction fn_string("string");
GameVariable v_html("html");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_xopen", self, other, result, argc, argv);
    frame.line(1);
    CValue name = frame.call(fn_string, frame.arg(0));
    if (Global(v_html).get() == CValue(0)) {
        CValue path = "save/";
        path += name;
        name = path;
    }
    frame.call(fn_ini_open, name);
    return frame.ret(true);
}

GameScript g_script("scr_ini_xopen", &Script);

}  // namespace
