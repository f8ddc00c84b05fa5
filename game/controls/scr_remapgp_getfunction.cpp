// scr_remapgp_getfunction(button): the name of the gamepad action that has the
// button in either slot of the controller's bindings (the lowest such
// action), or "UNDEFINED" ("FREI") when none has it or there is no controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// The index is the action number, which is also the row of the bindings table; element 0 is the
// answer for no action. kGerman must keep the same order and length.
constexpr const char* kEnglish[] = {"UNDEFINED", "JUMP", "BLOCK", "DASH", "FIRE", "FIREMODE +", "FIREMODE -", "AIM"};
constexpr const char* kGerman[] = {"FREI", "SPRINGEN", "BLOCKEN", "DASH", "ANGRIFF", "WAFFE +", "WAFFE -", "ZIELEN"};
// Highest row searched and last valid index of both name tables, so the three must change
// together.
constexpr int32_t kLastAction = 7;

RValue ScrRemapgpGetfunction(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remapgp_getfunction, self, other, argc, args);
    frame.line(1);
    const auto& names = Global(gv_language).get() == CValue(1) ? kGerman : kEnglish;
    frame.line(2);
    if (!frame.call(fn_scrInstanceExists, obj::o_control).truth()) return frame.ret(CValue(names[0]));
    frame.line(3);
    CValue table;
    for (ZMObjectBase* control : frame.with(obj::o_control)) {
        table = Var(control, v_rgp).get();
        break;
    }
    frame.line(4);
    const CValue& button = frame.arg(0);
    int32_t found = 0;
    // A value that is no array counts as zero rows, so every row is skipped and the result is
    // names[0].
    const int32_t rows = table.isArray() ? table.length() : 0;
    // Counts down without a break, so the last match is the lowest row: a button in rows 5 and 2
    // sets found to 5, then 2, and returns "BLOCK". A match in row 0 gives the same text as no
    // match.
    for (int32_t i = kLastAction; i >= 0; --i) {
        if (i >= rows) continue;
        const CValue row = table[i];
        // Both slots are read below, so a row with fewer than two elements has to be passed over.
        if (!row.isArray() || row.length() < 2) continue;
        if (row[0] == button || row[1] == button) found = i;
    }
    return frame.ret(CValue(names[found]));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remapgp_getfunction, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remapgp_getfunction) = Method_New(&ScrRemapgpGetfunction);
    return frame.ret();
}

GameScript g_script("scr_remapgp_getfunction", &ScrRemapgpGetfunction);
GameGlobalScript g_file("scr_remapgp_getfunction", 10, &FileInit);

}  // namespace
