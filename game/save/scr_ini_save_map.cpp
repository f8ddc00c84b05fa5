// scr_ini_save_map(): writes the uncovered cells of the calling controller's
// fog grid (columns iArrayX..1, rows iArrayY..1) into section "map" of the
// open ini as <stage_id>s<x>x<y>y = 0; fogged cells get no key. Outside a
// stage nothing is written.
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/fog_grid.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

RValue ScrIniSaveMap(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save_map, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0)) || self == nullptr) return frame.ret();
    frame.line(2);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const CValue grid = FogGrid_Of(frame, self);
    for (int32_t x = Var(self, v_iArrayX).get().toInt(); x >= 1; --x) {
        const CValue column = grid.isArray() && x < grid.length() ? grid[x] : CValue();
        for (int32_t y = Var(self, v_iArrayY).get().toInt(); y >= 1; --y) {
            const CValue cell = column.isArray() && y < column.length() ? column[y] : CValue(1);
            if (cell == CValue(0)) save::WriteReal(frame, "map", FogGrid_Key(stage, x, y), 0);
        }
    }
    return frame.ret();
}

GameScript g_script("scr_ini_save_map", &ScrIniSaveMap);

}  // namespace
