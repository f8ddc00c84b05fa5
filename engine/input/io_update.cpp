// The latch, the frame update, start-up and shut-down of the input layer.
#include "engine/input/io_update.h"

#include <cstdio>
#include <cstring>

#include "engine/core/process.h"
#include "engine/input/gamepad_backend.h"
#include "engine/input/input_events.h"
#include "engine/input/input_playback.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/virtual_keys.h"
#include "platform/window/window_system.h"

namespace {

// Each frame the message state is turned into the frame state that the rest of the game reads, and
// the input layer is started and shut down. IO_Update clears the last frame's edges, latches the
// messages, then runs the mouse lock, gamepads, virtual keys and recorder in that order, so each
// works on the frame just latched. A raw input file can be written after those steps, or can
// replace them all when it is played back. IO_Init and IO_End bracket this work, and the raw
// file's state is kept in Input_State().
InputState::RawFile& Raw() { return Input_State().rawFile; }

IWindowSystem* System() { return WindowSystem_IsInstalled() ? &WindowSystem_Get() : nullptr; }

// May be called with no file open; clearing the pointer and both flags makes a second call
// harmless, which OpenRawFile and IO_End rely on.
void CloseRawFile() {
    if (Raw().file != nullptr) std::fclose(Raw().file);
    Raw().file = nullptr;
    Raw().playback = Raw().recording = false;
}

void OpenRawFile() {
    CloseRawFile();
    const ProcessSettings& settings = Process_Settings();
    if (settings.inputFile.empty() || (!settings.inputPlayback && !settings.inputRecording)) return;
    Raw().playback = settings.inputPlayback;  // playback wins when both were given
    Raw().recording = !Raw().playback;
    // Recording empties an existing file of that name. The flags are set before opening and stay
    // set if it fails, so IO_Update checks the pointer as well.
    Raw().file = std::fopen(settings.inputFile.c_str(), Raw().playback ? "rb" : "w+b");
    if (Raw().file != nullptr) std::setvbuf(Raw().file, nullptr, _IONBF, 0);
}

// Left and right Shift are polled: down while the system says so and the
// generic Shift key is held.
void PollShift(IWindowSystem* system) {
    // Compares with frame.keyHeld, which still holds the previous frame's value, so IO_Latch has
    // to call this before it copies keyHeld. A side that stays down therefore gives one press, not
    // one per frame.
    IOState& io = IO_State();
    for (int32_t key : {IO_VK_LSHIFT, IO_VK_RSHIFT}) {
        const bool down = system != nullptr && system->IsKeyDown(key);
        if (down && io.message.keyHeld[IO_VK_SHIFT]) {
            io.message.keyHeld[key] = 1;
            io.message.keyReleased[key] = 0;
            if (!io.frame.keyHeld[key]) io.message.keyPressed[key] = 1;
        } else {
            io.message.keyHeld[key] = 0;
            io.message.keyPressed[key] = 0;
            if (down != (io.frame.keyHeld[key] != 0)) io.message.keyReleased[key] = 1;
        }
    }
}

// The reverse of the latch, run once at the first one so that values set directly in the frame
// state survive it. It replaces the keys, characters, buttons and wheel that messages have written
// so far; the mouse position and the touch contacts are left alone.
void CopyFrameToMessage() {
    IOState& io = IO_State();
    IOFrameState& f = io.frame;
    IOMessageState& m = io.message;
    m.lastChar = f.lastChar;
    std::memcpy(m.keyboardString, f.keyboardString, sizeof m.keyboardString);
    m.lastKey = f.lastKey;
    m.currentKey = f.currentKey;
    std::memcpy(m.keyHeld, f.keyHeld, IO_KEYS);
    std::memcpy(m.keyPressed, f.keyPressed, IO_KEYS);
    std::memcpy(m.keyReleased, f.keyReleased, IO_KEYS);
    m.lastButton = f.lastButton[0];
    m.currentButton = f.currentButton[0];
    std::memcpy(m.buttonHeld, f.buttonHeld[0], IO_BUTTONS);
    std::memcpy(m.buttonPressed, f.buttonPressed[0], IO_BUTTONS);
    std::memcpy(m.buttonReleased, f.buttonReleased[0], IO_BUTTONS);
    m.wheelUp = f.wheelUp[0];
    m.wheelDown = f.wheelDown[0];
}

void UpdateMouseLock(IWindowSystem* system) {
    IOState& io = IO_State();
    IOMouseLock& lock = io.mouseLock;
    const int32_t x = io.frame.windowMouseX, y = io.frame.windowMouseY;
    // While locked, movement is the distance from the middle of the client area. With an 800 by
    // 600 client the middle is 400, 300, so a mouse at 410, 295 gives deltas of 10 and -5.
    if (lock.locked) {
        WindowRect client;
        const bool haveWindow = system != nullptr && system->HasWindow() && system->GetClientRect(&client);
        const int32_t w = haveWindow ? client.w / 2 : 0, h = haveWindow ? client.h / 2 : 0;
        // Skipped frames report no movement but still recentre the cursor below, so the jump to
        // the middle is not taken for movement.
        if (lock.skip > 0) {
            --lock.skip;
            lock.deltaX = lock.deltaY = 0;
        } else {
            lock.deltaX = x - w;
            lock.deltaY = y - h;
        }
        // The cursor goes back to the middle so the next frame measures from there again and the
        // screen edge never stops it. The client origin turns the middle into screen coordinates.
        // Without focus the cursor is left to other windows.
        if (haveWindow && system->HasFocus()) system->SetCursorPos(client.x + w, client.y + h);
    } else {
        lock.deltaX = x - lock.previousX;
        lock.deltaY = y - lock.previousY;
    }
    // Kept up to date while locked too, so the first unlocked frame measures from the last
    // position and not from where the lock began.
    lock.previousX = x;
    lock.previousY = y;
}

// Copies bytes because the position in a record need not be aligned for an int32_t. The value is
// stored in the machine's own byte order, and p moves on past it.
void PutInt(unsigned char*& p, int32_t v) {
    std::memcpy(p, &v, 4);
    p += 4;
}
int32_t GetInt(const unsigned char*& p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
}
void PutBytes(unsigned char*& p, const void* bytes, size_t n) {
    std::memcpy(p, bytes, n);
    p += n;
}
void GetBytes(const unsigned char*& p, void* bytes, size_t n) {
    std::memcpy(bytes, p, n);
    p += n;
}

}  // namespace

