// The null input subsystem: what the window procedure hands over is dropped,
// the input state has nothing to clear and saved games hold no virtual keys.
#include "engine/input/input_null.h"

#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"
#include "engine/host/dialogs.h"
#include "engine/host/frame_hooks.h"
#include "engine/host/startup.h"
#include "engine/host/window_input.h"
#include "engine/io/game_save.h"
#include "engine/room/room_services.h"

namespace {
// Supplies do-nothing handlers for the hooks through which the frame step, window, dialogs,
// start-up, rooms and saved games reach the input layer. Input_InstallNull puts them into the hook
// tables, so that the callers find a function there even without an input system. Each handler
// only has to match the signature of its hook, and several hooks share one.
void KeyDown(int32_t, uint32_t, bool) {}
void KeyUp(int32_t, uint32_t) {}
void Character(uint16_t) {}
void Button(int32_t, int32_t, int32_t) {}
// The input layer always handles the wheel.
bool Wheel(uint32_t, int32_t, int32_t) { return true; }
void Nothing() {}
// Neither this nor the loading twin touches the buffer, so saving and loading agree that virtual
// keys take up no bytes.
bool NoVirtualKeysSaved(IBuffer*) { return true; }
bool NoVirtualKeysLoaded(IBuffer*) { return true; }
}  // namespace

void Input_InstallNull() {
    // An entry is filled only while it is still empty, so handlers put there before this call stay
    // in place.
    FramePassHooks& passes = Run_FramePasses();
    Seam_SetIfEmpty(passes.inputUpdate, Nothing);
    Seam_SetIfEmpty(passes.keyboardEvents, Nothing);
    Seam_SetIfEmpty(passes.joystickEvents, Nothing);
    Seam_SetIfEmpty(passes.mouseEvents, Nothing);
    Seam_SetIfEmpty(passes.gamepadsRediscovered, Nothing);
    WindowInputHooks& window = Window_InputHooks();
    Seam_SetIfEmpty(window.keyDown, KeyDown);
    Seam_SetIfEmpty(window.keyUp, KeyUp);
    Seam_SetIfEmpty(window.character, Character);
    Seam_SetIfEmpty(window.buttonDown, Button);
    Seam_SetIfEmpty(window.buttonUp, Button);
    Seam_SetIfEmpty(window.wheelUp, Wheel);
    Seam_SetIfEmpty(window.wheelDown, Wheel);
    Seam_SetIfEmpty(window.clearKeyboardAndMouse, Nothing);
    Seam_SetIfEmpty(Dialog_Hooks().clearInput, Nothing);
    Seam_SetIfEmpty(Run_FrameHooks().drawVirtualKeys, Nothing);
    Seam_SetIfEmpty(window.deviceChange, Nothing);
    Seam_SetIfEmpty(Startup_Services().inputInit, Nothing);
    Seam_SetIfEmpty(Room_Services().clearInputAndEffects, Nothing);
    GameSaveServices& save = GameSave_Services();
    Seam_SetIfEmpty(save.saveVirtualKeys, NoVirtualKeysSaved);
    Seam_SetIfEmpty(save.loadVirtualKeys, NoVirtualKeysLoaded);
}
