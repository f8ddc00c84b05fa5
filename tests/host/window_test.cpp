// The game window over the recording window layer: creation, the message
// procedure and pump, and the geometry operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core_state.h"
#include "engine/datafile/host_provider.h"
#include "engine/core/console.h"
#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_tick.h"
#include "engine/host/message_proc.h"
#include "engine/host/pump_provider_install.h"
#include "engine/core/pump_provider.h"
#include "engine/host/window_geometry.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/host/window_state.h"
#include "engine/input/io_update.h"
#include "platform/window/key_map.h"
#include "platform/window/recording/recording_window_system.h"
#include "tests/support/host_fixture.h"

namespace {

// The key codes whose flag is set, in order ("16 18").
std::string Keys(const uint8_t* flags) {
    std::string out;
    // Goes through the codes in rising order, so the text does not depend on the order in which
    // the keys arrived.
    for (int32_t k = 0; k < IO_KEYS; ++k)
        if (flags[k]) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
}

// A reference to the live message state that the window procedure fills, so each use sees the
// latest flags.
IOMessageState& Msg() { return IO_State().message; }

// Position and modifiers keep their defaults; tests that need them set them on the returned event.
WindowEvent Event(WindowEventKind kind, int32_t key = 0, uint32_t flags = 0, int32_t value = 0) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    e.flags = flags;
    e.value = value;
    return e;
}

// The kind of size change travels in `value` and the new size in `x` and `y`. The tests use kind 1
// for minimised, and 0 and 2 for changes with a real size.
WindowEvent SizeEvent(int32_t kind, int32_t w, int32_t h) {
    WindowEvent e = Event(WindowEventKind::Size, 0, 0, kind);
    e.x = w;
    e.y = h;
    return e;
}

// Runs the window code on a recording layer that keeps a log of operations and takes scripted
// events. Core, input and window state are shared by the process, so they are reset on both sides
// of each test.
class WindowTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Core_ResetState();
        Input_ResetState();
        Host_SetProvider(nullptr);
        // A size message starts a reset only when no countdown is running, so a leftover value
        // would change the results.
        Run_TickState().resizeCountdown = 0;
        auto system = std::make_unique<CRecordingWindowSystem>();
        // The pointer is taken before the move empties `system`. The window system owns the layer
        // from then on, and m_system must not be used once that layer has been replaced.
        m_system = system.get();
        // A caption of 20 and a border of 4 make the outer window 8 wider and 28 higher than the
        // client area: 640x480 becomes 648x508.
        m_system->SetFrame(WindowFrameMetrics{20, 4});
        WindowSystem_Set(std::move(system));
        Window_State().displayName = "Game";
        Window_State().windowFlags = WINDOW_FLAG_SHOW_CURSOR;
    }
    void TearDown() override {
        // The window goes while its layer is still installed.
        Window_Destroy();
        WindowSystem_Set(nullptr);
        Core_ResetState();
        Input_ResetState();
        Run_TickState().resizeCountdown = 0;
        HostTest::TearDown();
    }
    // A 640x480 window that has had its first size message.
    void CreateSettled() {
        Window_Create(640, 480);
        ASSERT_TRUE(Window_Exists());
        // The first size message after creation is swallowed. Using it up here lets the next one
        // in a test take effect.
        Window_Proc(SizeEvent(0, 640, 480));
        // Drops what creation logged, so an empty log later means that the tested call did not
        // reach the layer.
        m_system->ClearLog();
    }
    void Pump(std::initializer_list<WindowEvent> events) {
        // All events are queued before the single pump, so they are handled together and in the
        // order given.
        for (const WindowEvent& e : events) m_system->PushEvent(e);
        Window_PumpMessages();
    }
    WindowRect Client() const {
        WindowRect r;
        m_system->GetClientRect(&r);
        return r;
    }
    // A reference, so tests can preset a running countdown as well as read it. Starting a reset
    // sets it to 10.
    int32_t& Countdown() { return Run_TickState().resizeCountdown; }

    CRecordingWindowSystem* m_system = nullptr;
    // The program's pumps: the window's messages reach Window_Proc.
    const ProviderScope<IPumpProvider> m_pumps{Pump_SetProvider, &Pump_EngineProvider()};
};

