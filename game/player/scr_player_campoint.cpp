// scr_player_campoint: the camera flags towards the nearest camera-point marker when it
// lies within 256 px of the player.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The four directions start at zero and are written to the globals on every run, whether or not a
// marker is found, so flags from an earlier run are cleared as soon as the marker is gone or too
// far away.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_campoint, self, other, argc, args);
    frame.line(1);
    int right = 0, left = 0, up = 0, down = 0;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    if (frame.call(fn_instance_exists, obj::o_campoint).truth()) {
        const CValue point = frame.call(fn_instance_nearest, x, y, obj::o_campoint);
        // The comparison is strict, so a marker at exactly 256 px no longer counts.
        if (frame.call(fn_distance_to_object, point) < CValue(256)) {
            CValue px, py;
            for (ZMObjectBase* p : frame.with(point)) {
                px = Builtin(p, b_x).get();
                py = Builtin(p, b_y).get();
            }
            // Both axes are judged separately and y grows downwards: a player at (100, 200) and a
            // marker at (180, 150) give right and up. Equal coordinates set neither flag of that
            // axis.
            if (px > x) right = 1;
            if (px < x) left = 1;
            if (py > y) down = 1;
            if (py < y) up = 1;
        }
    }
    frame.line(14);
    Global(gv_cam_right) = right;
    Global(gv_cam_left) = left;
    Global(gv_cam_up) = up;
    Global(gv_cam_down) = down;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_campoint, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_campoint) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_campoint", &Script);
GameGlobalScript g_file("scr_player_campoint", 10, &FileInit);

}  // namespace
