// scr_hpmod(amount): the size of a heal boosted by the healing skills
// (+10 %, +20 % and +50 %, added up), rounded down; changes nothing.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// Adds each skill's share of the raw amount, then floors the sum once, so the shares do not
// compound: 100 with all three skills at 1 gives 180. Heal in scr_hpup does not call this; it
// applies only its strongest skill and does not round, so a changed percentage has to be edited in
// both places.
RValue ScrHpmod(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_hpmod, self, other, argc, args);
    const CValue& a = frame.arg(0);
    frame.line(1);
    const CValue s85 = frame.call(fn_scr_skill_active, 85);
    const CValue s78 = frame.call(fn_scr_skill_active, 78);
    const CValue s75 = frame.call(fn_scr_skill_active, 75);
    frame.line(2);
    return frame.ret(frame.call(
        fn_floor, a + (s75 * (a * CValue(0.1)) + s78 * (a * CValue(0.2))) + s85 * (a * CValue(0.5))));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_hpmod, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_hpmod) = Method_New(&ScrHpmod);
    return frame.ret();
}

GameScript g_script("scr_hpmod", &ScrHpmod);
GameGlobalScript g_file("scr_hpmod", 10, &FileInit);

}  // namespace