// --- creation ------------------------------------------------------------------------

TEST_F(WindowTest, CreationCentresTheWindowAndSetsCaptionAndCursor) {
    Window_Create(640, 480);
    ASSERT_TRUE(Window_Exists());
    const WindowState& s = Window_State();
    EXPECT_EQ(s.outerWidth, 648);
    EXPECT_EQ(s.outerHeight, 508);
    // Outer rectangle centred on the 1920x1080 display; client inside the frame.
    EXPECT_EQ(Client().x, (1920 - 648) / 2 + 4);
    // In numbers, the client area starts at 636 + 4 = 640 across and 286 + 24 = 310 down.
    EXPECT_EQ(Client().y, (1080 - 508) / 2 + 4 + 20);
    EXPECT_EQ(m_system->Title(), "Game");
    EXPECT_EQ(Window_GetCaption(), std::string("Game"));
    EXPECT_EQ(s.cursorKind, 0);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Arrow);
    EXPECT_FALSE(m_system->Visible());  // shown by the first present
    EXPECT_EQ(s.currentStyle, WINDOW_STYLE_FIXED);
    EXPECT_TRUE(Window_HasBorder());
}

// With a frame, the height limit is 1080 - 28 = 1052, while the width may fill all 1920. Keeping
// the aspect halves 3840x1080 to 1920x540, and halves 1000x2104 to 500x1052.
TEST_F(WindowTest, OversizedRequestsShrinkToTheScreen) {
    const struct {
        uint32_t flags;
        int32_t w, h, wantW, wantH;
    } cases[] = {
        {WINDOW_FLAG_KEEP_ASPECT, 3840, 1080, 1920, 540},   // both sides in proportion
        {0, 3840, 1080, 1920, 1080 - 28},                    // only the oversized side(s)
        {WINDOW_FLAG_KEEP_ASPECT, 1000, 2104, 500, 1052},    // too tall: width follows
        {WINDOW_FLAG_BORDERLESS, 800, 2000, 800, 1080},      // no frame allowance
        {0, 800, 600, 800, 600},
    };
    for (const auto& c : cases) {
        // The layer refuses a second window, so the previous one has to go first. The flags are
        // set after the reset, which could otherwise undo them.
        Window_Destroy();
        Core_ResetState();
        Window_State().windowFlags = c.flags;
        Window_Create(c.w, c.h);
        EXPECT_EQ(Window_State().clientWidth, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(Window_State().clientHeight, c.wantH) << c.w << "x" << c.h;
        // The base size stays as requested, even where the client area had to shrink.
        EXPECT_EQ(Window_GetBaseWidth(), c.w);
        EXPECT_EQ(Window_GetBaseHeight(), c.h);
    }
}

TEST_F(WindowTest, StylesFollowTheWindowFlags) {
    Window_State().windowFlags = WINDOW_FLAG_SIZEABLE | WINDOW_FLAG_FULLSCREEN;
    Window_Create(800, 600);
    EXPECT_EQ(Window_State().windowedStyle, WINDOW_STYLE_SIZEABLE);
    EXPECT_EQ(Window_State().currentStyle, WINDOW_STYLE_SIZEABLE);
    // Fullscreen is a state beside the style: the style stays sizeable, and the requested size is
    // saved as the windowed one.
    EXPECT_TRUE(Window_IsFullscreen());
    EXPECT_EQ(Window_State().savedWidth, 800);
    EXPECT_EQ(Window_State().savedHeight, 600);
    // Without the show-cursor flag the cursor starts hidden.
    EXPECT_EQ(Window_State().cursorKind, -1);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::None);
}

TEST_F(WindowTest, FailedCreationIsLoggedAndLeavesNoWindow) {
    ConsoleCapture release(ReleaseConsole);
    m_system->CreateMainWindow(WindowCreateDesc{});  // the layer refuses a second window
    Window_Create(640, 480);
    // This asks about the engine's own window, so the one made directly in the layer does not
    // count.
    EXPECT_FALSE(Window_Exists());
    EXPECT_NE(release.Text().find("Failed to create mainwindow\n"), std::string::npos);
    // Operations without a window do nothing.
    Window_SetSize(100, 100);
    EXPECT_EQ(Countdown(), 0);
    EXPECT_EQ(Window_GetClientWidth(), 0);
}

