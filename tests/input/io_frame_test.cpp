// The keyboard and mouse state through real window messages: what one
// frame shows after the messages that came before it, and what the next
// frame shows, for keys, characters, buttons, the wheel, focus loss, touch
// contacts, the key map, clearing and the mouse lock.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/process.h"
#include <string>

#include "engine/input/io_messages.h"
#include "tests/input/input_fixture.h"

namespace {

constexpr int32_t kA = 'A', kB = 'B';

using IOFrameTest = InputTest;

struct KeyView {
    double held, pressed, released;
};

KeyView Key(int32_t key) {
    return {InputTest::Call("keyboard_check", {key}), InputTest::Call("keyboard_check_pressed", {key}),
            InputTest::Call("keyboard_check_released", {key})};
}

void ExpectKey(int32_t key, KeyView want, const char* when) {
    const KeyView got = Key(key);
    EXPECT_EQ(got.held, want.held) << when;
    EXPECT_EQ(got.pressed, want.pressed) << when;
    EXPECT_EQ(got.released, want.released) << when;
}

std::string KeyboardString() {
    char text[IO_KEYBOARD_UTF8_SIZE];
    IO_GetKeyboardString(text);
    return text;
}

TEST_F(IOFrameTest, KeyEdgesLastOneFrameAndRepeatsNeverPressAgain) {
    Frame({Down(kA)});
    ExpectKey(kA, {1, 1, 0}, "down");
    EXPECT_EQ(IO_GetCurrentKey(), kA);
    EXPECT_EQ(IO_GetLastKey(), kA);
    Frame({Down(kA, WINDOW_EVENT_REPEAT)});
    ExpectKey(kA, {1, 0, 0}, "repeat");
    Frame({Up(kA)});
    ExpectKey(kA, {0, 0, 1}, "up");
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    EXPECT_EQ(IO_GetLastKey(), kA);
    Frame();
    ExpectKey(kA, {0, 0, 0}, "after");
    // Down and up between two frames: pressed and released in the same frame.
    Frame({Down(kB), Up(kB)});
    ExpectKey(kB, {0, 1, 1}, "tap");
}

TEST_F(IOFrameTest, NoKeyAnyKeyAndOutOfRangeCodes) {
    EXPECT_EQ(Call("keyboard_check", {0}), 1);
    EXPECT_EQ(Call("keyboard_check", {1}), 0);
    EXPECT_EQ(Call("keyboard_check_pressed", {0}), 1);
    Frame({Down(kA)});
    EXPECT_EQ(Call("keyboard_check", {0}), 0);
    EXPECT_EQ(Call("keyboard_check", {1}), 1);
    EXPECT_EQ(Call("keyboard_check_pressed", {1}), 1);
    for (int32_t bad : {-1, 256, 300}) EXPECT_EQ(Call("keyboard_check", {bad}), 0) << bad;
    EXPECT_EQ(Call("mouse_check_button", {7}), 0);
    EXPECT_EQ(Call("keyboard_get_map", {300}), 300);
}

TEST_F(IOFrameTest, ReleasingTheCurrentKeyFallsBackToThePreviousOneWhileHeld) {
    Frame({Down(kA), Down(kB), Up(kB)});
    EXPECT_EQ(IO_GetCurrentKey(), kA);
    Frame({Up(kA)});
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    Frame({Down(kA), Down(kB), Up(kA), Up(kB)});
    EXPECT_EQ(IO_GetCurrentKey(), 0);  // the previous key was already up
}

TEST_F(IOFrameTest, CharactersBuildTheKeyboardString) {
    // "h", "é", then U+1F600 as its two UTF-16 halves, a control unit, backspace.
    Frame({Char('h'), Char(0xE9), Char(0xD83D), Char(0xDE00), Char(7)});
    EXPECT_EQ(KeyboardString(), "h\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(IO_GetLastChar(), 7);
    EXPECT_EQ(IO_State().stringLength, 4);
    Frame({Char(8), Char(8), Char(8), Char(8), Char(8)});
    EXPECT_EQ(KeyboardString(), "");
    EXPECT_EQ(IO_GetLastChar(), 8);  // backspace on an empty string changes only the last char
    // The 1024th unit cuts the string back to its last unit before it.
    for (int i = 0; i < IO_STRING_MAX - 1; ++i) IO_OnChar('a');
    Frame({Char('b')});
    EXPECT_EQ(KeyboardString().size(), static_cast<size_t>(IO_STRING_MAX));
    Frame({Char('c')});
    EXPECT_EQ(KeyboardString(), "bc");
}

TEST_F(IOFrameTest, ScriptSetKeyboardStringKeepsTheFirst1023Units) {
    IO_SetKeyboardString(std::string(2000, 'x').c_str());
    EXPECT_EQ(KeyboardString(), std::string(IO_STRING_MAX, 'x'));
    Frame({Char('y')});  // the message string was set too
    EXPECT_EQ(KeyboardString(), "xy");
    IO_SetKeyboardString(nullptr);
    EXPECT_EQ(KeyboardString(), "");
    IO_SetKeyboardString("\xFF\xC3");  // malformed bytes are replacement characters, never read past the end
    EXPECT_EQ(KeyboardString(), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(IOFrameTest, MouseButtonsOneToFiveAndTheWheel) {
    for (int32_t b = 1; b <= 5; ++b) {
        SCOPED_TRACE(b);
        Frame({Press(b, 10, 20)});
        EXPECT_EQ(Call("mouse_check_button", {b}), 1);
        EXPECT_EQ(Call("mouse_check_button_pressed", {b}), 1);
        EXPECT_EQ(Call("mouse_check_button", {-1}), 1);
        EXPECT_EQ(Call("mouse_check_button", {0}), 0);
        EXPECT_EQ(IO_GetMouseButton(0), b);
        Frame();
        EXPECT_EQ(Call("mouse_check_button_pressed", {b}), 0);
        EXPECT_EQ(Call("mouse_check_button", {b}), 1);
        Frame({Release(b)});
        EXPECT_EQ(Call("mouse_check_button", {b}), 0);
        EXPECT_EQ(Call("mouse_check_button_released", {b}), 1);
        EXPECT_EQ(IO_GetMouseLastButton(0), b);
        EXPECT_EQ(IO_GetMouseButton(0), 0);
    }
    // A click whose down and up both come between two frames shows only as released.
    Frame({Press(1), Release(1)});
    EXPECT_EQ(Call("mouse_check_button_pressed", {1}), 0);
    EXPECT_EQ(Call("mouse_check_button_released", {1}), 1);
    Frame({Msg(WindowEventKind::Wheel, 0, 0, 0, 120), Msg(WindowEventKind::Wheel, 0, 0, 0, -120)});
    EXPECT_EQ(Call("mouse_wheel_up"), 1);
    EXPECT_EQ(Call("mouse_wheel_down"), 1);
    Frame();
    EXPECT_EQ(Call("mouse_wheel_up"), 0);
    EXPECT_EQ(Call("mouse_wheel_down"), 0);
    EXPECT_EQ(Call("mouse_check_button", {0}), 1);
}

TEST_F(IOFrameTest, FocusLossClearsKeyboardAndMouse) {
    Frame({Down(kA), Press(2)});
    Frame({Msg(WindowEventKind::ActivateApp, 0, 0, 0, 0)});
    ExpectKey(kA, {0, 0, 0}, "after focus loss");
    EXPECT_EQ(Call("mouse_check_button", {2}), 0);
    EXPECT_EQ(IO_GetLastKey(), 0);
    Frame();
    ExpectKey(kA, {0, 0, 0}, "next frame");
}

TEST_F(IOFrameTest, KeyMapRemapsEveryReport) {
    Call("keyboard_set_map", {kA, kB});
    EXPECT_EQ(Call("keyboard_get_map", {kA}), kB);
    Frame({Down(kA)});
    ExpectKey(kB, {1, 1, 0}, "mapped down");
    ExpectKey(kA, {0, 0, 0}, "original");
    EXPECT_EQ(IO_GetCurrentKey(), kB);
    Frame({Up(kA)});
    ExpectKey(kB, {0, 0, 1}, "mapped up");
    Call("keyboard_unset_map");
    EXPECT_EQ(Call("keyboard_get_map", {kA}), kA);
    Call("keyboard_set_map", {kA, 999});  // a code past 255 drops the key
    Frame({Down(kA)});
    EXPECT_EQ(Call("keyboard_check", {1}), 0);
}

TEST_F(IOFrameTest, ClearingBuiltins) {
    Frame({Down(kA), Down(kB), Press(1), Char('q')});
    Call("keyboard_clear", {kA});
    ExpectKey(kA, {0, 0, 0}, "keyboard_clear");
    ExpectKey(kB, {1, 1, 0}, "other key");
    Call("mouse_clear", {1});  // pressed is false for the rest of the frame
    EXPECT_EQ(Call("mouse_check_button_pressed", {1}), 0);
    Frame();
    ExpectKey(kA, {0, 0, 0}, "cleared in the message state too");
    Call("io_clear");
    ExpectKey(kB, {0, 0, 0}, "io_clear");
    EXPECT_EQ(KeyboardString(), "");
    EXPECT_EQ(IO_GetLastKey(), 0);
    Frame();
    ExpectKey(kB, {0, 0, 0}, "io_clear next frame");
}

TEST_F(IOFrameTest, DirectChecksAndSyntheticKeys) {
    m_system->SetKeyDown(kA, true);
    EXPECT_EQ(Call("keyboard_check_direct", {kA}), 1);  // at once
    EXPECT_EQ(Call("keyboard_check_direct", {1}), 1);
    EXPECT_EQ(Call("keyboard_check", {kA}), 0);  // no message came
    m_system->SetKeyDown(kA, false);
    EXPECT_EQ(Call("keyboard_check_direct", {0}), 0);
    // Synthetic keys come back through the engine's own queue.
    Call("keyboard_key_press", {kB});
    ExpectKey(kB, {0, 0, 0}, "posted");
    Frame();
    ExpectKey(kB, {1, 1, 0}, "delivered");
    Call("keyboard_key_release", {kB});
    Frame();
    ExpectKey(kB, {0, 0, 1}, "released");
    EXPECT_EQ(Call("keyboard_get_numlock"), 0);
    Call("keyboard_set_numlock", {1});
    EXPECT_EQ(Call("keyboard_get_numlock"), 1);
}

TEST_F(IOFrameTest, SideShiftKeysArePolled) {
    m_system->SetKeyDown(IO_VK_LSHIFT, true);
    Frame({Down(IO_VK_SHIFT)});
    ExpectKey(IO_VK_LSHIFT, {1, 1, 0}, "left shift down");
    ExpectKey(IO_VK_RSHIFT, {0, 0, 0}, "right shift");
    m_system->SetKeyDown(IO_VK_LSHIFT, false);
    Frame({Up(IO_VK_SHIFT)});
    ExpectKey(IO_VK_LSHIFT, {0, 0, 1}, "left shift up");
}

TEST_F(IOFrameTest, TouchContactsMoveDevicesOneToNine) {
    for (int32_t id = 0; id < 11; ++id) m_system->PushEvent(Msg(WindowEventKind::PointerDown, 50 + id, id * 10, 5));
    Frame();
    for (int32_t device = 1; device <= 9; ++device) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Call("device_mouse_check_button_pressed", {device, 1}), 1);
        EXPECT_EQ(Call("device_mouse_raw_x", {device}), (device - 1) * 10);
    }
    // The tenth and eleventh contacts are tracked but move no device.
    EXPECT_LT(IO_State().touch[10].state, 0);
    EXPECT_EQ(Call("device_mouse_check_button", {10, 1}), 0);
    Frame({Msg(WindowEventKind::PointerUpdate, 50, 70, 80)});
    EXPECT_EQ(Call("device_mouse_raw_x", {1}), 70);
    EXPECT_EQ(Call("device_mouse_check_button", {1, 1}), 1);
    EXPECT_EQ(Call("device_mouse_check_button_pressed", {1, 1}), 0);
    Frame({Msg(WindowEventKind::PointerUp, 50, 71, 81)});
    EXPECT_EQ(Call("device_mouse_check_button_released", {1, 1}), 1);
    EXPECT_EQ(IO_State().touch[1].state, 0);
    // Device 0 is the mouse.
    Frame({Msg(WindowEventKind::MouseMove, 0, 33, 44), Press(1, 33, 44)});
    EXPECT_EQ(Call("device_mouse_raw_x", {0}), 33);
    EXPECT_EQ(Call("device_mouse_check_button_pressed", {0, 1}), 1);
    EXPECT_EQ(IO_State().touch[0].state, IO_TOUCH_DOWN);
}

TEST_F(IOFrameTest, LockedMouseReportsNoMovementForTenFrames) {
    IO_SetMouseLocked(true, 10);
    for (int i = 0; i < 10; ++i) {
        Frame({Msg(WindowEventKind::MouseMove, 0, 5 + i, 7)});
        EXPECT_EQ(IO_MouseDeltaX(), 0) << i;
    }
    Frame({Msg(WindowEventKind::MouseMove, 0, 30, 40)});
    EXPECT_EQ(IO_MouseDeltaX(), 30);  // from the centre of a window that is not there
    EXPECT_EQ(IO_MouseDeltaY(), 40);
    IO_SetMouseLocked(false, 10);
    Frame({Msg(WindowEventKind::MouseMove, 0, 36, 38)});
    EXPECT_EQ(IO_MouseDeltaX(), 6);
    EXPECT_EQ(IO_MouseDeltaY(), -2);
}

TEST_F(IOFrameTest, RawFrameRecordRoundTrips) {
    Frame({Down(kA), Char('z'), Press(3, 4, 5), Msg(WindowEventKind::Wheel, 0, 0, 0, 120)});
    unsigned char record[IO_RAW_RECORD_SIZE];
    IO_WriteRawRecord(record);
    const IOFrameState before = IO_Frame();
    IO_Clear();
    ASSERT_FALSE(IO_ReadRawRecord(record, IO_RAW_RECORD_SIZE - 1));
    ASSERT_TRUE(IO_ReadRawRecord(record, IO_RAW_RECORD_SIZE));
    const IOFrameState& after = IO_Frame();
    EXPECT_EQ(std::memcmp(before.keyHeld, after.keyHeld, IO_KEYS), 0);
    EXPECT_EQ(std::memcmp(before.buttonPressed, after.buttonPressed, sizeof before.buttonPressed), 0);
    EXPECT_EQ(std::memcmp(before.keyboardString, after.keyboardString, sizeof before.keyboardString), 0);
    EXPECT_EQ(after.wheelUp[0], 1);
    EXPECT_EQ(after.windowMouseX, before.windowMouseX);
}

TEST_F(IOFrameTest, CommandLineDumpReplaysEveryFrameState) {
    ProcessSettings& settings = Process_Settings();
    const ProcessSettings saved = settings;
    settings.inputFile = ::testing::TempDir() + "input_dump.bin";
    settings.inputRecording = true;
    IO_End();
    IO_Init();
    std::vector<std::vector<unsigned char>> frames;
    const std::vector<std::vector<WindowEvent>> messages = {
        {Down(kA), Char('k')}, {Press(2, 3, 4)}, {Up(kA), Release(2)}, {}};
    for (const auto& m : messages) {
        for (const WindowEvent& e : m) m_system->PushEvent(e);
        Frame();
        frames.emplace_back(IO_RAW_RECORD_SIZE);
        IO_WriteRawRecord(frames.back().data());
    }
    IO_End();
    settings.inputPlayback = true;  // playback wins over recording
    IO_Init();
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame({Down(kB)});  // real messages are not latched while the dump plays
        std::vector<unsigned char> now(IO_RAW_RECORD_SIZE);
        IO_WriteRawRecord(now.data());
        EXPECT_EQ(now, frames[i]) << "frame " << i;
    }
    Frame();  // past the end: the state only loses its edges
    EXPECT_EQ(Call("keyboard_check_released", {kA}), 0);
    IO_End();
    std::remove(settings.inputFile.c_str());
    settings = saved;
    IO_Init();
}

}  // namespace
