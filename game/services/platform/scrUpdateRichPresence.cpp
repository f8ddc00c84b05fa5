// scrUpdateRichPresence(): tells the store whether the player is in the menus
// or playing, and on which planet, whenever the stage flag differs from the one
// the controller last sent. Runs on the controller (setRichPresence[4]).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

// The presence key of planets 1 to 6.
constexpr const char* kPlanetKeys[7] = {"",          "PlanetTerra", "PlanetGaea",   "PlanetByron",
                                        "PlanetPax", "PlanetIcar",  "PlanetOutpost"};

RValue ScrUpdateRichPresence(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrUpdateRichPresence, self, other, argc, args);
    frame.line(1);
    if (!Global(gv_steam).get().truth()) return frame.ret();
    frame.line(2);
    const CValue stage = Global(gv_stage).get();
    if (Var(self, v_setRichPresence).get()[4] == stage) return frame.ret();
    frame.line(3);
    frame.call(fn_steam_clear_rich_presence);
    frame.line(4);
    if (stage == CValue(0)) {
        frame.call(fn_steam_set_rich_presence, "SectionMenu", "Main Menu");
    } else {
        frame.line(5);
        frame.call(fn_steam_set_rich_presence, "SectionPlay", "Playing");
        const CValue planet = Var(self, v_planetId).get();
        for (int32_t p = 1; p <= 6; ++p) {
            if (planet == CValue(p))
                frame.call(fn_steam_set_rich_presence, kPlanetKeys[p],
                           frame.call(fn_string, Global(gv_stage_name).get()));
        }
    }
    frame.line(6);
    Var(self, v_setRichPresence)[4] = stage;
    return frame.ret();
}

GameScript g_script("scrUpdateRichPresence", &ScrUpdateRichPresence);

}  // namespace
