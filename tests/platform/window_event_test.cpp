// SDL event translation into window events (no display needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/key_map.h"
#include "platform/window/sdl/sdl_event_translate.h"

namespace {

// Hand-built SDL events go through SdlEvent_Translate, and the tests check which window events
// come out, in what order and with what fields. Key, Window and Finger each start from a zeroed
// event and fill in only what a test needs; Translate passes the event on with a new vector and
// returns what the call put there. What the event itself does not carry, such as held modifiers,
// the mouse position, the client size or the window's id, comes from the SdlInputContext that a
// test fills in. An empty result means the event was dropped.
std::vector<WindowEvent> Translate(const SDL_Event& e, SdlInputContext context = {}) {
    std::vector<WindowEvent> out;
    SdlEvent_Translate(e, context, &out);
    return out;
}

// The pressed or released state follows from the type, so the two cannot disagree. Only the
// scancode is set and keysym.sym stays 0, so the expected keys rest on the key's position and not
// on a keyboard layout.
SDL_Event Key(uint32_t type, SDL_Scancode scancode, uint16_t mod = 0, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

// For a size change, a and b are the new width and height; the other window events here leave them
// 0. The windowID stays 0, and tests that pass no context of their own expect such an event to be
// let through.
SDL_Event Window(uint8_t event, int32_t a = 0, int32_t b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

TEST(WindowEventTranslate, KeysCarryCodeSideRepeatAndModifiers) {
    auto down = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, KMOD_RCTRL));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(down[0].key, VK_CONTROL);
    // Left and right Ctrl share VK_CONTROL, so this flag is what marks the right one. The mask
    // keeps other flags out of the comparison.
    EXPECT_EQ(down[0].flags & WINDOW_EVENT_EXTENDED, WINDOW_EVENT_EXTENDED);
    EXPECT_EQ(down[0].mods, WINDOW_MOD_CTRL);

    auto repeat = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT, 1));
    ASSERT_EQ(repeat.size(), 1u);
    EXPECT_EQ(repeat[0].key, 'A');
    EXPECT_TRUE(repeat[0].flags & WINDOW_EVENT_REPEAT);
    EXPECT_EQ(repeat[0].mods, WINDOW_MOD_SHIFT);

    auto up = Translate(Key(SDL_KEYUP, SDL_SCANCODE_LALT));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, WindowEventKind::KeyUp);
    EXPECT_EQ(up[0].key, VK_MENU);
    EXPECT_FALSE(up[0].flags & WINDOW_EVENT_EXTENDED);

    // A scancode without a virtual key gives no event at all, rather than a key-down with code 0.
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN)).empty());
}

TEST(WindowEventTranslate, AltKeysAreSystemKeysAndAltEnterAsksForFullscreen) {
    auto f4 = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT));
    ASSERT_EQ(f4.size(), 1u);
    EXPECT_TRUE(f4[0].flags & WINDOW_EVENT_SYSTEM);

    auto altEnter = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    // Return without Alt gives a key-down and a character 13. With Alt the count is still two, but
    // the second event is the full-screen request, so no character is typed.
    ASSERT_EQ(altEnter.size(), 2u);
    EXPECT_EQ(altEnter[0].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(altEnter[1].kind, WindowEventKind::AltEnter);

    // AltGr (Ctrl+Alt) types characters, not system keys.
    auto altGr = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT));
    ASSERT_EQ(altGr.size(), 1u);
    EXPECT_FALSE(altGr[0].flags & WINDOW_EVENT_SYSTEM);
}

TEST(WindowEventTranslate, ControlKeysAlsoTypeTheirCharacter) {
    const std::pair<SDL_Scancode, int32_t> cases[] = {
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9}, {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27}};
    for (auto [scancode, unit] : cases) {
        auto events = Translate(Key(SDL_KEYDOWN, scancode));
        ASSERT_EQ(events.size(), 2u) << unit;
        // The key-down stays at index 0 and the character follows it, the order in which a reader
        // of the events meets them.
        EXPECT_EQ(events[1].kind, WindowEventKind::Char);
        EXPECT_EQ(events[1].key, unit);
    }
    // Not with Ctrl held, and never on release.
    EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_LCTRL)).size(), 1u);
    EXPECT_EQ(Translate(Key(SDL_KEYUP, SDL_SCANCODE_TAB)).size(), 1u);
}

