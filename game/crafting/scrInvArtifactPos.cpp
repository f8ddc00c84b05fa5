// scrInvArtifactPos(n, axis): the top-left corner of artifact n's 48-pixel slot
// around the view's centre, artifacts 1-5 in the upper row and 6-10 below;
// axis 0 gives x, any other value y.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifactPos, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    const CValue x0 = Global(gv_view_xw2).get() - CValue(119);
    const CValue y0 = Global(gv_view_yh2).get() - CValue(24);
    constexpr double kSize = 48;
    CValue x = x0;
    CValue y = y0;
    frame.line(2);
    for (int32_t column = 0; column < 5; ++column)
        if (n == CValue(column + 1) || n == CValue(column + 6)) x = x0 + CValue(kSize * column);
    frame.line(3);
    if (n < CValue(6)) y = y0 - CValue(kSize);
    return frame.ret(frame.arg(1) == CValue(0) ? x : y);
}

GameScript g_script("scrInvArtifactPos", &Script);

}  // namespace
