// scrInstanceDistance(target, range): the nearest instance of the target
// when the caller's box lies within range of its position, else -1.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Uses two different measures: the candidate is the instance nearest to the caller's position,
// while the range test runs from the caller's bounding box to that instance's position. The result
// stays -1 unless the target exists and passes the range test.
RValue ScrInstanceDistance(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInstanceDistance, self, other, argc, args);
    frame.line(1);
    CValue found = -1;
    frame.line(2);
    if (frame.call(fn_scrInstanceExists, frame.arg(0)).truth()) {
        frame.line(3);
        const CValue nearest = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), frame.arg(0));
        // Declared outside the loop so the position read from the target is still there when the
        // distance is measured from the caller.
        CValue nx, ny;
        for (ZMObjectBase* target : frame.with(nearest)) {
            nx = Builtin(target, b_x).get();
            ny = Builtin(target, b_y).get();
        }
        const CValue distance = frame.call(fn_distance_to_point, nx, ny);
        frame.line(4);
        // The limit is inclusive: with a range of 50, a distance of 50 returns the instance and 51
        // leaves -1. A position inside the caller's box has distance 0.
        if (distance <= frame.arg(1)) found = nearest;
    }
    return frame.ret(found);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInstanceDistance, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInstanceDistance) = Method_New(&ScrInstanceDistance);
    return frame.ret();
}

GameScript g_script("scrInstanceDistance", &ScrInstanceDistance);
GameGlobalScript g_file("scrInstanceDistance", 10, &FileInit);

}  // namespace
