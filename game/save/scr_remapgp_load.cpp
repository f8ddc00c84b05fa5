// scr_remapgp_load(reset): a new gamepad bindings table, 11 rows of two codes:
// the defaults when reset is true, else "controlsx.ini" section "keys" with
// the defaults standing in for every key the file lacks; rows 8 to 10 are
// never read. Loading never writes.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/control_bindings.h"
#include "game/script_names.h"

namespace {

using namespace control_bindings;

// Without a reset the table is put together from three sources: the rows above kPadActions come
// from the defaults, rows kPadActions to 1 from the ini, and row 0 is set to kNone. A reset copies
// every row from the defaults and returns before the ini is opened.
GameVariable v_scr_remapgp_load("scr_remapgp_load");

CValue Defaults() {
    CValue table;
    for (int32_t action = kPadRows - 1; action >= 0; --action) {
        CValue row;
        row[1] = kPadDefaults[action][1];
        row[0] = kPadDefaults[action][0];
        table[action] = row;
    }
    return table;
}

RValue* ScrRemapgpLoad(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remapgp_load", self, other, result, argc, argv);
    frame.line(1);
    if (frame.arg(0) == CValue(true)) return frame.ret(Defaults());
    frame.line(2);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    CValue table;
    // With 11 rows and 7 actions read from the file, this runs for 10, 9 and 8, and the loop below
    // takes over at 7.
    for (int32_t action = kPadRows - 1; action > kPadActions; --action) {
        CValue row;
        row[1] = kPadDefaults[action][1];
        row[0] = kPadDefaults[action][0];
        table[action] = row;
    }
    char key[16];
    for (int32_t action = kPadActions; action >= 1; --action) {
        CValue row;
        for (int32_t slot = 1; slot >= 0; --slot) {
            // The "gpm" prefix keeps these keys apart from the keyboard's "map" keys, which share
            // the same file and section.
            KeyName(key, "gpm", action, slot);
            const CValue read = frame.call(fn_ini_read_real, "keys", key, kPadDefaults[action][slot]);
            // A default that stood in for a missing key passes through Sanitise too.
            row[slot] = Sanitise(read.real(), false);
        }
        table[action] = row;
    }
    frame.line(3);
    CValue none;
    none[1] = kNone;
    none[0] = kNone;
    table[0] = none;
    // Pairs with the open above; the reset path has no ini to close.
    frame.call(fn_ini_close);
    return frame.ret(std::move(table));
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_remapgp_load", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_remapgp_load) = Method_New(&ScrRemapgpLoad);
    return frame.ret();
}

GameScript g_script("scr_remapgp_load", &ScrRemapgpLoad);
GameGlobalScript g_file("scr_remapgp_load", 10, &FileInit);

}  // namespace
