// scrSteamInit(): starts the store service on a desktop build without the Epic path and
// records who is playing; global.steam holds whether the service is usable. A
// successful start-up takes the store's higher progress and counters at once, so
// a late start-up (a controller's retry) never writes lower values over them.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrSteamInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSteamInit, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_console).get() == CValue(0) && Global(gv_epicStore).get() == CValue(0))) return frame.ret();
    frame.line(2);
    frame.call(fn_steam_init);
    frame.line(3);
    Global(gv_steam) = frame.call(fn_steam_initialised);
    frame.line(4);
    if (Global(gv_steam).get() > CValue(0)) {
        Global(gv_steam_appid) = frame.call(fn_steam_get_app_id);
        Global(gv_steam_userid) = frame.call(fn_steam_get_user_steam_id);
        Global(gv_steam_username) = frame.call(fn_steam_get_persona_name);
        CValue line = "STEAM INITIALIZED - APPID: ";
        line += frame.call(fn_string, Global(gv_steam_appid).get());
        line += CValue(" USER: ");
        line += frame.call(fn_string, Global(gv_steam_userid).get());
        line += CValue(" NAME: ");
        line += frame.call(fn_string, Global(gv_steam_username).get());
        frame.call(fn_show_debug_message, line);
        frame.call(fn_scrAchievementCompare);
    }
    return frame.ret();
}

GameScript g_script("scrSteamInit", &ScrSteamInit);

}  // namespace
