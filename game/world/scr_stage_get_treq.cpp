// scr_stage_get_treq(n): the requirement of the band n falls in, an element
// 1 to 7 of global.stage_req (bands 3-6, 7-11, 12-17, 18-23, 24-27, 28-33,
// 34-40; a value in two bands takes the later); 0 below 3 and above 40.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

struct Band {
    double above, below;  // strict bounds
    int element;
};

constexpr Band kBands[] = {{2, 7, 1}, {6, 12, 2}, {11, 18, 3}, {17, 24, 4}, {23, 28, 5}, {27, 34, 6}, {33, 41, 7}};

RValue ScrStageGetTreq(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage_get_treq, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    CValue req = 0;
    frame.line(2);
    if (n < CValue(3)) req = 0;
    for (const Band& b : kBands)
        if (n > CValue(b.above) && n < CValue(b.below)) req = Global(gv_stage_req).get()[b.element];
    if (n > CValue(40)) req = 0;
    return frame.ret(req);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage_get_treq, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage_get_treq) = Method_New(&ScrStageGetTreq);
    return frame.ret();
}

GameScript g_script("scr_stage_get_treq", &ScrStageGetTreq);
GameGlobalScript g_file("scr_stage_get_treq", 10, &FileInit);

}  // namespace
