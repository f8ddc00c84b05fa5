// scr_input_gpanybutton(): the highest connected device on which a face,
// shoulder, trigger, select or start button was pressed this step, or -1.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// A hit on one code is enough for a device, so the order here decides how many calls are made and
// never which device is returned.
constexpr int32_t kButtons[] = {32769, 32770, 32771, 32772, 32778, 32777, 32774, 32773, 32775, 32776};

RValue ScrInputGpanybutton(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_input_gpanybutton, self, other, argc, args);
    frame.line(1);
    // Device numbers start at 0, so 0 is a real answer and only -1 can mean that no button was
    // pressed.
    int32_t device = -1;
    const CValue count = frame.call(fn_gamepad_get_device_count);
    for (int32_t i = 0; CValue(i) < count; ++i) {
        if (!frame.call(fn_gamepad_is_connected, i).truth()) continue;
        for (int32_t button : kButtons) {
            if (frame.call(fn_gamepad_button_check_pressed, i, button).truth()) {
                device = i;
                // This leaves the button loop only. The device loop runs on and a later hit
                // overwrites device, so presses on pads 0 and 2 return 2.
                break;
            }
        }
    }
    return frame.ret(device);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_input_gpanybutton, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_input_gpanybutton) = Method_New(&ScrInputGpanybutton);
    return frame.ret();
}

GameScript g_script("scr_input_gpanybutton", &ScrInputGpanybutton);
GameGlobalScript g_file("scr_input_gpanybutton", 10, &FileInit);

}  // namespace
