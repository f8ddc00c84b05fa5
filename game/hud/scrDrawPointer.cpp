// scrDrawPointer(target): an arrow over the player turned towards the
// instance of target nearest the caller; none for -4 or no instance.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

namespace {

// Picks the target instance, reads its position, and draws the arrow at the player's position held
// in globals. The caller only decides which instance counts as nearest; the angle is measured from
// the player, so the two can be far apart.
constexpr double kWhite = 16777215;

}  // namespace

RValue ScrDrawPointer(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDrawPointer, self, other, argc, args);
    const CValue& target = frame.arg(0);
    frame.line(1);
    if (target == CValue(-4) || !frame.call(fn_scrInstanceExists, target).truth()) return frame.ret();
    frame.line(2);
    const CValue nearest =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), target);
    frame.line(3);
    // Checked again because the search result, not the target argument, is what the loop below
    // reads; without an instance nx and ny would stay unset.
    if (!frame.call(fn_scrInstanceExists, nearest).truth()) return frame.ret();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    CValue nx, ny;
    for (ZMObjectBase* found : frame.with(nearest)) {
        nx = Builtin(found, b_x).get();
        ny = Builtin(found, b_y).get();
    }
    // The angle is in degrees, counter-clockwise from the right, so a target straight above gives
    // 90. It starts at the player's own position, although the arrow is drawn 14 pixels higher.
    const CValue d = frame.call(fn_point_direction, px, py, nx, ny);
    frame.call(fn_draw_sprite_ext, spr::pointer_arrow, 0, px, py - CValue(14), 1, 1, d, kWhite, 0.7);
    return frame.ret();
}

namespace {
GameScript g_script("scrDrawPointer", &ScrDrawPointer);
}  // namespace
