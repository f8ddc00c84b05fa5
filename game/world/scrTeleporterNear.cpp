// scrTeleporterNear(radius): 1 when a teleporter stands within radius pixels
// of the player, else 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Finds the teleporter closest to the player and compares its distance with the radius. Checking
// one instance is enough, because if the nearest is too far away, so are the others.
RValue ScrTeleporterNear(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrTeleporterNear, self, other, argc, args);
    const CValue& radius = frame.arg(0);
    frame.line(1);
    CValue near = 0;
    frame.line(2);
    // Without a teleporter there is no nearest instance to read a position from, so the answer
    // stays 0.
    if (frame.call(fn_instance_exists, obj::o_stage_teleporter).truth()) {
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        const CValue n = frame.call(fn_instance_nearest, px, py, obj::o_stage_teleporter);
        CValue tx, ty;
        for (ZMObjectBase* t : frame.with(n)) {
            tx = Builtin(t, b_x).get();
            ty = Builtin(t, b_y).get();
        }
        // The limit is inclusive: a teleporter 60 px across and 80 px down is 100 px away and
        // counts as near for a radius of 100.
        if (frame.call(fn_point_distance, px, py, tx, ty) <= radius) near = 1;
    }
    frame.line(3);
    return frame.ret(near);
}

GameScript g_script("scrTeleporterNear", &ScrTeleporterNear);

}  // namespace
