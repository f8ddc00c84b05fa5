// scr_player_actioncam: the nearest action-camera point takes the camera while the player
// stands within 180 px across and 100 px up or down of it; else the camera follows the player.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Decides what the camera follows by writing view_follow on each call that finds an action-camera
// point. It takes the point nearest to the caller, copies its position out and tests the player's
// global position against a box around it. With no point in the room it returns before writing, so
// view_follow keeps its last value.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_actioncam, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_instance_exists, obj::action_cam_point).truth()) return frame.ret();
    frame.line(2);
    const CValue point = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::action_cam_point);
    CValue px, py;
    for (ZMObjectBase* p : frame.with(point)) {
        px = Builtin(p, b_x).get();
        py = Builtin(p, b_y).get();
    }
    const CValue x = Global(gv_playerx).get();
    const CValue y = Global(gv_playery).get();
    frame.line(8);
    // The bounds are exclusive: a point at 500, 300 takes the camera for x from 321 to 679 and y
    // from 201 to 399 in whole pixels, but not at x 320.
    if (px - CValue(180) < x && x < px + CValue(180) && py - CValue(100) < y && y < py + CValue(100)) {
        Global(gv_view_follow) = point;
    } else {
        Global(gv_view_follow) = obj::o_player;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_actioncam, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_actioncam) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_actioncam", &Script);
GameGlobalScript g_file("scr_player_actioncam", 10, &FileInit);

}  // namespace
