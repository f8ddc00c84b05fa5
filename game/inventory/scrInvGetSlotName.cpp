// scrInvGetSlotName(n): the name of equipment slot n (1-10) in the current
// language; the empty text for any other n.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Pairs two tables indexed by slot number, with an unused empty entry at 0 so that slot n sits at
// index n. The lookup picks a table by language, and both must keep the same order.
constexpr const char* kEnglish[11] = {"",     "HEAD",  "ARMS",     "HANDS",    "TORSO",   "SCANNER MOD",
                                      "LEGS", "FEET",  "WEAPON A", "WEAPON B", "WEAPON C"};
constexpr const char* kGerman[11] = {"",      "KOPF",  "ARME",    "HÄNDE",   "TORSO",  "SCANNER",
                                     "BEINE", "FÜSSE", "WAFFE A", "WAFFE B", "WAFFE C"};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvGetSlotName, self, other, argc, args);
    const CValue& n = frame.arg(0);
    frame.line(1);
    // Every language value other than 1 gets the English names.
    const bool german = Global(gv_language).get() == CValue(1);
    // Comparing n with each slot, rather than indexing by it, keeps 0, 11 or a fraction such as
    // 2.5 from reaching the tables.
    for (int32_t slot = 1; slot <= 10; ++slot)
        if (n == CValue(slot)) return frame.ret(german ? kGerman[slot] : kEnglish[slot]);
    return frame.ret("");
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvGetSlotName, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvGetSlotName) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvGetSlotName", &Script);
GameGlobalScript g_file("scrInvGetSlotName", 10, &FileInit);

}  // namespace
