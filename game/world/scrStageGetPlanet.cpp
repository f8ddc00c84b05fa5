// scrStageGetPlanet(id): the planet number 1 to 7 of a stage. Each later rule
// overrides an earlier one when it holds.
#include <algorithm>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

bool IsOneOf(const CValue& id, std::initializer_list<int> ids) {
    return std::any_of(ids.begin(), ids.end(), [&](int n) { return id == CValue(n); });
}

RValue ScrStageGetPlanet(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStageGetPlanet, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    CValue planet = 1;
    frame.line(2);
    if (id < CValue(58) || IsOneOf(id, {58, 100, 108, 117})) planet = 4;
    frame.line(3);
    if (id == CValue(55)) planet = 1;
    frame.line(4);
    if (IsOneOf(id, {21, 28, 35, 36, 44, 49, 63, 71, 89, 106, 107, 113, 119})) planet = 2;
    frame.line(5);
    if (IsOneOf(id, {6, 16, 19, 20, 22, 23, 29, 31, 33, 43, 46, 54, 59, 79, 92, 93, 99, 109, 110, 111, 114}))
        planet = 3;
    frame.line(6);
    if (IsOneOf(id, {2, 3, 12, 17, 26, 27, 30, 37, 45, 95, 97, 105, 112, 115, 118, 120, 121})) planet = 5;
    frame.line(7);
    if (IsOneOf(id, {70, 96, 98, 102, 103, 104, 116})) planet = 6;
    frame.line(8);
    if (IsOneOf(id, {41, 51, 52, 54, 101})) planet = 7;
    return frame.ret(planet);
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrStageGetPlanet, self, other, argc, args);
    frame.line(1);
    Global(gv_scrStageGetPlanet) = Method_New(&ScrStageGetPlanet);
    return frame.ret();
}

GameScript g_script("scrStageGetPlanet", &ScrStageGetPlanet);
GameGlobalScript g_file("scrStageGetPlanet", 10, &FileInit);

}  // namespace
