// scrGetLanguage(language): whether the player understands an alien language:
// Gandarin (1) above relation 3 with EX3, Machine (2) always, Byraan (3) by
// its unlock flag's own value, Lyzz (4) by its unlock flag; 0 otherwise.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/world/world_tables.h"

namespace {

RValue ScrGetLanguage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetLanguage, self, other, argc, args);
    const CValue& language = frame.arg(0);
    frame.line(1);
    CValue understood = 0;
    frame.line(2);
    if (language == CValue(1)) {
        understood = Global(gv_player_relations).get()[7] > CValue(3) ? 1 : 0;
    } else if (language == CValue(2)) {
        understood = 1;
    } else if (language == CValue(3)) {
        understood = TableCell(v_stage_unlock, 79, 5);
    } else if (language == CValue(4)) {
        understood = TableCell(v_stage_unlock, 94, 14) > CValue(0) ? 1 : 0;
    }
    return frame.ret(understood);
}

GameScript g_script("scrGetLanguage", &ScrGetLanguage);

}  // namespace
