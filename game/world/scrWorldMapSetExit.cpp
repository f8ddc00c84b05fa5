// scrWorldMapSetExit(destination): records, on leaving the current stage
// through the exit nearest the caller, the exit's world position in the
// stage's row of global.worldMap and projects the destination's entry point
// 512 units further on, into the destination's cells of the opposite side.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

constexpr double kGap = 512;
// The side across from each side: left and right, up and down.
constexpr int kOpposite[4] = {1, 0, 3, 2};

RValue ScrWorldMapSetExit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapSetExit, self, other, argc, args);
    const int32_t to = frame.arg(0).toInt();
    const int32_t from = Global(gv_stage_id).get().toInt();
    // Rooms outside the stage registry have no row of their own.
    if (from == 0) return frame.ret();
    frame.line(1);
    const CValue exit =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_stage_exit_parent);
    if (!frame.call(fn_instance_exists, exit).truth()) return frame.ret();
    frame.line(2);
    CValue ex, ey, angle, xscale, yscale;
    for (ZMObjectBase* e : frame.with(exit)) {
        ex = Builtin(e, b_x).get();
        ey = Builtin(e, b_y).get();
        angle = Builtin(e, b_image_angle).get();
        xscale = Builtin(e, b_image_xscale).get();
        yscale = Builtin(e, b_image_yscale).get();
    }
    ex = frame.call(fn_clamp, ex, 0, Builtin(self, b_room_width).get());
    ey = frame.call(fn_clamp, ey, 0, Builtin(self, b_room_height).get());
    frame.line(3);
    const CValue dir = frame.call(fn_scrWorldMapGetDirection, ex, ey);
    const int32_t slot = frame.call(fn_scrWorldMapGetExitId, dir).toInt();
    const CValue orientation = frame.call(fn_scrWorldMapExitOrientation, angle, xscale, yscale);
    frame.call(fn_scr_debug_message, CValue("EXIT DIR: ") + frame.call(fn_string, dir) + CValue(" ORIENTATION: ") +
                                         frame.call(fn_string, orientation));
    frame.line(4);
    SetTableCell(v_worldMap, from, slot, TableCell(v_worldMap, from, 1) + ex);
    SetTableCell(v_worldMap, from, slot + 1, TableCell(v_worldMap, from, 2) + ey);
    frame.line(5);
    CValue nx = TableCell(v_worldMap, from, slot);
    CValue ny = TableCell(v_worldMap, from, slot + 1);
    frame.line(6);
    const int side = dir.toInt();
    if (side == 0) nx -= CValue(kGap);
    if (side == 1) nx += CValue(kGap);
    if (side == 2) ny -= CValue(kGap);
    if (side == 3) ny += CValue(kGap);
    frame.line(7);
    if (to == 0) return frame.ret();
    const int32_t entry = frame.call(fn_scrWorldMapGetExitId, kOpposite[side & 3]).toInt();
    SetTableCell(v_worldMap, to, entry, nx);
    SetTableCell(v_worldMap, to, entry + 1, ny);
    return frame.ret();
}

GameScript g_script("scrWorldMapSetExit", &ScrWorldMapSetExit);

}  // namespace
