// The script file scrNpcCollection: its top-level code binds the NPC
// framework's seven functions to the globals of their names, in order.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/script_file.h"
#include "game/story/folder_names.h"

namespace {

// The functions in declaration order.
const ScriptFileEntry kFunctions[] = {
    {&v_scrNpcInit, &fn_scrNpcInit},
    {&v_scrNpcAlarm, &fn_scrNpcAlarm},
    {&v_scrNpcGetFace, &fn_scrNpcGetFace},
    {&v_scrNpcGetDetail, &fn_scrNpcGetDetail},
    {&v_scrNpcGetQuest, &fn_scrNpcGetQuest},
    {&v_scrNpcDrawEnd, &fn_scrNpcDrawEnd},
    {&v_scrNpcDraw, &fn_scrNpcDraw},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrNpcCollection, self, other, argc, args);
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameGlobalScript g_file("scrNpcCollection", 10, &FileInit);

}  // namespace
