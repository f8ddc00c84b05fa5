// Stand-in for scrGetHealpods(): 1 + the heal-pod upgrade flags, element 1 of
// rows 78, 89, 108 and 103 of global.stage_drop.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_drop("stage_drop");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetHealpods", self, other, result, argc, argv);
    frame.line(1);
    const CValue drop = Global(v_stage_drop).get();
    return frame.ret(CValue(1) + drop[78][1] + drop[89][1] + drop[108][1] + drop[103][1]);
}

GameScript g_script("scrGetHealpods", &Script);

}  // namespace
