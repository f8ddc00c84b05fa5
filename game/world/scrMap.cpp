// The script file scrMap: its top-level code binds the minimap's and the
// world map's eleven functions to the globals of their names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/script_file.h"
#include "game/world/folder_names.h"

namespace {

// The functions in declaration order.
const ScriptFileEntry kFunctions[] = {
    {&v_scrMapInit, &fn_scrMapInit},
    {&v_scrMapDrawObjectSprite, &fn_scrMapDrawObjectSprite},
    {&v_scrWorldMapGetDirection, &fn_scrWorldMapGetDirection},
    {&v_scrWorldMapGetExitId, &fn_scrWorldMapGetExitId},
    {&v_scrWorldMapExitOrientation, &fn_scrWorldMapExitOrientation},
    {&v_scrWorldMapSetExit, &fn_scrWorldMapSetExit},
    {&v_scrWorldMapIn, &fn_scrWorldMapIn},
    {&v_scrWorldMapPrint, &fn_scrWorldMapPrint},
    {&v_scrGetPlanetName, &fn_scrGetPlanetName},
    {&v_scrMapDraw, &fn_scrMapDraw},
    {&v_scrMapUncover, &fn_scrMapUncover},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrMap, self, other, argc, args);
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameGlobalScript g_file("scrMap", 10, &FileInit);

}  // namespace
