// scr_gamepad_reconnect(): when the active pad (gp_s[0]) is no longer
// connected, the highest connected device below the last device slot becomes
// the active pad and leaves the other pad slots.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Replaces a lost active pad by scanning the connected devices, then removes the replacement from
// slots 1 to 3 so that no pad is listed twice. It changes nothing while the active pad is
// connected or when slot 0 is empty.
constexpr int32_t kNoPad = 9;

RValue ScrGamepadReconnect(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_gamepad_reconnect, self, other, argc, args);
    frame.line(1);
    const CValue active = Var(self, v_gp_s).get()[0];
    if (!(active >= CValue(0) && active < CValue(kNoPad))) return frame.ret();
    if (frame.call(fn_gamepad_is_connected, active).truth()) return frame.ret();
    frame.line(2);
    const CValue count = frame.call(fn_gamepad_get_device_count);
    bool found = false;
    // There is no early exit, so each connected device overwrites the one before: with 0 and 3
    // connected, slot 0 ends as 3.
    for (int32_t i = 0; CValue(i) < count - CValue(1); ++i) {
        if (frame.call(fn_gamepad_is_connected, i).truth()) {
            Var(self, v_gp_s)[0] = i;
            found = true;
        }
    }
    frame.line(3);
    // With no replacement, slot 0 keeps the lost device's number, so a later call can test it
    // again.
    if (!found) return frame.ret();
    const CValue pad = Var(self, v_gp_s).get()[0];
    // For example, slots 0, 2, 9, 9 with device 0 lost and 2 found become 2, 9, 9, 9.
    for (int32_t k = 1; k <= 3; ++k)
        if (Var(self, v_gp_s).get()[k] == pad) Var(self, v_gp_s)[k] = kNoPad;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_gamepad_reconnect, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_gamepad_reconnect) = Method_New(&ScrGamepadReconnect);
    return frame.ret();
}

GameScript g_script("scr_gamepad_reconnect", &ScrGamepadReconnect);
GameGlobalScript g_file("scr_gamepad_reconnect", 10, &FileInit);

}  // namespace