// --- keys and characters -----------------------------------------------------------------

TEST_F(WindowTest, CtrlAndAltAreReportedWithTheirSideShiftOnlyGeneric) {
    CreateSettled();
    Pump({Event(WindowEventKind::KeyDown, VK_MENU, WINDOW_EVENT_EXTENDED | WINDOW_EVENT_SYSTEM),
          Event(WindowEventKind::KeyDown, VK_SHIFT), Event(WindowEventKind::KeyDown, VK_CONTROL),
          Event(WindowEventKind::KeyUp, VK_CONTROL, WINDOW_EVENT_EXTENDED),
          Event(WindowEventKind::KeyDown, 'A', WINDOW_EVENT_REPEAT), Event(WindowEventKind::Char, 0xE9)});
    // VK_MENU with VK_RMENU; VK_SHIFT alone; VK_CONTROL with VK_LCONTROL
    // down, then with VK_RCONTROL up; a repeated key is held, not pressed.
    EXPECT_EQ(Keys(Msg().keyHeld), "16 18 65 162 165");
    // A pressed flag outlasts the release: 17 is listed here although the key-up has taken it out
    // of the held keys. 65 is missing because its only key-down was a repeat.
    EXPECT_EQ(Keys(Msg().keyPressed), "16 17 18 162 165");
    // The key-up carries the extended flag, so it releases the right key, 163. The left one, 162,
    // went down separately and stays held.
    EXPECT_EQ(Keys(Msg().keyReleased), "17 163");
    EXPECT_EQ(Msg().lastChar, 233);
}

TEST_F(WindowTest, AltF4ClosesTheWindowAndEndsTheMainLoop) {
    CreateSettled();
    Runner_SetMainThread();
    Process_State().running = true;
    ConsoleCapture release(ReleaseConsole);
    m_system->PushEvent(Event(WindowEventKind::KeyDown, VK_F4));  // plain F4 is a key
    m_system->PushEvent(Event(WindowEventKind::KeyDown, VK_F4, WINDOW_EVENT_SYSTEM));
    // Queued behind the close to show how far the first pump gets.
    m_system->PushEvent(Event(WindowEventKind::KeyDown, 'B'));
    Runner_ProcessMessages();
    // 115 is the plain F4; B, 66, has not been handled yet.
    EXPECT_EQ(Keys(Msg().keyHeld), "115");
    EXPECT_EQ(release.Text(), "###game_end###254\n");
    EXPECT_FALSE(Process_State().running);
    EXPECT_TRUE(Process_State().quitReceived);
    // The pump stopped at the quit; the next pump goes on.
    Runner_ProcessMessages();
    EXPECT_EQ(Keys(Msg().keyHeld), "66 115");
}

// --- size, activation, fullscreen ---------------------------------------------------------------

TEST_F(WindowTest, SizeMessagesStartOneResetAfterTheFirst) {
    Window_Create(640, 480);
    DisplayState& d = Display_State();
    // Swallowed although 700x500 differs from the size the window was created with.
    Window_Proc(SizeEvent(0, 700, 500));  // the first one is swallowed
    EXPECT_EQ(Countdown(), 0);
    EXPECT_FALSE(d.windowSizeChanged);
    Window_Proc(SizeEvent(1, 0, 0));  // minimised: never a reset
    EXPECT_EQ(Countdown(), 0);
    Window_Proc(SizeEvent(2, 800, 600));
    EXPECT_EQ(Countdown(), 10);
    EXPECT_TRUE(d.windowSizeChanged);
    EXPECT_EQ(d.requestedWidth, 800);
    EXPECT_EQ(d.requestedHeight, 600);
    Countdown() = 4;
    Window_Proc(SizeEvent(0, 900, 700));  // a reset is already counting down
    // The running countdown is neither restarted nor given the newer size, so the request stays at
    // 800x600.
    EXPECT_EQ(Countdown(), 4);
    EXPECT_EQ(d.requestedWidth, 800);
    Countdown() = 0;
    // One side of 0 voids the whole size: both requested sides become -1, although 700 alone would
    // do.
    Window_Proc(SizeEvent(0, 0, 700));
    EXPECT_EQ(d.requestedWidth, -1);
    EXPECT_EQ(d.requestedHeight, -1);
    Countdown() = 0;
    // While fullscreen is wanted, a size message starts no reset.
    d.fullscreenWanted = true;
    Window_Proc(SizeEvent(0, 900, 700));
    EXPECT_EQ(Countdown(), 0);
}

