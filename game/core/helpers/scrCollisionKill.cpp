// scrCollisionKill(): a laser or door created over an enemy once the stage
// has run for more than two seconds kills the nearest enemy it overlaps.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Picks one enemy by distance from the caller's position, then tests the overlap against that
// enemy alone. Another enemy that overlaps but lies farther away is not considered. The kill is
// indirect: hp is set to 0 and nothing is destroyed here.
RValue ScrCollisionKill(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrCollisionKill, self, other, argc, args);
    frame.line(1);
    // A time of exactly 2 still returns.
    if (!(Global(gv_time_room).get() > CValue(2))) return frame.ret();
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue enemy = frame.call(fn_instance_nearest, x, y, obj::enemy_parent);
    frame.line(3);
    // With no enemy in the room instance_nearest gives noone, and these tests keep the hp write
    // from running.
    if (frame.call(fn_place_meeting, x, y, enemy).truth() && frame.call(fn_instance_exists, enemy).truth()) {
        frame.line(4);
        for (ZMObjectBase* target : frame.with(enemy)) Var(target, v_hp) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrCollisionKill, self, other, argc, args);
    frame.line(1);
    Global(gv_scrCollisionKill) = Method_New(&ScrCollisionKill);
    return frame.ret();
}

GameScript g_script("scrCollisionKill", &ScrCollisionKill);
GameGlobalScript g_file("scrCollisionKill", 10, &FileInit);

}  // namespace
