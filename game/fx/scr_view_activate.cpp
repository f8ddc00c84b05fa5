// scr_view_activate(x, y): when the point lies more than 256 px beside or
// 192 px above or below the view centre, wakes every deactivated instance of
// object 191 and its children and holds the controller's next deactivation
// pass off for one second.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kReachX = 256;
constexpr double kReachY = 192;

RValue ScrViewActivate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_view_activate, self, other, argc, args);
    frame.line(1);
    const double dx = std::fabs(frame.arg(0).real() - Global(gv_view_xw2).get().real());
    const double dy = std::fabs(frame.arg(1).real() - Global(gv_view_yh2).get().real());
    frame.line(2);
    if (!(dx > kReachX || dy > kReachY)) return frame.ret();
    frame.line(3);
    frame.call(fn_instance_activate_object, obj::view_culled_parent);
    frame.line(4);
    if (DebugLog_On()) {
        CValue text = "VIEW COORD ALL ACTIVATED - DISTANCE: ";
        text += frame.call(fn_string, dx);
        text += " / ";
        text += frame.call(fn_string, dy);
        frame.call(fn_scr_debugmsg, text);
    }
    frame.line(5);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_view_activate, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_view_activate) = Method_New(&ScrViewActivate);
    return frame.ret();
}

GameScript g_script("scr_view_activate", &ScrViewActivate);
GameGlobalScript g_file("scr_view_activate", 10, &FileInit);

}  // namespace
