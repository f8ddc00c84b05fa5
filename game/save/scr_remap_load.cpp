// scr_remap_load(reset): a new keyboard bindings table, 21 rows of two codes:
// the defaults when reset is true, else "controlsx.ini" section "keys" with
// the defaults standing in for every key the file lacks. Loading never writes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/control_bindings.h"
#include "game/script_names.h"

namespace {

using namespace control_bindings;

// Builds a new table on each call and returns it; nothing here stores it for the caller. A reset
// returns the built-in defaults before any file is opened, while the other path opens the ini,
// reads and sanitises two codes per action, blanks row 0 and closes the ini.
GameVariable v_scr_remap_load("scr_remap_load");

// Row 0 is copied from kKeyDefaults like the others, whereas the file path sets it to kNone.
CValue Defaults() {
    CValue table;
    for (int32_t action = kKeyRows - 1; action >= 0; --action) {
        CValue row;
        row[1] = kKeyDefaults[action][1];
        row[0] = kKeyDefaults[action][0];
        table[action] = row;
    }
    return table;
}

RValue* ScrRemapLoad(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remap_load", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) == CValue(true)) return frame.ret(Defaults());
    frame.line(2);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    CValue table;
    char key[16];
    for (int32_t action = kKeyActions; action >= 1; --action) {
        CValue row;
        for (int32_t slot = 1; slot >= 0; --slot) {
            KeyName(key, "map", action, slot);
            // The fallback belongs to this very action and slot, so a file holding just one of an
            // action's two keys still gives a full row.
            const CValue read = frame.call(fn_ini_read_real, "keys", key, kKeyDefaults[action][slot]);
            row[slot] = Sanitise(read.real(), true);
        }
        table[action] = row;
    }
    frame.line(3);
    CValue none;
    none[1] = kNone;
    none[0] = kNone;
    // The reading loop stops at action 1, so row 0 has to be filled here.
    table[0] = none;
    frame.call(fn_ini_close);
    return frame.ret(std::move(table));
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_remap_load", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_remap_load) = Method_New(&ScrRemapLoad);
    return frame.ret();
}

GameScript g_script("scr_remap_load", &ScrRemapLoad);
GameGlobalScript g_file("scr_remap_load", 10, &FileInit);

}  // namespace
