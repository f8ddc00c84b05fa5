// scr_ini_load_map(): in a stage, sets every cell of the calling controller's
// fog grid, columns iArrayX..1 and rows iArrayY..1, from section "map" of the
// open ini (key <stage_id>s<x>x<y>y, default 1: covered). Column 0 and row 0
// are left alone; outside a stage nothing is read.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/fog_grid.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

RValue ScrIniLoadMap(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load_map, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0)) || self == nullptr) return frame.ret();
    frame.line(2);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const CValue grid = FogGrid_Of(frame, self);
    for (int32_t x = Var(self, v_iArrayX).get().toInt(); x >= 1; --x) {
        CValue column = grid.isArray() && x < grid.length() ? grid[x] : CValue();
        if (!column.isArray()) column = CValue();
        for (int32_t y = Var(self, v_iArrayY).get().toInt(); y >= 1; --y)
            column[y] = save::ReadReal(frame, "map", FogGrid_Key(stage, x, y), 1);
        Var(self, v_mapFog)[x] = column;
    }
    return frame.ret();
}

GameScript g_script("scr_ini_load_map", &ScrIniLoadMap);

}  // namespace
