// scrGetPlanetName(n): the name of planet 1 to 7, "???" for any other value.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Turns a planet number into its display name by comparing it with 1 to 7 and indexing a table
// whose order is the planet order.
const char* const kPlanetNames[] = {"TERRA", "GAEA PRIME", "BYRON", "PAX", "ICAR", "OUTPOST 23", "BETAVERSE"};

RValue ScrGetPlanetName(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetPlanetName, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    CValue name = "???";
    frame.line(2);
    // The bound must match the length of kPlanetNames, which is indexed one lower: 3 gives entry
    // 2, BYRON. Comparing instead of indexing with n directly keeps 0, 8 or 2.5 out of the table,
    // and those leave the default name.
    for (int planet = 1; planet <= 7; ++planet) {
        if (n == CValue(planet)) {
            name = kPlanetNames[planet - 1];
            break;
        }
    }
    return frame.ret(name);
}

GameScript g_script("scrGetPlanetName", &ScrGetPlanetName);

}  // namespace
