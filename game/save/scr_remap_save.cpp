// scr_remap_save(): writes the caller's keyboard bindings (actions 1 to 20)
// into "controlsx.ini" section "keys", keeping every other key of the file,
// then sets row 0 of the caller's rem to no binding. Runs as the controller.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/control_bindings.h"
#include "game/save/save_close.h"
#include "game/script_names.h"

namespace {

using namespace control_bindings;

GameVariable v_rem("rem");
GameVariable v_scr_remap_save("scr_remap_save");

RValue* ScrRemapSave(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_remap_save", self, other, result, argc, argv);
    frame.line(1);
    frame.call(fn_scr_ini_xopen, "controlsx.ini");
    frame.line(2);
    const CValue table = Var(self, v_rem).get();
    char key[16];
    for (int32_t action = kKeyActions; action >= 1; --action) {
        const CValue row = table[action];
        for (int32_t slot = 1; slot >= 0; --slot) {
            KeyName(key, "map", action, slot);
            frame.call(fn_ini_write_real, "keys", key, row[slot]);
        }
    }
    frame.line(3);
    save::CloseWritten(frame);
    frame.line(4);
    CValue none;
    none[1] = kNone;
    none[0] = kNone;
    Var(self, v_rem)[0] = none;
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_remap_save", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_remap_save) = Method_New(&ScrRemapSave);
    return frame.ret();
}

GameScript g_script("scr_remap_save", &ScrRemapSave);
GameGlobalScript g_file("scr_remap_save", 10, &FileInit);

}  // namespace
