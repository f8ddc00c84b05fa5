// scrWikiGetCategory(id): the encyclopedia category of a scan id: up to 40 → 1,
// 41-90 → 2, 91-180 → 3, 181-200 → 4, 201 and above → 5; 0 for anything else.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

// Runs a scan id through five range tests in turn, each overwriting the result before it, and
// returns what is left.
RValue ScrWikiGetCategory(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiGetCategory, self, other, argc, args);
    frame.line(1);
    const CValue& id = frame.arg(0);
    int32_t category = 0;
    // Zero and negative ids land here too.
    if (id < CValue(41)) category = 1;
    // A later match wins: 40.5 passes this test and the one above, and ends as 2.
    if (id > CValue(40) && id < CValue(91)) category = 2;
    if (id > CValue(90) && id < CValue(181)) category = 3;
    if (id > CValue(180) && id < CValue(201)) category = 4;
    if (id > CValue(200)) category = 5;
    return frame.ret(category);
}

GameScript g_script("scrWikiGetCategory", &ScrWikiGetCategory);

}  // namespace
