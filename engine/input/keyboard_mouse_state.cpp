// The input state's accessors, key map and clearing operations.
#include "engine/input/keyboard_mouse_state.h"

#include <cstring>

namespace {

// Game code reads and changes keyboard and mouse state through these functions, which check key,
// button and device numbers and answer false or 0 for bad ones. Queries look at the frame state
// and so stay steady between two updates. A change that must outlast the next latch is written to
// the message state as well, because IO_Latch copies that over the frame. The typed string is
// stored as UTF-16 units and converted to and from UTF-8 at this boundary.
IOState& Io() { return IO_State(); }

bool KeyOk(int32_t key) { return key >= 0 && key < IO_KEYS; }
bool DeviceOk(int32_t device) { return device >= 0 && device < IO_DEVICES; }
bool ButtonOk(int32_t button) { return button >= 1 && button <= IO_BUTTONS; }

// Writes one to four bytes, returns how many, and adds no terminator. U+20AC takes the third
// branch and becomes E2 82 AC. The caller keeps cp at or below 0x10FFFF, which the last branch
// needs.
int EncodeUtf8(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// One code point from UTF-8 at p (never past the terminator); malformed
// bytes give U+FFFD.
uint32_t DecodeUtf8(const unsigned char*& p) {
    // At least one byte is consumed in every case, so a caller looping to the terminator always
    // moves forward.
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int need = 0;
    uint32_t cp = 0;
    // The leading bits give the number of bytes to follow, and the remaining bits start the code
    // point. A stray continuation byte matches none of the patterns.
    if ((c & 0xE0) == 0xC0) need = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) need = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) need = 3, cp = c & 0x07;
    else return 0xFFFD;
    for (int i = 0; i < need; ++i) {
        // The offending byte is not consumed: it may be the terminator or the start of the next
        // character. The bytes E2 41 give U+FFFD and then the letter A.
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    // Three following bytes can spell values up to 0x1FFFFF, beyond the last Unicode code point.
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

void ClearKeys(uint8_t* held, uint8_t* pressed, uint8_t* released) {
    std::memset(held, 0, IO_KEYS);
    std::memset(pressed, 0, IO_KEYS);
    std::memset(released, 0, IO_KEYS);
}

}  // namespace

void IO_ResetRecord() {
    Io() = IOState{};
    // Must follow the assignment, which replaces the key map along with everything else; this
    // makes each key stand for itself again.
    IO_ResetKeyMap();
}

bool IO_KeyDown(int32_t key) { return KeyOk(key) && Io().frame.keyHeld[key] != 0; }
bool IO_KeyPressed(int32_t key) { return KeyOk(key) && Io().frame.keyPressed[key] != 0; }
bool IO_KeyReleased(int32_t key) { return KeyOk(key) && Io().frame.keyReleased[key] != 0; }
// Buttons count from 1, so the check on the number also keeps button - 1 inside the array.
bool IO_MouseButtonDown(int32_t button, int32_t device) {
    return ButtonOk(button) && DeviceOk(device) && Io().frame.buttonHeld[device][button - 1] != 0;
}
bool IO_MouseButtonPressed(int32_t button, int32_t device) {
    return ButtonOk(button) && DeviceOk(device) && Io().frame.buttonPressed[device][button - 1] != 0;
}
bool IO_MouseButtonReleased(int32_t button, int32_t device) {
    return ButtonOk(button) && DeviceOk(device) && Io().frame.buttonReleased[device][button - 1] != 0;
}
bool IO_WheelUp(int32_t device) { return DeviceOk(device) && Io().frame.wheelUp[device] != 0; }
bool IO_WheelDown(int32_t device) { return DeviceOk(device) && Io().frame.wheelDown[device] != 0; }
int32_t IO_DeviceX(int32_t device) { return DeviceOk(device) ? Io().frame.deviceX[device] : 0; }
int32_t IO_DeviceY(int32_t device) { return DeviceOk(device) ? Io().frame.deviceY[device] : 0; }

int32_t IO_GetCurrentKey() { return Io().frame.currentKey; }
// Changes the frame only: the next latch puts the message state's current key back.
void IO_SetCurrentKey(int32_t key) {
    if (KeyOk(key)) Io().frame.currentKey = key;
}
int32_t IO_GetLastKey() { return Io().frame.lastKey; }
// Written to both states so the latch keeps it. The message state's current key becomes 0, so the
// frame's current key follows at the next latch and is unchanged until then.
void IO_SetLastKey(int32_t key) {
    Io().frame.lastKey = key;
    Io().message.lastKey = key;
    Io().message.currentKey = 0;
}
int32_t IO_GetLastChar() { return Io().frame.lastChar; }
void IO_SetLastChar(int32_t c) {
    // Only the low eight bits are kept, read as a signed value: 65 stays 65, 200 becomes -56 and
    // 321 becomes 65.
    const int32_t widened = static_cast<signed char>(c);
    Io().frame.lastChar = widened;
    Io().message.lastChar = widened;
}
int32_t IO_GetMouseButton(int32_t device) { return DeviceOk(device) ? Io().frame.currentButton[device] : 0; }
// For device 0 this lasts until the next latch, which copies the message state's button. The latch
// does not write this field for other devices.
void IO_SetMouseButton(int32_t button, int32_t device) {
    if (ButtonOk(button) && DeviceOk(device)) Io().frame.currentButton[device] = button;
}
int32_t IO_GetMouseLastButton(int32_t device) { return DeviceOk(device) ? Io().frame.lastButton[device] : 0; }
void IO_SetMouseLastButton(int32_t button, int32_t device) {
    if (ButtonOk(button) && DeviceOk(device)) Io().frame.lastButton[device] = button;
}

// The caller supplies the buffer. A unit takes at most four bytes, so four times IO_STRING_UNITS -
// 1, plus one for the terminator, is always enough.
void IO_GetKeyboardString(char* out) {
    char* at = out;
    const int32_t* units = Io().frame.keyboardString;
    for (int32_t i = 0; i < IO_STRING_UNITS - 1 && units[i] != 0; ++i) {
        uint32_t cp = static_cast<uint32_t>(units[i]);
        // A surrogate pair stored as two units becomes one code point.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < IO_STRING_UNITS - 1) {
            const uint32_t low = static_cast<uint32_t>(units[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits above 0x10000: D83D and DE00 give 0x10000 + 0xF400 +
                // 0x200 = 0x1F600. The extra step of i skips the second half.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Units are 32-bit and a raw record can put any value in them, so values no code point can
        // have are replaced before encoding.
        if (cp > 0x10FFFF) cp = 0xFFFD;
        at += EncodeUtf8(cp, at);
    }
    *at = '\0';
}

// A null pointer gives the empty string; text beyond IO_STRING_MAX units is cut off.
void IO_SetKeyboardString(const char* text) {
    int32_t length = 0;
    if (text != nullptr) {
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        while (*p != 0 && length < IO_STRING_MAX) {
            uint32_t cp = DecodeUtf8(p);
            if (cp >= 0x10000) {
                // Stops rather than storing half a pair when only one unit is free.
                if (length + 2 > IO_STRING_MAX) break;
                cp -= 0x10000;
                // The pair carries the code point less 0x10000, ten bits to each half: 0x1F600
                // leaves 0xF600, stored as D83D and DE00.
                Io().frame.keyboardString[length++] = static_cast<int32_t>(0xD800 + (cp >> 10));
                Io().frame.keyboardString[length++] = static_cast<int32_t>(0xDC00 + (cp & 0x3FF));
            } else {
                Io().frame.keyboardString[length++] = static_cast<int32_t>(cp);
            }
        }
    }
    Io().frame.keyboardString[length] = 0;
    // IO_OnChar appends at this index, so typing goes on after the new text. The copy to the
    // message state below keeps the next latch from bringing the old string back.
    Io().stringLength = length;
    std::memcpy(Io().message.keyboardString, Io().frame.keyboardString, sizeof Io().frame.keyboardString);
}

// Maps one step only: with A mapped to B and B to C, pressing A gives B. Keys out of range come
// back unchanged, so callers check the result.
int32_t IO_MapKey(int32_t key) { return KeyOk(key) ? Io().keyMap[key] : key; }
void IO_SetKeyMap(int32_t key, int32_t value) {
    if (KeyOk(key)) Io().keyMap[key] = value;
}
void IO_ResetKeyMap() {
    for (int32_t k = 0; k < IO_KEYS; ++k) Io().keyMap[k] = k;
}

// Both states are cleared, or the next latch would restore the held keys. A key still physically
// down reads as up until its next down message; an auto-repeat then makes it held without a press.
void IO_ClearKeyboard() {
    IOFrameState& f = Io().frame;
    IOMessageState& m = Io().message;
    f.currentKey = f.lastKey = f.lastChar = 0;
    m.currentKey = m.lastKey = m.lastChar = 0;
    ClearKeys(f.keyHeld, f.keyPressed, f.keyReleased);
    ClearKeys(m.keyHeld, m.keyPressed, m.keyReleased);
}

void IO_ClearMouseDevice(int32_t device) {
    if (!DeviceOk(device)) return;
    IOFrameState& f = Io().frame;
    f.lastButton[device] = f.currentButton[device] = 0;
    std::memset(f.buttonHeld[device], 0, IO_BUTTONS);
    std::memset(f.buttonPressed[device], 0, IO_BUTTONS);
    std::memset(f.buttonReleased[device], 0, IO_BUTTONS);
    f.wheelUp[device] = f.wheelDown[device] = 0;
    // Only device 0 has buttons in the message state. Another device's contact bits are not
    // touched, so a finger still down is held again after the next latch, without a new press.
    if (device != 0) return;
    IOMessageState& m = Io().message;
    m.lastButton = m.currentButton = 0;
    std::memset(m.buttonHeld, 0, IO_BUTTONS);
    std::memset(m.buttonPressed, 0, IO_BUTTONS);
    std::memset(m.buttonReleased, 0, IO_BUTTONS);
    m.wheelUp = m.wheelDown = 0;
}

void IO_Clear() {
    IO_ClearKeyboard();
    IO_ClearMouseDevice(0);
    Io().stringLength = 0;
    // Clearing the first unit is enough, because reading stops at the first 0 and IO_OnChar writes
    // from the length, now 0.
    Io().frame.keyboardString[0] = 0;
    Io().message.keyboardString[0] = 0;
    Io().frame.anyHeld = Io().frame.anyPressed = Io().frame.anyReleased = 0;
}

// The key is used as given, without the key map, and lastKey and currentKey keep their values.
void IO_ClearKey(int32_t key) {
    if (!KeyOk(key)) return;
    Io().frame.keyHeld[key] = Io().frame.keyPressed[key] = Io().frame.keyReleased[key] = 0;
    Io().message.keyHeld[key] = Io().message.keyPressed[key] = Io().message.keyReleased[key] = 0;
}

void IO_ClearMouseButton(int32_t button, int32_t device) {
    if (!ButtonOk(button) || !DeviceOk(device)) return;
    const int32_t b = button - 1;
    Io().frame.buttonHeld[device][b] = Io().frame.buttonPressed[device][b] = Io().frame.buttonReleased[device][b] = 0;
    if (device == 0) Io().message.buttonHeld[b] = Io().message.buttonPressed[b] = Io().message.buttonReleased[b] = 0;
}

// skipFrames is the number of updates that report no movement once locked; UpdateMouseLock counts
// it down only while the lock is on.
void IO_SetMouseLocked(bool locked, int32_t skipFrames) {
    Io().mouseLock.locked = locked;
    Io().mouseLock.skip = skipFrames;
}
bool IO_MouseLocked() { return Io().mouseLock.locked; }
// Worked out once per live IO_Update, so it is the same however often it is read within a frame.
int32_t IO_MouseDeltaX() { return Io().mouseLock.deltaX; }
int32_t IO_MouseDeltaY() { return Io().mouseLock.deltaY; }
