// Stand-in for scr_stage_office_create(): a workstation's set-up: the
// decoration state, its light and an empty note, scannable.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_deko_init("scr_deko_init");
GameFunction fn_scr_light_create("scr_light_create");
GameFunction fn_scrScanInit("scrScanInit");
GameVariable v_mylight("mylight");
GameVariable v_noteText("noteText");
GameVariable v_unlockid("unlockid");
const BuiltinName b_x("x");
const BuiltinName b_y("y");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_stage_office_create", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    // The light sits 12 pixels above the workstation's origin, so one at y 200 is lit from 188.
    // Whatever scr_light_create returns is kept in mylight on the calling instance.
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::spr_1442, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(12), 1, 8388736);
    // The empty text and the zero unlockid are written before scrScanInit runs, so both variables
    // already exist on the instance during that call.
    Var(self, v_noteText) = "";
    Var(self, v_unlockid) = 0;
    frame.call(fn_scrScanInit);
    return frame.ret();
}

GameScript g_script("scr_stage_office_create", &Script);

}  // namespace
