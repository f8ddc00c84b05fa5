// scrGetLanguageName(language): the name of alien language 1 to 4, "None" for
// any other argument.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Compares the argument with each number from 1 to 4 and keeps "None" unless one matches.
const char* const kNames[] = {"Gandarin", "Machine", "Byraan", "Lyzz"};

RValue ScrGetLanguageName(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGetLanguageName, self, other, argc, args);
    frame.line(1);
    CValue name = "None";
    frame.line(2);
    for (int language = 1; language <= 4; ++language) {
        // Languages count from 1 and the table from 0, so 3 reads kNames[2], "Byraan".
        if (frame.arg(0) == CValue(language)) name = kNames[language - 1];
    }
    return frame.ret(name);
}

GameScript g_script("scrGetLanguageName", &ScrGetLanguageName);

}  // namespace