void IO_Init() {
    // Comes first because it replaces the whole keyboard, mouse and touch record; anything a later
    // step put there would be lost.
    IO_ResetRecord();
    // A new game asks again whether its objects use the legacy joysticks and
    // detects them at its first pass.
    InputEvents_Reset();
    OpenRawFile();
    VirtualKeys_Create();
    Gamepad_Init();
}

void IO_End() {
    Gamepad_Shutdown();
    CloseRawFile();
    VirtualKeys_Free();
    InputPlayback_Reset();
}

void IO_SnapshotTouches() {
    IOState& io = IO_State();
    std::memcpy(io.touchSnapshot, io.touch, sizeof io.touch);
}

void IO_Latch() {
    IOState& io = IO_State();
    IOFrameState& f = io.frame;
    IOMessageState& m = io.message;
    // Has to happen before anything is read from the message state, since it overwrites most of
    // it.
    if (io.firstLatch) {
        CopyFrameToMessage();
        io.firstLatch = false;
    }
    IWindowSystem* system = System();
    if (system != nullptr) system->GetCursorPos(&f.screenX, &f.screenY);
    // The mouse position feeds device 0, the window position and touch record 0 together. The
    // touch record's state is not set here; the button messages do that.
    f.deviceX[0] = f.windowMouseX = io.touch[0].x = m.mouseX;
    f.deviceY[0] = f.windowMouseY = io.touch[0].y = m.mouseY;
    PollShift(system);
    f.lastChar = m.lastChar;
    std::memcpy(f.keyboardString, m.keyboardString, sizeof f.keyboardString);
    f.lastKey = m.lastKey;
    f.currentKey = m.currentKey;
    std::memcpy(f.keyHeld, m.keyHeld, IO_KEYS);
    // Presses and releases are added to the frame's flags, never cleared here: IO_Update empties
    // them first. Latching twice without that keeps the edges of both.
    for (int32_t k = 0; k < IO_KEYS; ++k) {
        if (m.keyPressed[k]) f.keyPressed[k] = 1;
        if (m.keyReleased[k]) f.keyReleased[k] = 1;
    }
    f.lastButton[0] = m.lastButton;
    f.currentButton[0] = m.currentButton;
    std::memcpy(f.buttonHeld[0], m.buttonHeld, IO_BUTTONS);
    f.wheelUp[0] = m.wheelUp;
    f.wheelDown[0] = m.wheelDown;
    for (int32_t b = 0; b < IO_BUTTONS; ++b) {
        if (m.buttonPressed[b]) f.buttonPressed[0][b] = 1;
        if (m.buttonReleased[b]) f.buttonReleased[0][b] = 1;
    }
    // Devices above 0 have no button messages, so their edges come from comparing contact bits. A
    // contact going 0, 1, 1, 0 over four latches gives a press at the second, only held at the
    // third and a release at the fourth.
    for (int32_t d = 1; d < IO_DEVICES; ++d) {
        const uint32_t w = m.contact[d], p = m.contactPrevious[d];
        for (int32_t bit = 0; bit < 2; ++bit) {
            const uint32_t now = (w >> bit) & 1u;
            f.buttonHeld[d][bit] = static_cast<uint8_t>(now);
            if (now != ((p >> bit) & 1u)) {
                if (now) f.buttonPressed[d][bit] = 1;
                else f.buttonReleased[d][bit] = 1;
            }
        }
        m.contactPrevious[d] = w;
    }
    // The edges are now used up, so they must be cleared or they would fire again next frame. The
    // held flags stay, since only a message or a clear ends them.
    std::memset(m.keyPressed, 0, IO_KEYS);
    std::memset(m.keyReleased, 0, IO_KEYS);
    std::memset(m.buttonPressed, 0, IO_BUTTONS);
    std::memset(m.buttonReleased, 0, IO_BUTTONS);
    m.wheelUp = m.wheelDown = 0;
}

