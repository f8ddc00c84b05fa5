// scr_achievements(id, value): reports progress for achievement id. Only a
// rise of a locked achievement counts; a value above 99 completes it: the
// game's own pop-up when no platform shows one, and the platforms' unlocks.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/epic_service.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievements(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements, self, other, argc, args);
    const CValue& id = frame.arg(0);
    const CValue& value = frame.arg(1);
    frame.line(1);
    if (!(id >= CValue(1) && id <= CValue(23))) return frame.ret();
    const int32_t n = id.toInt();
    const CValue current = Global(gv_achievements).get()[n];
    if (!(value > current && current < CValue(100) && value > CValue(0))) return frame.ret();
    frame.line(2);
    if (value > CValue(99)) {
        if (Global(gv_steam).get() == CValue(0) && Global(gv_epicStore).get() == CValue(0) &&
            Global(gv_achievementShown).get()[n] == CValue(0))
            frame.call(fn_scrAchievementPopup, n);
        if (Global(gv_epicStore).get() > CValue(0)) epic::Text(frame, Global(gv_epicUserId).get(), n);
        if (Global(gv_steam).get() > CValue(0))
            frame.call(fn_steam_set_achievement, CValue("van_ach") + frame.call(fn_string, n));
    }
    frame.line(3);
    Global(gv_achievements)[n] = value;
    frame.line(4);
    Global(gv_achievements)[0] += 1;
    return frame.ret();
}

GameScript g_script("scr_achievements", &ScrAchievements);

}  // namespace
