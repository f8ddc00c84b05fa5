// Keyboard, mouse and touch state: the message state the window messages
// write between frames, the frame state every reader sees during a frame,
// the touch table, the key map and the mouse lock, with their accessors.
// Every accessor checks its indices: out-of-range reads give 0 and
// out-of-range writes do nothing. Main thread only.
#pragma once

#include <cstdint>

constexpr int32_t IO_KEYS = 256;
constexpr int32_t IO_DEVICES = 10;
constexpr int32_t IO_BUTTONS = 5;
constexpr int32_t IO_STRING_UNITS = 1025;
constexpr int32_t IO_STRING_MAX = 1023;  // typed units kept in keyboard_string
constexpr int32_t IO_TOUCH_RECORDS = 128;

constexpr int32_t IO_TOUCH_DOWN = static_cast<int32_t>(0x80000003u);
constexpr int32_t IO_TOUCH_MOVED = static_cast<int32_t>(0x80000002u);

// Key codes the input layer itself names.
constexpr int32_t IO_VK_SHIFT = 16;
constexpr int32_t IO_VK_LSHIFT = 160;
constexpr int32_t IO_VK_RSHIFT = 161;

struct IOFrameState {
    int32_t lastChar = 0;
    int32_t keyboardString[IO_STRING_UNITS] = {};
    int32_t lastKey = 0;
    int32_t currentKey = 0;
    uint8_t keyHeld[IO_KEYS] = {};
    uint8_t keyReleased[IO_KEYS] = {};
    uint8_t keyPressed[IO_KEYS] = {};
    int32_t lastButton[IO_DEVICES] = {};
    int32_t currentButton[IO_DEVICES] = {};
    uint8_t buttonHeld[IO_DEVICES][IO_BUTTONS] = {};  // button b at [device][b - 1]
    uint8_t buttonReleased[IO_DEVICES][IO_BUTTONS] = {};
    uint8_t buttonPressed[IO_DEVICES][IO_BUTTONS] = {};
    uint8_t wheelUp[IO_DEVICES] = {};
    uint8_t wheelDown[IO_DEVICES] = {};
    int32_t screenX = 0, screenY = 0;            // system cursor, screen pixels
    int32_t windowMouseX = 0, windowMouseY = 0;  // device 0, client pixels
    int32_t deviceX[IO_DEVICES] = {};
    int32_t deviceY[IO_DEVICES] = {};
    // Set only while an input playback replays them.
    uint8_t anyHeld = 0, anyPressed = 0, anyReleased = 0;
};

struct IOMessageState {
    uint8_t keyHeld[IO_KEYS] = {};
    uint8_t keyPressed[IO_KEYS] = {};
    uint8_t keyReleased[IO_KEYS] = {};
    int32_t currentKey = 0;
    int32_t lastKey = 0;
    int32_t previousKey = 0;  // the current key before the latest key-down
    int32_t lastChar = 0;
    int32_t keyboardString[IO_STRING_UNITS] = {};
    // Device 0 (the mouse).
    int32_t lastButton = 0;
    int32_t currentButton = 0;
    uint8_t buttonHeld[IO_BUTTONS] = {};
    uint8_t buttonPressed[IO_BUTTONS] = {};
    uint8_t buttonReleased[IO_BUTTONS] = {};
    uint8_t wheelUp = 0, wheelDown = 0;
    int32_t mouseX = 0, mouseY = 0;
    // Devices 1-9: bit 0 first contact down, bit 1 second; and its value at
    // the previous latch.
    uint32_t contact[IO_DEVICES] = {};
    uint32_t contactPrevious[IO_DEVICES] = {};
};

struct TouchPoint {
    int32_t state = 0;  // 0 free; negative: in use
    int32_t x = 0;
    int32_t y = 0;
    int32_t reserved = 0;
    int32_t pointerId = 0;
};

// Movement of a locked mouse. The lock flag and the skip count's reset
// belong to the window's mouse-lock operation.
struct IOMouseLock {
    bool locked = false;
    int32_t skip = 0;
    int32_t deltaX = 0, deltaY = 0;
    int32_t previousX = 0, previousY = 0;
};

struct IOState {
    IOFrameState frame;
    IOMessageState message;
    int32_t stringLength = 0;  // shared by both keyboard strings
    int32_t keyMap[IO_KEYS] = {};
    TouchPoint touch[IO_TOUCH_RECORDS];
    TouchPoint touchSnapshot[IO_TOUCH_RECORDS];
    IOMouseLock mouseLock;
    bool firstLatch = true;
    bool doubleClick = true;  // device_mouse_dbclick_enable
};

IOState& IO_State();
inline IOFrameState& IO_Frame() { return IO_State().frame; }

// The keyboard, mouse and touch record back to its start-up values (identity
// key map, everything clear); Input_ResetState resets the whole input area.
void IO_ResetRecord();

// --- frame-state readers ----------------------------------------------------------
bool IO_KeyDown(int32_t key);
bool IO_KeyPressed(int32_t key);
bool IO_KeyReleased(int32_t key);
bool IO_MouseButtonDown(int32_t button, int32_t device);
bool IO_MouseButtonPressed(int32_t button, int32_t device);
bool IO_MouseButtonReleased(int32_t button, int32_t device);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
int32_t IO_DeviceX(int32_t device);
int32_t IO_DeviceY(int32_t device);

// --- accessors of the builtin variables ------------------------------------------
int32_t IO_GetCurrentKey();
void IO_SetCurrentKey(int32_t key);
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t key);
int32_t IO_GetLastChar();
void IO_SetLastChar(int32_t c);
int32_t IO_GetMouseButton(int32_t device);
void IO_SetMouseButton(int32_t button, int32_t device);
int32_t IO_GetMouseLastButton(int32_t device);
void IO_SetMouseLastButton(int32_t button, int32_t device);
// The keyboard string as UTF-8 into `out` (IO_KEYBOARD_UTF8_SIZE bytes).
constexpr int32_t IO_KEYBOARD_UTF8_SIZE = 1024 * 4 + 1;
void IO_GetKeyboardString(char* out);
// Decodes UTF-8 text (null: empty); keeps at most 1023 units.
void IO_SetKeyboardString(const char* text);

// --- key map ------------------------------------------------------------------------
int32_t IO_MapKey(int32_t key);
void IO_SetKeyMap(int32_t key, int32_t value);
void IO_ResetKeyMap();

// --- clearing -------------------------------------------------------------------------
void IO_Clear();
void IO_ClearKeyboard();
void IO_ClearKey(int32_t key);
void IO_ClearMouseButton(int32_t button, int32_t device);
void IO_ClearMouseDevice(int32_t device);

// --- mouse lock (the window's lock operation and its readers) -----------------------
void IO_SetMouseLocked(bool locked, int32_t skipFrames);
bool IO_MouseLocked();
int32_t IO_MouseDeltaX();
int32_t IO_MouseDeltaY();
