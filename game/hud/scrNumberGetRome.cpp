// scrNumberGetRome(number): the Roman numeral of a whole number from 1 to 20,
// "" for anything else.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Looks the number up in a table where entry n is the numeral for n. Index 0 is a filler that
// keeps the two aligned, and the search never reads it. The script is registered by name and also
// bound to a global.
const char* const kNumerals[21] = {"",   "I",   "II",  "III",  "IV",  "V",    "VI",    "VII",  "VIII", "IX", "X",
                                   "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};

RValue ScrNumberGetRome(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNumberGetRome, self, other, argc, args);
    frame.line(1);
    const CValue& number = frame.arg(0);
    // The type test comes first, so a string such as "5" gives an empty result.
    if (frame.call(fn_is_real, number).truth()) {
        // Comparing with each whole number, instead of using the argument as an index, keeps the
        // table access in range: 2.5, 0 and 21 match nothing and fall through.
        for (int32_t n = 1; n <= 20; ++n)
            if (number == CValue(n)) return frame.ret(CValue(kNumerals[n]));
    }
    return frame.ret(CValue(""));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrNumberGetRome, self, other, argc, args);
    frame.line(1);
    Global(gv_scrNumberGetRome) = Method_New(&ScrNumberGetRome);
    return frame.ret();
}

GameScript g_script("scrNumberGetRome", &ScrNumberGetRome);
GameGlobalScript g_file("scrNumberGetRome", 10, &FileInit);

}  // namespace
