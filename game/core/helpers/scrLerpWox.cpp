// scrLerpWox(a, b, amount, snap): eases a toward b by the fraction amount
// and lands exactly on b once within the snap distance.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrLerpWox(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrLerpWox, self, other, argc, args);
    const CValue& target = frame.arg(1);
    frame.line(1);
    CValue v = frame.call(fn_lerp, frame.arg(0), target, frame.arg(2));
    frame.line(2);
    if (frame.call(fn_abs, v - target) - frame.arg(3) <= CValue(0.00001)) v = target;
    frame.line(3);
    return frame.ret(std::move(v));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrLerpWox, self, other, argc, args);
    frame.line(1);
    Global(gv_scrLerpWox) = Method_New(&ScrLerpWox);
    return frame.ret();
}

GameScript g_script("scrLerpWox", &ScrLerpWox);
GameGlobalScript g_file("scrLerpWox", 10, &FileInit);

}  // namespace
