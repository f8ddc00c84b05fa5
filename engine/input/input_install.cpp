// The input layer as the lower layers reach it: its provider and the views'
// device positions.
#include "engine/input/input_install.h"

#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/code/input_provider.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"

namespace {

// The UTF-8 of one UTF-16 unit (keyboard_lastchar).
void UnitText(uint32_t unit, char* out) {
    // The caller's buffer needs 4 bytes: at most three for the character and one for the
    // terminator. Bits above the low 16 are dropped.
    unit &= 0xFFFF;
    if (unit == 0) {
        out[0] = '\0';
    } else if (unit < 0x80) {
        out[0] = static_cast<char>(unit), out[1] = '\0';
    } else if (unit < 0x800) {
        // Five bits go in the first byte and six in the second: 0xE9 becomes C3 A9.
        out[0] = static_cast<char>(0xC0 | (unit >> 6));
        out[1] = static_cast<char>(0x80 | (unit & 0x3F));
        out[2] = '\0';
    } else {
        // Four, six and six bits: 0x20AC becomes E2 82 AC.
        out[0] = static_cast<char>(0xE0 | (unit >> 12));
        out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (unit & 0x3F));
        out[3] = '\0';
    }
}

// Mouse values come from device 0. A variable number without a case reads as 0.
void ReadVariable(int32_t which, RValue* value) {
    switch (which) {
        case GAME_INPUT_MOUSE_BUTTON: return GV_SetReal(value, IO_GetMouseButton(0));
        case GAME_INPUT_MOUSE_LASTBUTTON: return GV_SetReal(value, IO_GetMouseLastButton(0));
        case GAME_INPUT_KEY: return GV_SetReal(value, IO_GetCurrentKey());
        case GAME_INPUT_LASTKEY: return GV_SetReal(value, IO_GetLastKey());
        case GAME_INPUT_LASTCHAR: {
            char text[4];
            UnitText(static_cast<uint32_t>(IO_GetLastChar()), text);
            return GV_SetText(value, text);
        }
        case GAME_INPUT_STRING: {
            // Static, so one buffer serves all reads and the next one overwrites it; it should not
            // be read from two threads at once.
            static char text[IO_KEYBOARD_UTF8_SIZE];
            IO_GetKeyboardString(text);
            return GV_SetText(value, text);
        }
        default: return GV_SetReal(value, 0);
    }
}

// Numbers are rounded before they are stored, and a variable number without a case is ignored.
void WriteVariable(int32_t which, RValue* value) {
    switch (which) {
        case GAME_INPUT_MOUSE_BUTTON: return IO_SetMouseButton(GV_RoundedN(value), 0);
        case GAME_INPUT_MOUSE_LASTBUTTON: return IO_SetMouseLastButton(GV_RoundedN(value), 0);
        case GAME_INPUT_KEY: return IO_SetCurrentKey(GV_RoundedN(value));
        case GAME_INPUT_LASTKEY: return IO_SetLastKey(GV_RoundedN(value));
        case GAME_INPUT_LASTCHAR:
            // Only a string changes the last character, and just its first char is used; a write
            // of another kind leaves the old one.
            if (RValue_Kind(value) == VALUE_STRING) IO_SetLastChar(RValue_GetStringOrEmpty(value)[0]);
            return;
        case GAME_INPUT_STRING:
            // Here a value that is not a string still replaces the typed text, whereas
            // keyboard_lastchar ignores such a write.
            return IO_SetKeyboardString(RValue_Kind(value) == VALUE_STRING ? RValue_GetStringOrEmpty(value) : "");
        default: return;
    }
}

// The input variables and the mouse position through the current view.
class CEngineInputProvider final : public IInputProvider {
public:
    bool InputVariable(int32_t which, bool write, RValue* value) override {
        if (write) WriteVariable(which, value);
        else ReadVariable(which, value);
        // Reports the variable as handled in each case, even for a number that neither switch
        // knows.
        return true;
    }
    int32_t MouseX() override { return View_DeviceMouseX(0); }
    int32_t MouseY() override { return View_DeviceMouseY(0); }
    void WindowMouse(int32_t device, int32_t* x, int32_t* y) override {
        *x = IO_DeviceX(device);
        *y = IO_DeviceY(device);
    }
};

// The installed provider is a pointer to this object, so it has to live as long as the program and
// is not made on the stack.
CEngineInputProvider g_provider;

}  // namespace

IInputProvider& Input_EngineProvider() { return g_provider; }

// Until this has run, the lower layers do not reach the input state through this provider.
void Input_Install() {
    Input_SetProvider(&g_provider);
}
