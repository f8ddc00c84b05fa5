// scrMapUncover(): in a stage, clears the minimap fog in a plus of five
// 64 px fog cells around the player; run as the controller every second step.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/minimap_grids.h"

namespace {

constexpr double kFogCell = 64;

// mapFog[column][row] = 0, the grid and the column created or lengthened as needed.
void Uncover(ScriptFrame& frame, ZMObjectBase* self, int32_t column, int32_t row) {
    const CValue fog = Minimap_Grid(frame, self, v_mapFog, "mapFog");
    CValue cells = fog.isArray() && column < fog.length() ? fog[column] : CValue();
    cells[row] = 0;
    Var(self, v_mapFog)[column] = cells;
}

RValue ScrMapUncover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMapUncover, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0))) return frame.ret();
    frame.line(2);
    const CValue mw = Builtin(self, b_room_width).get() / CValue(kFogCell);
    const CValue mh = Builtin(self, b_room_height).get() / CValue(kFogCell);
    frame.line(3);
    const CValue fx = frame.call(fn_round, frame.call(fn_clamp, Global(gv_playerx).get() / CValue(kFogCell), 0, mw));
    const CValue fy = frame.call(fn_round, frame.call(fn_clamp, Global(gv_playery).get() / CValue(kFogCell), 0, mh));
    const int32_t c = fx.toInt();
    const int32_t r = fy.toInt();
    frame.line(4);
    Uncover(frame, self, c, r);
    if (fy > CValue(0)) Uncover(frame, self, c, r - 1);
    if (fx > CValue(0)) Uncover(frame, self, c - 1, r);
    if (fx < mw) Uncover(frame, self, c + 1, r);
    if (fy < mh) Uncover(frame, self, c, r + 1);
    return frame.ret();
}

GameScript g_script("scrMapUncover", &ScrMapUncover);

}  // namespace
