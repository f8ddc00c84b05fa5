// scrProgressPlanet(): how much of the current planet has been explored, the
// visited share of the planet's stage list in percent (0 on BETAVERSE and for
// any other planet number).
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

struct PlanetStages {
    int planet;
    double divisor;
    std::initializer_list<int> stages;
};

// The stages each planet counts, and what it divides by (PAX lists 30 stages
// and divides by 31). Stages 0, 8, 58 and 101 count for no planet.
const PlanetStages kPlanets[] = {
    {1, 31, {55, 60, 61, 62, 64, 65, 66, 67, 68, 69, 72, 73, 74, 75, 76, 77, 78, 80, 81, 82, 83, 84, 85, 86, 87, 88,
             90, 91, 94, 122, 123}},
    {2, 14, {21, 28, 35, 36, 44, 49, 51, 63, 71, 89, 106, 107, 113, 119}},
    {3, 21, {6, 16, 19, 20, 22, 23, 29, 31, 33, 43, 46, 54, 59, 79, 92, 93, 99, 109, 110, 111, 114}},
    {4, 31, {1, 4, 5, 7, 9, 10, 11, 13, 14, 15, 18, 24, 25, 32, 34, 38, 39, 40, 41, 42, 47, 48, 50, 52, 53, 56, 57,
             100, 108, 117}},
    {5, 17, {2, 3, 12, 17, 26, 27, 30, 37, 45, 95, 97, 105, 112, 115, 118, 120, 121}},
    {6, 7, {70, 96, 98, 102, 103, 104, 116}},
};

RValue ScrProgressPlanet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrProgressPlanet, self, other, argc, args);
    frame.line(1);
    const CValue planet = Global(gv_planet_id).get();
    CValue visited = 0;
    CValue divisor = 0;
    CValue progress = 0;
    frame.line(2);
    for (const PlanetStages& p : kPlanets) {
        if (planet != CValue(p.planet)) continue;
        frame.line(3);
        divisor = p.divisor;
        const CValue table = Global(gv_stage_visited).get();
        for (int stage : p.stages) visited += table[stage];
    }
    frame.line(4);
    if (visited > CValue(0) && divisor > CValue(0)) progress = visited / divisor * CValue(100);
    return frame.ret(progress);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrProgressPlanet, self, other, argc, args);
    frame.line(1);
    Global(gv_scrProgressPlanet) = Method_New(&ScrProgressPlanet);
    return frame.ret();
}

GameScript g_script("scrProgressPlanet", &ScrProgressPlanet);
GameGlobalScript g_file("scrProgressPlanet", 10, &FileInit);

}  // namespace