void IO_Update() {
    IOFrameState& f = IO_Frame();
    // Edges last one frame. This also runs before raw playback, so a frame for which no full
    // record can be read shows no presses, though held keys stay as they were.
    std::memset(f.keyPressed, 0, IO_KEYS);
    std::memset(f.keyReleased, 0, IO_KEYS);
    std::memset(f.buttonPressed, 0, sizeof f.buttonPressed);
    std::memset(f.buttonReleased, 0, sizeof f.buttonReleased);
    std::memset(f.wheelUp, 0, IO_DEVICES);
    std::memset(f.wheelDown, 0, IO_DEVICES);
    if (Raw().playback) {
        unsigned char record[IO_RAW_RECORD_SIZE];
        if (Raw().file != nullptr && std::fread(record, 1, sizeof record, Raw().file) == sizeof record)
            IO_ReadRawRecord(record, sizeof record);
        // Playback skips live input altogether, even after the file has ended or if it could not
        // be opened: no latch, mouse lock, gamepads, virtual keys or script-driven recorder.
        return;
    }
    IO_Latch();
    UpdateMouseLock(System());
    Gamepad_Update();
    VirtualKeys_Update();
    // Runs after the latch so that replayed values replace the live ones, and before the raw dump
    // so that the dump holds what the game really saw this frame.
    InputPlayback_Step();
    if (Raw().recording && Raw().file != nullptr) {
        unsigned char record[IO_RAW_RECORD_SIZE];
        IO_WriteRawRecord(record);
        std::fwrite(record, 1, sizeof record, Raw().file);
        // Pushes out each frame's record at once, so frames already written do not depend on an
        // orderly shut-down.
        std::fflush(Raw().file);
    }
}

// The buffer must hold IO_RAW_RECORD_SIZE bytes; nothing here checks it. IO_ReadRawRecord reads
// the same fields in the same order, with released before pressed. A change to a field or an array
// size must be made in both and in the size constant, and files recorded earlier will no longer
// fit.
void IO_WriteRawRecord(unsigned char* out) {
    const IOFrameState& f = IO_Frame();
    unsigned char* p = out;
    PutInt(p, f.lastChar);
    for (int32_t u : f.keyboardString) PutInt(p, u);
    PutInt(p, f.lastKey);
    PutInt(p, f.currentKey);
    PutBytes(p, f.keyHeld, IO_KEYS);
    PutBytes(p, f.keyReleased, IO_KEYS);
    PutBytes(p, f.keyPressed, IO_KEYS);
    for (int32_t v : f.lastButton) PutInt(p, v);
    for (int32_t v : f.currentButton) PutInt(p, v);
    PutBytes(p, f.buttonHeld, sizeof f.buttonHeld);
    PutBytes(p, f.buttonReleased, sizeof f.buttonReleased);
    PutBytes(p, f.buttonPressed, sizeof f.buttonPressed);
    PutBytes(p, f.wheelUp, IO_DEVICES);
    PutBytes(p, f.wheelDown, IO_DEVICES);
    PutInt(p, f.screenX);
    PutInt(p, f.screenY);
    PutInt(p, f.windowMouseX);
    PutInt(p, f.windowMouseY);
}

bool IO_ReadRawRecord(const unsigned char* in, int size) {
    // Tested before anything is written, so a refused record leaves the frame state untouched.
    // Extra bytes after the record are ignored.
    if (in == nullptr || size < IO_RAW_RECORD_SIZE) return false;
    IOFrameState& f = IO_Frame();
    const unsigned char* p = in;
    f.lastChar = GetInt(p);
    for (int32_t& u : f.keyboardString) u = GetInt(p);
    // The record may come from a file with no terminator, so the last unit is forced to 0 to give
    // the string an end.
    f.keyboardString[IO_STRING_UNITS - 1] = 0;
    f.lastKey = GetInt(p);
    f.currentKey = GetInt(p);
    GetBytes(p, f.keyHeld, IO_KEYS);
    GetBytes(p, f.keyReleased, IO_KEYS);
    GetBytes(p, f.keyPressed, IO_KEYS);
    for (int32_t& v : f.lastButton) v = GetInt(p);
    for (int32_t& v : f.currentButton) v = GetInt(p);
    GetBytes(p, f.buttonHeld, sizeof f.buttonHeld);
    GetBytes(p, f.buttonReleased, sizeof f.buttonReleased);
    GetBytes(p, f.buttonPressed, sizeof f.buttonPressed);
    GetBytes(p, f.wheelUp, IO_DEVICES);
    GetBytes(p, f.wheelDown, IO_DEVICES);
    f.screenX = GetInt(p);
    f.screenY = GetInt(p);
    f.windowMouseX = GetInt(p);
    f.windowMouseY = GetInt(p);
    return true;
}
