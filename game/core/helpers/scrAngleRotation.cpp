// scrAngleRotation(angle, reference): turns the angle by one whole turn
// when it lies more than half a turn from the reference, so easing between
// them takes the shorter arc.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrAngleRotation(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAngleRotation, self, other, argc, args);
    CValue angle = frame.arg(0);
    const CValue& reference = frame.arg(1);
    frame.line(1);
    if (frame.call(fn_abs, angle - reference) > CValue(180)) {
        frame.line(2);
        angle = angle < reference ? angle + CValue(360) : angle - CValue(360);
    }
    frame.line(4);
    return frame.ret(std::move(angle));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrAngleRotation, self, other, argc, args);
    frame.line(1);
    Global(gv_scrAngleRotation) = Method_New(&ScrAngleRotation);
    return frame.ret();
}

GameScript g_script("scrAngleRotation", &ScrAngleRotation);
GameGlobalScript g_file("scrAngleRotation", 10, &FileInit);

}  // namespace