TEST_F(WindowTest, DeactivationRaisesThePauseForExactlyOneFrame) {
    CreateSettled();
    Pump({Event(WindowEventKind::KeyDown, 'A'), Event(WindowEventKind::ButtonDown, 1)});
    // The messages name another program as the one taking over, which is what asks for the pause.
    Pump({Event(WindowEventKind::Activate, 0, WINDOW_EVENT_OTHER_PROGRAM, 0),
          Event(WindowEventKind::ActivateApp, 0, 0, 0), Event(WindowEventKind::KillFocus)});
    EXPECT_FALSE(Window_State().focus);
    EXPECT_EQ(Keys(Msg().keyHeld), "");  // keyboard and mouse cleared
    EXPECT_EQ(Msg().buttonHeld[0], 0);
    EXPECT_EQ(Msg().lastKey, 0);
    // The messages only note the pause. The next pause update raises it, and the one after that
    // drops it.
    EXPECT_FALSE(Run_IsPaused());
    Run_UpdatePauseEvent();
    EXPECT_TRUE(Run_IsPaused());
    Run_UpdatePauseEvent();
    EXPECT_FALSE(Run_IsPaused());
    // Deactivation in favour of our own windows pauses nothing.
    Window_Proc(Event(WindowEventKind::Activate));
    Run_UpdatePauseEvent();
    EXPECT_FALSE(Run_IsPaused());
    Pump({Event(WindowEventKind::ActivateApp, 0, 0, 1), Event(WindowEventKind::SetFocus)});
    EXPECT_TRUE(Window_State().focus);
}

TEST_F(WindowTest, AltEnterTogglesFullscreenOnlyWithTheOption) {
    CreateSettled();
    Window_Proc(Event(WindowEventKind::AltEnter));
    EXPECT_TRUE(Window_IsFullscreen());
    // Switching modes starts the same countdown as a size change, and the windowed size is saved
    // for the way back.
    EXPECT_EQ(Countdown(), 10);
    EXPECT_EQ(Window_State().savedWidth, 640);
    Window_Proc(Event(WindowEventKind::AltEnter));
    EXPECT_FALSE(Window_IsFullscreen());
    // Cleared so that the 0 below proves that the third Alt+Enter started nothing.
    Countdown() = 0;
    Window_State().optionAltEnter = false;
    Window_Proc(Event(WindowEventKind::AltEnter));
    EXPECT_FALSE(Window_IsFullscreen());
    EXPECT_EQ(Countdown(), 0);
}

// --- mouse ----------------------------------------------------------------------------

