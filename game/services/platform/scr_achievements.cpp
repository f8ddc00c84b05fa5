// scr_achievements(id, value): reports progress for achievement id. Only a
// rise of a locked achievement counts; a value above 99 completes it: the
// game's own pop-up when no platform shows one, and the platforms' unlocks.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/script_names.h"
#include "game/services/platform/epic_service.h"

namespace {

GameVariable v_achievements("achievements");
GameVariable v_achievementShown("achievementShown");
GameVariable v_steam("steam");
GameVariable v_epicStore("epicStore");
GameVariable v_epicUserId("epicUserId");

RValue* ScrAchievements(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_achievements", self, other, result, argc, argv);
    const CValue& id = frame.arg(0);
    const CValue& value = frame.arg(1);
    frame.line(1);
    if (!(id >= CValue(1) && id <= CValue(23))) return frame.ret();
    const int32_t n = id.toInt();
    const CValue current = Global(v_achievements).get()[n];
    if (!(value > current && current < CValue(100) && value > CValue(0))) return frame.ret();
    frame.line(2);
    if (value > CValue(99)) {
        if (Global(v_steam).get() == CValue(0) && Global(v_epicStore).get() == CValue(0) &&
            Global(v_achievementShown).get()[n] == CValue(0))
            frame.call(fn_scrAchievementPopup, n);
        if (Global(v_epicStore).get() > CValue(0)) epic::Text(frame, Global(v_epicUserId).get(), n);
        if (Global(v_steam).get() > CValue(0))
            frame.call(fn_steam_set_achievement, CValue("van_ach") + frame.call(fn_string, n));
    }
    frame.line(3);
    Global(v_achievements)[n] = value;
    frame.line(4);
    Global(v_achievements)[0] += 1;
    return frame.ret();
}

GameScript g_script("scr_achievements", &ScrAchievements);

}  // namespace
