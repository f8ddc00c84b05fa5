// scrGetPlanetName(n): the name of planet 1 to 7, "???" for any other value.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_scrGetPlanetName("scrGetPlanetName");

const char* const kPlanetNames[] = {"TERRA", "GAEA PRIME", "BYRON", "PAX", "ICAR", "OUTPOST 23", "BETAVERSE"};

RValue* ScrGetPlanetName(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrGetPlanetName", self, other, result, argc, argv);
    const CValue& n = frame.arg(0);
    frame.line(1);
    CValue name = "???";
    frame.line(2);
    for (int planet = 1; planet <= 7; ++planet) {
        if (n == CValue(planet)) {
            name = kPlanetNames[planet - 1];
            break;
        }
    }
    return frame.ret(name);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scrGetPlanetName", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scrGetPlanetName) = Method_New(&ScrGetPlanetName);
    return frame.ret();
}

GameScript g_script("scrGetPlanetName", &ScrGetPlanetName);
GameGlobalScript g_file("scrGetPlanetName", 10, &FileInit);

}  // namespace
