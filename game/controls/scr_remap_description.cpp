// scr_remap_description(): a new array of the 20 keyboard action labels in
// the current language, element 0 a single blank.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// The index is the action number, from 0 to 20, and must match kGerman entry by entry.
constexpr const char* kEnglish[] = {" ",          "RIGHT",       "LEFT",         "UP",          "DOWN",
                                    "JUMP / USE", "DASH",        "ATTACK",       "SHIELD",      "WEAPON +",
                                    "WEAPON -",   "INVENTORY",   "STORE / DROP", "QUICBAR 1",   "QUICBAR 2",
                                    "QUICBAR 3",  "QUICBAR 4",   "ATTACK RIGHT", "ATTACK LEFT", "ATTACK UP",
                                    "ATTACK DOWN"};
// Needs the same 21 entries as kEnglish, because one loop with fixed bounds reads whichever table
// was chosen; a shorter one would be read past its end at index 20.
constexpr const char* kGerman[] = {" ",          "RECHTS",     "LINKS",          "AUF",           "AB",
                                   "SPRINGEN",   "SPRINTEN",   "ANGRIFF",        "BLOCKEN",       "WAFFE +",
                                   "WAFFE -",    "INVENTORY",  "STORE / DROP",   "KURZWAHL 1",    "KURZWAHL 2",
                                   "KURZWAHL 3", "KURZWAHL 4", "ANGRIFF RECHTS", "ANGRIFF LINKS", "ANGRIFF OBEN",
                                   "ANGRIFF UNTEN"};

RValue ScrRemapDescription(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remap_description, self, other, argc, args);
    frame.line(1);
    // Only language 0 selects English; every other value gets the German labels.
    const auto& labels = Global(gv_language).get() == CValue(0) ? kEnglish : kGerman;
    CValue list;
    // Counting down writes element 20 first, the usual GameMaker way to bring an array to its full
    // size with the first write. Both ends are included, which makes 21 writes.
    for (int32_t i = 20; i >= 0; --i) list[i] = labels[i];
    // The list is built anew on each call and moved out, so a caller gets an array of its own.
    return frame.ret(std::move(list));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remap_description, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remap_description) = Method_New(&ScrRemapDescription);
    return frame.ret();
}

GameScript g_script("scr_remap_description", &ScrRemapDescription);
GameGlobalScript g_file("scr_remap_description", 10, &FileInit);

}  // namespace