TEST(WindowEventTranslate, TextBecomesUtf16Units) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // "aé€😀": one, one, one and two units.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    auto events = Translate(e);
    std::vector<int32_t> units;
    for (const WindowEvent& w : events) {
        EXPECT_EQ(w.kind, WindowEventKind::Char);
        units.push_back(w.key);
    }
    // The last character, U+1F600, lies above 0xFFFF and needs a surrogate pair: 0x1F600 - 0x10000
    // = 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(units, (std::vector<int32_t>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
}

TEST(WindowEventTranslate, MalformedUtf8BecomesReplacementCharacters) {
    // The literals are split before the 'a' because a hex escape takes every hex digit after it:
    // "\xFFa" would be read as one escape and not as a byte and a letter.
    const struct {
        const char* text;
        std::vector<uint16_t> units;
    } cases[] = {
        {"\xFF" "a", {0xFFFD, 'a'}},               // invalid lead byte
        {"\xC3" "a", {0xFFFD, 'a'}},               // cut sequence keeps the next character
        {"\xC0\xAF", {0xFFFD}},                    // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},                // encoded surrogate
        {"\xF4\x90\x80\x80", {0xFFFD}},            // above U+10FFFF
        {"\xE2\x82", {0xFFFD}},                    // ends inside a sequence
    };
    for (const auto& c : cases) {
        std::vector<uint16_t> out;
        SdlText_ToUtf16(c.text, &out);
        // One bad sequence gives one replacement character, not one for each byte: the four bytes
        // F4 90 80 80 become a single 0xFFFD.
        EXPECT_EQ(out, c.units) << c.text;
    }
}

TEST(WindowEventTranslate, MouseButtonsAreNumberedOneToFive) {
    // SDL numbers the middle button 2 and the right one 3, while window events have right as 2 and
    // middle as 3. Passing SDL's number straight through would swap the two.
    const std::pair<uint8_t, int32_t> cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 3},
                                                 {SDL_BUTTON_X1, 4},   {SDL_BUTTON_X2, 5}};
    for (auto [sdl, number] : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = sdl;
        e.button.x = 12;
        e.button.y = 34;
        auto events = Translate(e);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, WindowEventKind::ButtonUp);
        EXPECT_EQ(events[0].key, number);
        EXPECT_EQ(events[0].x, 12);
        EXPECT_EQ(events[0].y, 34);
    }
}

TEST(WindowEventTranslate, WheelGivesDeltaPointAndHeldModifiers) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;
    SdlInputContext context;
    // One Shift and one Ctrl from opposite sides: the wheel flags expected below do not tell left
    // from right.
    context.modState = KMOD_LSHIFT | KMOD_RCTRL;
    context.buttonMask = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
    context.mouseX = 5;
    context.mouseY = 6;
    auto events = Translate(e, context);
    ASSERT_EQ(events.size(), 1u);
    // One wheel step counts 120, so y = -2 gives -2 * 120 = -240. The point is the context's mouse
    // position, as this test sets none in the event.
    EXPECT_EQ(events[0].value, -240);
    EXPECT_EQ(events[0].x, 5);
    EXPECT_EQ(events[0].y, 6);
    EXPECT_EQ(events[0].mods, WINDOW_WHEEL_SHIFT | WINDOW_WHEEL_CTRL | WINDOW_WHEEL_LEFT | WINDOW_WHEEL_MIDDLE);

    // A flipped wheel reports its sign reversed, so the same y = -2 now has to give +240.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Translate(e, context)[0].value, 240);
    e.wheel.y = 0;
    EXPECT_TRUE(Translate(e, context).empty());  // sideways only
}

TEST(WindowEventTranslate, WindowEventsBecomeCloseSizeAndFocusMessages) {
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_CLOSE))[0].kind, WindowEventKind::Close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Translate(quit)[0].kind, WindowEventKind::Close);

    auto size = Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480));
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].kind, WindowEventKind::Size);
    // The value tells the kind of size change: 0 for a plain one with the new size in x and y, 1
    // for minimized, 2 for maximized.
    EXPECT_EQ(size[0].value, 0);
    EXPECT_EQ(size[0].x, 640);
    EXPECT_EQ(size[0].y, 480);
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_MINIMIZED))[0].value, 1);
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_MAXIMIZED))[0].value, 2);

    auto lost = Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 3u);
    // The order differs by direction: on loss the window's Activate comes before ActivateApp,
    // while on gain ActivateApp comes first. SetFocus or KillFocus is last in both.
    EXPECT_EQ(lost[0].kind, WindowEventKind::Activate);
    EXPECT_EQ(lost[0].value, 0);
    EXPECT_TRUE(lost[0].flags & WINDOW_EVENT_OTHER_PROGRAM);
    EXPECT_EQ(lost[1].kind, WindowEventKind::ActivateApp);
    EXPECT_EQ(lost[2].kind, WindowEventKind::KillFocus);

    auto gained = Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(gained.size(), 3u);
    EXPECT_EQ(gained[0].kind, WindowEventKind::ActivateApp);
    EXPECT_EQ(gained[0].value, 1);
    EXPECT_EQ(gained[2].kind, WindowEventKind::SetFocus);

    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    EXPECT_EQ(Translate(added)[0].kind, WindowEventKind::DeviceChange);
}

