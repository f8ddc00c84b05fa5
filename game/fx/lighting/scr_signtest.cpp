// scr_signtest(x1, y1, x2, y2, x3, y3): twice the signed area of the triangle;
// positive when the third point lies right of the line from the first to the
// second as seen on the screen, negative left of it, 0 on it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_signtest, self, other, argc, args);
    frame.line(1);
    const double x1 = frame.arg(0).real(), y1 = frame.arg(1).real();
    const double x2 = frame.arg(2).real(), y2 = frame.arg(3).real();
    const double x3 = frame.arg(4).real(), y3 = frame.arg(5).real();
    return frame.ret((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_signtest, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_signtest) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_signtest", &Script);
GameGlobalScript g_file("scr_signtest", 10, &FileInit);

}  // namespace
