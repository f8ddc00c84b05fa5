// scr_epmod(gain): the energy gain to add for a raw gain: raised by skills 72
// (+10 %) and 82 (+15 %) and the gear's energy bonus, cut in casual mode.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"

namespace {

// Works out a gain from percentages of the raw argument and returns it; the caller has to add it
// to the pool. It reads the energy bonus that scr_balance stores, so that script must have run
// after a gear change.
RValue ScrEpmod(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_epmod, self, other, argc, args);
    const CValue& a = frame.arg(0);
    frame.line(1);
    const CValue s72 = frame.call(fn_scr_skill_active, 72);
    const CValue s82 = frame.call(fn_scr_skill_active, 82);
    frame.line(2);
    // The percentages add and do not compound: a gain of 100 with both skills at 1 and a bonus of
    // 5 gives 130.
    const CValue e = frame.call(fn_floor, a + s72 * (a * CValue(0.1)) + s82 * (a * CValue(0.15)) +
                                              a * (Global(gv_player_epmod).get() / CValue(100)));
    frame.line(3);
    // This result is not floored again: 33 with hardcore and noob at 0 becomes 33 - 13.2 = 19.8.
    if (Global(gv_casual).get() != CValue(0))
        return frame.ret((e + e * (Global(gv_hardcore).get() * CValue(0.1))) -
                         (e * CValue(0.4) + e * (Global(gv_noob).get() * CValue(0.1))));
    return frame.ret(e);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_epmod, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_epmod) = Method_New(&ScrEpmod);
    return frame.ret();
}

GameScript g_script("scr_epmod", &ScrEpmod);
GameGlobalScript g_file("scr_epmod", 10, &FileInit);

}  // namespace
