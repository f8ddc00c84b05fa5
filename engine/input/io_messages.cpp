// Window messages into the input layer's message state and touch table.
#include "engine/input/io_messages.h"

#include "engine/core/debug_provider.h"
#include "engine/input/keyboard_mouse_state.h"

namespace {

// Window messages are recorded here as they arrive, mostly into the message state, and game code
// sees them only once IO_Latch copies that state into the frame state. Held flags follow the last
// message, while pressed and released flags stay set until the latch consumes them, so a change
// between two frames is not lost. Touch contacts take a record in the touch table, and the
// record's index is also the mouse device they drive. Record 0 and device 0 belong to the mouse.
IOMessageState& Msg() { return IO_State().message; }

// The position goes straight into the frame state, but the contact goes into the message state,
// where IO_Latch compares it with the previous one to find presses and releases. Index 0 is
// refused because the latch fills device 0 from the mouse; a touch record beyond the last device
// moves nothing.
void SetDevice(int32_t index, int32_t x, int32_t y, uint32_t contact) {
    if (index <= 0 || index >= IO_DEVICES) return;
    IO_Frame().deviceX[index] = x;
    IO_Frame().deviceY[index] = y;
    Msg().contact[index] = contact;
}

int32_t FindPointer(int32_t pointerId) {
    // Record 0 belongs to the mouse.
    for (int32_t i = 1; i < IO_TOUCH_RECORDS; ++i)
        if (IO_State().touch[i].state < 0 && IO_State().touch[i].pointerId == pointerId) return i;
    return -1;
}

}  // namespace

void IO_OnKeyDown(int32_t key, uint32_t, bool repeat) {
    key = IO_MapKey(key);
    // The range is tested after mapping because IO_MapKey returns an out-of-range key unchanged
    // and IO_SetKeyMap stores its value unchecked.
    if (key < 0 || key >= IO_KEYS) return;
    IOMessageState& m = Msg();
    m.previousKey = m.currentKey;
    m.currentKey = key;
    m.lastKey = key;
    // Only the change from up to down counts as a press, so auto-repeat keeps the key held without
    // pressing it again.
    if (!m.keyHeld[key] && !repeat) m.keyPressed[key] = 1;
    m.keyHeld[key] = 1;
}

void IO_OnKeyUp(int32_t key, uint32_t) {
    key = IO_MapKey(key);
    if (key < 0 || key >= IO_KEYS) return;
    IOMessageState& m = Msg();
    if (key == m.currentKey) {
        // Must be read before this key's held flag is cleared. Hold A, then B: releasing B makes A
        // current again if A is still held, otherwise 0. After an auto-repeat the previous key can
        // be this same key, whose flag is still set, hence the extra comparison below.
        const bool previousHeld = m.previousKey >= 0 && m.previousKey < IO_KEYS && m.keyHeld[m.previousKey];
        m.currentKey = previousHeld && m.previousKey != key ? m.previousKey : 0;
    }
    m.keyHeld[key] = 0;
    m.keyReleased[key] = 1;
}

void IO_OnChar(uint32_t unit) {
    Debug_Provider().InputCharacter(unit);
    IOMessageState& m = Msg();
    int32_t& length = IO_State().stringLength;
    m.lastChar = static_cast<int32_t>(unit);
    // A full string starts over: its last unit moves to slot 0 and the new character follows it.
    // Without this the writes below would run past the array.
    if (length >= IO_STRING_MAX) {
        m.keyboardString[0] = m.keyboardString[length - 1];
        length = 1;
    }
    // Unit 8 is backspace and drops the last stored unit; other codes below 32 add nothing to the
    // string but still become lastChar.
    if (unit == 8) {
        if (length > 0) --length;
    } else if (unit >= 32) {
        m.keyboardString[length++] = static_cast<int32_t>(unit);
    }
    m.keyboardString[length] = 0;
}

void IO_OnMouseMove(int32_t x, int32_t y) {
    Msg().mouseX = x;
    Msg().mouseY = y;
}

void IO_OnMouseButtonDown(int32_t button, int32_t x, int32_t y) {
    if (button < 1 || button > IO_BUTTONS) return;
    IOMessageState& m = Msg();
    m.currentButton = button;
    m.lastButton = button;
    // Buttons count from 1 and the arrays from 0. A second down message without an up in between
    // is no new press.
    if (!m.buttonHeld[button - 1]) m.buttonPressed[button - 1] = 1;
    m.buttonHeld[button - 1] = 1;
    if (button == 1) IO_State().touch[0] = TouchPoint{IO_TOUCH_DOWN, x, y, 0, 0};
}

void IO_OnMouseButtonUp(int32_t button, int32_t x, int32_t y) {
    if (button < 1 || button > IO_BUTTONS) return;
    IOMessageState& m = Msg();
    m.currentButton = 0;
    m.buttonHeld[button - 1] = 0;
    m.buttonPressed[button - 1] = 0;
    m.buttonReleased[button - 1] = 1;
    if (button == 1) IO_State().touch[0] = TouchPoint{0, x, y, 0, 0};
}

// A flag, not a count: several notches between two latches reach the frame as one.
void IO_OnWheelUp() { Msg().wheelUp = 1; }
void IO_OnWheelDown() { Msg().wheelDown = 1; }

void IO_OnPointerDown(int32_t pointerId, int32_t x, int32_t y) {
    TouchPoint* touch = IO_State().touch;
    // Takes the first record whose state is 0. With no free record the contact is dropped, and its
    // later updates and its release find no record and do nothing.
    for (int32_t i = 1; i < IO_TOUCH_RECORDS; ++i) {
        if (touch[i].state != 0) continue;
        touch[i] = TouchPoint{IO_TOUCH_DOWN, x, y, 0, pointerId};
        SetDevice(i, x, y, 1);
        return;
    }
}

void IO_OnPointerUpdate(int32_t pointerId, int32_t x, int32_t y) {
    const int32_t i = FindPointer(pointerId);
    if (i < 0) return;
    TouchPoint& t = IO_State().touch[i];
    t.x = x;
    t.y = y;
    t.state = IO_TOUCH_MOVED;
    SetDevice(i, x, y, 1);
}

void IO_OnPointerUp(int32_t pointerId, int32_t x, int32_t y) {
    const int32_t i = FindPointer(pointerId);
    if (i < 0) return;
    IO_State().touch[i].state = 0;
    IO_State().touch[i].pointerId = 0;
    SetDevice(i, x, y, 0);
}
