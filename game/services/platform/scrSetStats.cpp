// scrSetStats(name, value): sends one statistic to the active platform, the
// store before the Epic path.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/epic_service.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrSetStats(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSetStats, self, other, argc, args);
    const CValue& name = frame.arg(0);
    const CValue& value = frame.arg(1);
    frame.line(1);
    // If both platform flags are set, only the store receives the value. If neither is set, the
    // call does nothing and reports nothing to its caller.
    if (Global(gv_steam).get().truth()) {
        frame.call(fn_steam_set_stat_int, name, value);
    } else if (Global(gv_epicStore).get().truth()) {
        frame.line(2);
        // The user id is not tested here; scrUpdateStats tests it, along with the statistics flag,
        // before its calls reach this branch.
        const CValue user = Global(gv_epicUserId).get();
        epic::Text(frame, user, user, name, value);
    }
    return frame.ret();
}

GameScript g_script("scrSetStats", &ScrSetStats);

}  // namespace
