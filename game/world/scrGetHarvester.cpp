// scrGetHarvester(planet): the fate of a planet's harvester, 0 not dealt with,
// 1 rescued, 2 destroyed; 0 for a planet without one and for a harvester
// flagged both ways, which is reported on the debug hook.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"
#include "game/world/harvesters.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrGetHarvester(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetHarvester, self, other, argc, args);
    const CValue& planet = frame.arg(0);
    frame.line(1);
    CValue rescued = 0;
    CValue destroyed = 0;
    CValue fate = 0;
    frame.line(2);
    for (int p = 1; p <= 6; ++p) {
        if (planet == CValue(p)) {
            rescued = TableCell(v_stage_unlock, kHarvesterStages[p - 1], kHarvesterRescued);
            destroyed = TableCell(v_stage_unlock, kHarvesterStages[p - 1], kHarvesterDestroyed);
        }
    }
    frame.line(3);
    if (rescued + destroyed < CValue(2)) {
        if (rescued > CValue(0)) fate = 1;
        if (destroyed > CValue(0)) fate = 2;
    } else {
        frame.line(4);
        frame.call(fn_scr_debugmsg, CValue("HARVESTER DOUBLE ERROR ON PLANET: ") + frame.call(fn_string, planet) +
                                        CValue(" = UL 1 + 2 BOTH TRUE?! : RESCUED: ") +
                                        frame.call(fn_string, rescued) + CValue(" -OR- KILLED: ") +
                                        frame.call(fn_string, destroyed));
    }
    return frame.ret(fate);
}

GameScript g_script("scrGetHarvester", &ScrGetHarvester);

}  // namespace
