// Stand-in for scr_html_scale(): the browser build's canvas scaling; never needed here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_html_scale", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scr_html_scale", &Script);

}  // namespace
