// scrWorldMapIn(): on entering a stage, places its room on the planet's map
// once (its entry exit on the point the departure projected, or at (0, 0) when
// arriving from another planet) and records its planet and size.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// Finds a room's origin on the map by subtraction: the entry point that scrWorldMapSetExit
// projected into this stage's row, less the entry exit's position inside the room. The departure
// must therefore have run first, and global.playerx and playery must already hold the entry
// position. An origin of -1 in both cells marks a row as unplaced, and a placed room keeps its
// origin on later visits.
bool Unplaced(int32_t stage) {
    return TableCell(v_worldMap, stage, 1) == CValue(-1) && TableCell(v_worldMap, stage, 2) == CValue(-1);
}

RValue ScrWorldMapIn(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapIn, self, other, argc, args);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    // Rooms outside the stage registry have no row of their own.
    if (stage == 0) return frame.ret();
    frame.line(1);
    const CValue planet = frame.call(fn_scrStageGetPlanet, stage);
    const CValue left = frame.call(fn_scr_stage_getid_remote, Global(gv_stage_prev).get());
    const bool samePlanet = frame.call(fn_scrStageGetPlanet, left) == planet;
    frame.line(2);
    const CValue exit = frame.call(fn_instance_nearest, Global(gv_playerx).get(), Global(gv_playery).get(),
                                   obj::o_stage_exit_parent);
    const bool found = frame.call(fn_instance_exists, exit).truth();
    frame.line(3);
    // On the same planet but with no exit in the room, neither branch runs and only the size is
    // stored.
    if (found && samePlanet) {
        CValue ex, ey;
        for (ZMObjectBase* e : frame.with(exit)) {
            ex = Builtin(e, b_x).get();
            ey = Builtin(e, b_y).get();
        }
        const CValue dir = frame.call(fn_scrWorldMapGetDirection, ex, ey);
        const int32_t slot = frame.call(fn_scrWorldMapGetExitId, dir).toInt();
        // Slot 0 means no side; going on would treat the planet and origin cells as an exit.
        if (slot >= 5) {
            // With 2512 in the slot cell and the exit at x 16, the room's origin is 2496.
            const CValue rx = TableCell(v_worldMap, stage, slot) - ex;
            const CValue ry = TableCell(v_worldMap, stage, slot + 1) - ey;
            if (Unplaced(stage)) {
                SetTableCell(v_worldMap, stage, 1, rx);
                SetTableCell(v_worldMap, stage, 2, ry);
            }
            SetTableCell(v_worldMap, stage, 0, planet);
        }
    } else if (!samePlanet) {
        frame.line(4);
        SetTableCell(v_worldMap, stage, 0, planet);
        if (Unplaced(stage)) {
            SetTableCell(v_worldMap, stage, 1, 0);
            SetTableCell(v_worldMap, stage, 2, 0);
        }
    }
    frame.line(5);
    // scrWorldMapPrint skips rows whose size cells add up to 0 (row 65 excepted), so this is what
    // makes a stage show up.
    SetTableCell(v_worldMap, stage, 3, Builtin(self, b_room_width).get());
    SetTableCell(v_worldMap, stage, 4, Builtin(self, b_room_height).get());
    return frame.ret();
}

GameScript g_script("scrWorldMapIn", &ScrWorldMapIn);

}  // namespace
