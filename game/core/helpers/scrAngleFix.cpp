// scrAngleFix(angle): brings an angle back toward 0 to 360 by at most one
// turn each way.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Corrects an angle with two single tests rather than a loop, so input more than one turn outside
// the range stays outside it: 800 gives 440 and -500 gives -140.
RValue ScrAngleFix(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAngleFix, self, other, argc, args);
    CValue angle = frame.arg(0);
    frame.line(1);
    // Exactly 360 is kept and not turned into 0, while 370 becomes 10.
    if (angle > CValue(360)) angle = angle - CValue(360);
    frame.line(2);
    // Cannot undo the step above, which leaves a value above 0; -90 becomes 270.
    if (angle < CValue(0)) angle = angle + CValue(360);
    frame.line(3);
    return frame.ret(std::move(angle));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrAngleFix, self, other, argc, args);
    frame.line(1);
    Global(gv_scrAngleFix) = Method_New(&ScrAngleFix);
    return frame.ret();
}

GameScript g_script("scrAngleFix", &ScrAngleFix);
GameGlobalScript g_file("scrAngleFix", 10, &FileInit);

}  // namespace
