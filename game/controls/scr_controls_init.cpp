// scr_controls_init(): scans the pads into the owner's four pad slots gp_s
// (device numbers in ascending order, 9 for an empty slot; the last device
// slot is not examined), counts them, sets global gp and restarts the
// pad-change cooldown.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Rebuilds the owner's pad list from the engine's connection state, then derives the connected
// count and the global gp from it. The slots are emptied first, filled in scan order and counted
// last, since each step reads what the previous one wrote. scr_controls_switch_init runs at the
// end because it rearranges the finished slots.
constexpr int32_t kSlots = 4;
constexpr int32_t kNoPad = 9;

RValue ScrControlsInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_gamepadChangeCd) = 240;
    Var(self, v_gp_num) = frame.call(fn_gamepad_get_device_count);
    frame.line(2);
    // The scan recognises a free slot by this marker, so without the refill a second run would
    // keep the old pads.
    for (int32_t k = kSlots - 1; k >= 0; --k) Var(self, v_gp_s)[k] = kNoPad;
    frame.line(3);
    for (int32_t i = 0; CValue(i) < Var(self, v_gp_num).get() - CValue(1); ++i) {
        if (!frame.call(fn_gamepad_is_connected, i).truth()) continue;
        // The first free slot takes the device: with 1 and 4 connected the slots become 1, 4, 9,
        // 9. Once all four are taken, further pads are dropped.
        for (int32_t k = 0; k < kSlots; ++k) {
            if (Var(self, v_gp_s).get()[k] == CValue(kNoPad)) {
                Var(self, v_gp_s)[k] = i;
                break;
            }
        }
    }
    frame.line(4);
    int32_t connected = 0;
    for (int32_t k = kSlots - 1; k >= 0; --k) {
        const CValue pad = Var(self, v_gp_s).get()[k];
        if (pad >= CValue(0) && pad < CValue(kNoPad)) ++connected;
    }
    Var(self, v_gp_connected) = connected;
    frame.line(5);
    // Without a pad, gp still becomes 1 on a console.
    if (connected > 0)
        Global(gv_gp) = 1;
    else
        Global(gv_gp) = Global(gv_console).get() == CValue(1) ? 1 : 0;
    frame.line(6);
    frame.call(fn_scr_controls_switch_init);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_init) = Method_New(&ScrControlsInit);
    return frame.ret();
}

GameScript g_script("scr_controls_init", &ScrControlsInit);
GameGlobalScript g_file("scr_controls_init", 10, &FileInit);

}  // namespace