TEST_F(WindowTest, MouseMessagesReachTheInputLayer) {
    CreateSettled();
    WindowEvent move = Event(WindowEventKind::MouseMove);
    move.x = 70000;  // signed 16-bit, as the message packs it
    move.y = -5;
    WindowEvent press = Event(WindowEventKind::ButtonDown, 4);
    press.x = 10;
    press.y = 20;
    WindowEvent wheelUp = Event(WindowEventKind::Wheel, 0, 0, 120);
    // The modifier does not keep the turn from counting as a wheel-up.
    wheelUp.mods = WINDOW_WHEEL_SHIFT;
    Pump({move, press, Event(WindowEventKind::ButtonUp, 4, WINDOW_EVENT_NONCLIENT),
          Event(WindowEventKind::ButtonUp, 2), wheelUp, Event(WindowEventKind::Wheel, 0, 0, -240),
          Event(WindowEventKind::Wheel)});
    // Button 4 went down and up (also over the frame), button 2 up; the wheel
    // turned both ways and a zero delta is no turn.
    EXPECT_EQ(Msg().lastButton, 4);
    // Button n sits at index n - 1. The release clears the pressed flag within the same pump,
    // unlike the pressed flags of keys, while `lastButton` still names the button.
    EXPECT_EQ(Msg().buttonPressed[3], 0);
    EXPECT_EQ(Msg().buttonReleased[3], 1);
    EXPECT_EQ(Msg().buttonReleased[1], 1);
    EXPECT_EQ(Msg().wheelUp, 1);
    // A delta of -240 is two notches, yet this reads 1: it tells that the wheel turned, not how
    // far.
    EXPECT_EQ(Msg().wheelDown, 1);
    IO_Update();  // the latch makes the move the window mouse position
    // 70000 does not fit in 16 signed bits and wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(Window_GetMouseX(), static_cast<int16_t>(70000));
    EXPECT_EQ(Window_GetMouseY(), -5);
    EXPECT_EQ(Window_State().captureCount, 0);  // never below 0
    EXPECT_FALSE(m_system->Captured());
    // Capture lasts as long as any button is down, so of the two releases below the first keeps it
    // and the second ends it.
    Pump({Event(WindowEventKind::ButtonDown, 1), Event(WindowEventKind::ButtonDown, 2)});
    EXPECT_TRUE(m_system->Captured());
    Pump({Event(WindowEventKind::ButtonUp, 1)});
    EXPECT_TRUE(m_system->Captured());  // one button still held
    Pump({Event(WindowEventKind::ButtonUp, 2)});
    EXPECT_FALSE(m_system->Captured());
}

TEST_F(WindowTest, SizeLimitsReachTheLayerWithNonPositiveAsNone) {
    CreateSettled();
    Window_SetMinWidth(200);
    Window_SetMaxHeight(-5);
    Window_SetMaxWidth(900);
    // The values are the minimum width and height, then the maximum width and height, with 0 for
    // no limit.
    EXPECT_EQ(m_system->Log().back(), "limits 200 0 900 0");
    // The state keeps the value as given; -5 turns into 0 only on the way to the layer.
    EXPECT_EQ(Window_State().maxHeight, -5);
    // Script sizes are not checked against them.
    Window_SetSize(1000, 300);
    EXPECT_EQ(Client().w, 1000);
}

TEST_F(WindowTest, CursorOverTheClientFollowsTheShowCursorOption) {
    CreateSettled();
    Window_SetCursor(-3);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Cross);
    // The message applies the chosen kind again, so the cross stays.
    Window_Proc(Event(WindowEventKind::SetCursor));
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Cross);
    Window_State().optionShowCursor = false;
    // The changed option takes effect with this message, not when it is written.
    Window_Proc(Event(WindowEventKind::SetCursor));
    EXPECT_EQ(m_system->Cursor(), WindowCursor::None);
    Window_SetCursor(-4);  // the option keeps it hidden whatever the kind
    EXPECT_EQ(m_system->Cursor(), WindowCursor::None);
}

// --- geometry -----------------------------------------------------------------------

TEST_F(WindowTest, SetSizeResizesOnceAndNotForTheCurrentSize) {
    CreateSettled();
    Window_SetSize(640, 480);
    EXPECT_EQ(Countdown(), 0);
    EXPECT_TRUE(m_system->Log().empty());
    EXPECT_EQ(Display_State().requestedWidth, 640);  // recorded all the same
    // One side that is not positive drops the whole request, so the valid 300 is not recorded
    // either.
    Window_SetSize(0, 300);
    Window_SetSize(300, -1);
    EXPECT_EQ(Display_State().requestedWidth, 640);
    const WindowRect before = Client();
    Window_SetSize(800, 600);
    EXPECT_EQ(Countdown(), 10);
    EXPECT_TRUE(Display_State().windowSizeChanged);
    EXPECT_EQ(Client().w, 800);
    EXPECT_EQ(Client().h, 600);
    EXPECT_EQ(Client().x, before.x);  // top-left kept
    EXPECT_EQ(Client().y, before.y);
    const struct {
        int32_t before, after;
    } countdowns[] = {{0, 10}, {5, 10}, {1, 1}, {15, 15}};
    for (const auto& c : countdowns) {
        Countdown() = c.before;
        // The widths come out as 100, 105, 101 and 115, so each call is a real change and is not
        // skipped as the current size. Countdowns of 0 and 5 go to 10, while 1 and 15 are left
        // alone.
        Window_SetSize(c.before + 100, 300);
        EXPECT_EQ(Countdown(), c.after) << c.before;
    }
}