// Keys held while focus comes back are held again at once, without a new
// press: a repeated key-down each, after the focus messages that clear the
// keyboard.
TEST(WindowEventTranslate, KeysHeldWhenFocusReturnsComeAsRepeatsAfterTheFocusMessages) {
    // Indexed by scancode, one byte per key and nonzero while held, the layout
    // SDL_GetKeyboardState returns.
    uint8_t held[SDL_NUM_SCANCODES] = {};
    held[SDL_SCANCODE_RIGHT] = 1;
    held[SDL_SCANCODE_SPACE] = 1;
    SdlInputContext context;
    context.keyboardState = held;
    context.keyboardStateSize = SDL_NUM_SCANCODES;
    const std::vector<WindowEvent> gained = Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), context);
    // Three focus messages plus one key-down for each of the two held keys. Space comes before
    // Right although it was set second, because its scancode is lower.
    ASSERT_EQ(gained.size(), 5u);
    EXPECT_EQ(gained[0].kind, WindowEventKind::ActivateApp);
    EXPECT_EQ(gained[2].kind, WindowEventKind::SetFocus);
    EXPECT_EQ(gained[3].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(gained[3].key, VK_SPACE);
    // The flags are compared whole, so Space must carry nothing but the repeat mark; Right also
    // has the extended one.
    EXPECT_EQ(gained[3].flags, WINDOW_EVENT_REPEAT);
    EXPECT_EQ(gained[4].kind, WindowEventKind::KeyDown);
    EXPECT_EQ(gained[4].key, VK_RIGHT);
    EXPECT_EQ(gained[4].flags, WINDOW_EVENT_REPEAT | WINDOW_EVENT_EXTENDED);
    // Losing focus reports no held key.
    EXPECT_EQ(Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), context).size(), 3u);
}

TEST(WindowEventTranslate, EventsOfOtherWindowsAreDropped) {
    SDL_Event e = Window(SDL_WINDOWEVENT_CLOSE);
    e.window.windowID = 7;
    SdlInputContext context;
    // Only the context's window id changes between the two calls: id 7 is dropped while the
    // context says 3 and gets through once both are 7.
    context.windowId = 3;
    EXPECT_TRUE(Translate(e, context).empty());
    context.windowId = 7;
    EXPECT_EQ(Translate(e, context).size(), 1u);
}

}  // namespace

namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The finger SDL also reports as the mouse is dropped; the others become
// pointer messages in client pixels, their id the finger's.
TEST(WindowEventTranslate, FurtherTouchContactsBecomePointerMessages) {
    SdlInputContext context;
    // Width and height differ so that mixed-up axes show: 0.25 * 200 and 0.5 * 100 both give 50,
    // while swapped sizes would give 25 and 100.
    context.clientWidth = 200;
    context.clientHeight = 100;
    context.primaryFinger = 1;
    EXPECT_TRUE(Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), context).empty());
    struct Case {
        uint32_t type;
        WindowEventKind kind;
    };
    const Case cases[] = {{SDL_FINGERDOWN, WindowEventKind::PointerDown},
                          {SDL_FINGERMOTION, WindowEventKind::PointerUpdate},
                          {SDL_FINGERUP, WindowEventKind::PointerUp}};
    for (const Case& c : cases) {
        const auto out = Translate(Finger(c.type, 2, 0.25f, 0.5f), context);
        ASSERT_EQ(out.size(), 1u) << c.type;
        EXPECT_EQ(out[0].kind, c.kind);
        EXPECT_EQ(out[0].key, 2);
        EXPECT_EQ(out[0].x, 50);
        EXPECT_EQ(out[0].y, 50);
    }
}

TEST(WindowEventTranslate, JoystickArrivalsAndRemovalsAreDeviceChanges) {
    // Arrival and removal give the same kind, so the kind alone does not tell a reader which of
    // them happened.
    for (uint32_t type : {SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED, SDL_CONTROLLERDEVICEADDED}) {
        SDL_Event e{};
        e.type = type;
        const auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].kind, WindowEventKind::DeviceChange);
    }
}

}  // namespace