TEST_F(WindowTest, SetSizeInFullscreenIsRememberedForLater) {
    CreateSettled();
    Window_SetFullscreen(true);
    // Entering fullscreen starts a countdown of its own; clearing it shows that SetSize adds none.
    Countdown() = 0;
    Window_SetSize(1024, 768);
    EXPECT_EQ(Display_State().requestedWidth, 1024);
    EXPECT_EQ(Display_State().requestedHeight, 768);
    EXPECT_EQ(Countdown(), 0);
    EXPECT_EQ(Client().w, 640);
    Window_SetPosition(5, 5);
    Window_Center();
    // Size, position and centring were all held back from the layer; of the three, the size is
    // recorded as requested.
    EXPECT_TRUE(m_system->Log().empty());
}

TEST_F(WindowTest, SetPositionPlacesTheClientArea) {
    CreateSettled();
    // The position is that of the client area, so the outer frame starts at 96, 176.
    Window_SetPosition(100, 200);
    EXPECT_EQ(Client().x, 100);
    EXPECT_EQ(Client().y, 200);
    EXPECT_EQ(Client().w, 640);
    Window_Center();
    // The same place as at creation: 640 across and 310 down.
    EXPECT_EQ(Client().x, (1920 - 648) / 2 + 4);
    EXPECT_EQ(Client().y, (1080 - 508) / 2 + 24);
    Window_SetRectangle(10, 20, 300, 200);
    EXPECT_EQ(Client().x, 10);
    EXPECT_EQ(Client().y, 20);
    EXPECT_EQ(Client().w, 300);
    EXPECT_TRUE(Display_State().windowSizeChanged);
}

TEST_F(WindowTest, BorderChangesKeepTheClientAreaInPlace) {
    CreateSettled();
    const WindowRect before = Client();
    // Without its border the outer window shrinks from 648x508 to 640x480, so it has to move by
    // the frame's 4 and 24 for the client area to stay put.
    Window_SetShowBorder(false);
    EXPECT_FALSE(Window_HasBorder());
    EXPECT_FALSE(m_system->Bordered());
    EXPECT_EQ(Countdown(), 10);
    EXPECT_EQ(Client().x, before.x);
    EXPECT_EQ(Client().y, before.y);
    EXPECT_EQ(Client().w, before.w);
    EXPECT_EQ(Client().h, before.h);
    Window_SetShowBorder(true);
    EXPECT_TRUE(m_system->Bordered());
    EXPECT_EQ(Client().x, before.x);
    EXPECT_EQ(Client().y, before.y);
    EXPECT_EQ(Client().w, before.w);
    m_system->ClearLog();
    Window_SetShowBorder(true);  // no change
    EXPECT_TRUE(m_system->Log().empty());
}

TEST_F(WindowTest, LockingHidesTheCursorAndUnlockingRestoresIt) {
    CreateSettled();
    Window_SetCursor(-12);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Hand);
    Window_SetMouseLocked(true);
    EXPECT_TRUE(Window_IsMouseLocked());
    EXPECT_EQ(IO_State().mouseLock.skip, 10);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::None);
    // A kind chosen while locked is stored but not shown. Unlocking then brings up the cross, not
    // the hand that was there before.
    Window_SetCursor(-3);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::None);
    Window_SetMouseLocked(false);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Cross);
    // A kind without a cursor is kept but changes nothing.
    Window_SetCursor(-20);
    // The getter returns the stored kind, while the layer keeps the last cursor that could be
    // shown.
    EXPECT_EQ(Window_GetCursor(), -20);
    EXPECT_EQ(m_system->Cursor(), WindowCursor::Cross);
}

TEST_F(WindowTest, CursorKindsMapToTheTable) {
    // Several kinds share an index: 0 and -2 both give 0, -12 and -21 both give 10. The result is
    // -1 for a positive kind, for -23 and for -20, which has no cursor.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {-2, 0},   {-1, 1},   {-5, 1},  {-3, 2},
                                                 {-4, 3},  {-9, 7},   {-12, 10}, {-21, 10}, {-13, 11},
                                                 {-18, 11}, {-19, 12}, {-22, 14}, {-20, -1}, {1, -1},
                                                 {-23, -1}};
    for (auto [kind, index] : cases) EXPECT_EQ(Window_CursorIndexOf(kind), index) << kind;
}

TEST_F(WindowTest, MousePositionIsSetOnlyWithFocus) {
    CreateSettled();
    Window_State().focus = false;
    Window_SetMousePos(5, 6);
    // Without focus the call does not reach the layer at all.
    EXPECT_TRUE(m_system->Log().empty());
    Window_State().focus = true;
    Window_SetMousePos(5, 6);
    int32_t x = 0, y = 0;
    m_system->GetCursorPos(&x, &y);
    // The argument is relative to the client area and the layer works in screen coordinates: with
    // the client at 640, 310 the cursor lands on 645, 316.
    EXPECT_EQ(x, Client().x + 5);
    EXPECT_EQ(y, Client().y + 6);
}

TEST_F(WindowTest, ColourKeepsTheLow24Bits) {
    for (int32_t c : {0, 0x123456, 0xFFFFFF, 0x7F00FF00, -1}) {
        Window_SetColour(c);
        // For example, 0x7F00FF00 reads back as 0x00FF00 and -1 as 0xFFFFFF.
        EXPECT_EQ(Window_GetColour(), c & 0xFFFFFF) << c;
        // The stored colour has 0xFF in its top byte whatever was passed in; the getter leaves
        // that byte out.
        EXPECT_EQ(Window_State().colour >> 24, 0xFFu);
    }
}

TEST_F(WindowTest, VisibleRectsClipToEachMonitor) {
    m_system->SetDisplays({WindowRect{0, 0, 1920, 1080}, WindowRect{1920, 0, 1280, 1024}}, 60);
    std::vector<double> rects;
    // The arguments are left, top, right and bottom edges, not a width and height. The result
    // counts both monitors, including the one without an overlap.
    EXPECT_EQ(Window_GetVisibleRects(2000, 100, 2500, 2000, &rects), 2);
    // Each monitor gives eight numbers: the edges of the overlap, then its own edges. The first
    // has no overlap and gives four zeros; on the second the bottom edge is cut from 2000 to 1024.
    const std::vector<double> want = {0,    0,   0,    0,    0,    0,   1920, 1080,
                                      2000, 100, 2500, 1024, 1920, 0,   3200, 1024};
    EXPECT_EQ(rects, want);
    // Touching edges do not overlap.
    Window_GetVisibleRects(1920, 0, 1930, 10, &rects);
    // A right edge of 0 means no overlap, although the rectangle starts at 1920, where the first
    // monitor ends.
    EXPECT_EQ(rects[2], 0);
    // The start of the second monitor's eight numbers. The list is replaced by each call,
    // otherwise the 2000 from before would still be here.
    EXPECT_EQ(rects[8], 1920);
}

TEST_F(WindowTest, EnsureOnScreenMovesALostWindowOntoTheNearestMonitor) {
    CreateSettled();
    Window_SetPosition(100, 100);
    Window_EnsureOnScreen();
    EXPECT_EQ(Client().x, 100);  // on screen: stays
    Window_SetPosition(5000, 200);
    Window_EnsureOnScreen();
    // Moved just far enough for the right edge of the client area to meet the monitor's: 1920 -
    // 640 = 1280. The height on screen was fine and stays at 200.
    EXPECT_EQ(Client().x, 1920 - 640);
    EXPECT_EQ(Client().y, 200);
    Window_SetPosition(-3000, -3000);
    Window_EnsureOnScreen();
    // Lost on both axes, so both are brought to the nearest edge, the top-left corner of the first
    // monitor.
    EXPECT_EQ(Client().x, 0);
    EXPECT_EQ(Client().y, 0);
}

}  // namespace
