// The scancode to virtual-key table.
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/window/key_map.h"

namespace {

// Checks the table between SDL scancodes and virtual-key codes in both directions: chosen keys
// against fixed codes, scancodes that have no key, and then a walk over the whole scancode range.
// Several scancodes may share one code, as Return and keypad Enter share 0x0D, and the extended
// flag tells some of these pairs apart, though not the two Shift keys.
struct KeyCase {
    SDL_Scancode scancode;
    int32_t vk;
    bool extended;
};

TEST(WindowKeyMap, MapsKeysScriptsStore) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, 'A', false},          {SDL_SCANCODE_Z, 'Z', false},
        {SDL_SCANCODE_0, '0', false},          {SDL_SCANCODE_9, '9', false},
        {SDL_SCANCODE_SPACE, 0x20, false},     {SDL_SCANCODE_RETURN, 0x0D, false},
        {SDL_SCANCODE_KP_ENTER, 0x0D, true},   {SDL_SCANCODE_ESCAPE, 0x1B, false},
        {SDL_SCANCODE_LEFT, 0x25, true},       {SDL_SCANCODE_UP, 0x26, true},
        {SDL_SCANCODE_RIGHT, 0x27, true},      {SDL_SCANCODE_DOWN, 0x28, true},
        {SDL_SCANCODE_F1, 0x70, false},        {SDL_SCANCODE_F12, 0x7B, false},
        {SDL_SCANCODE_KP_0, 0x60, false},      {SDL_SCANCODE_KP_9, 0x69, false},
        {SDL_SCANCODE_LSHIFT, VK_SHIFT, false}, {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
        {SDL_SCANCODE_LCTRL, VK_CONTROL, false}, {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
        {SDL_SCANCODE_LALT, VK_MENU, false},   {SDL_SCANCODE_RALT, VK_MENU, true},
        {SDL_SCANCODE_DELETE, 0x2E, true},     {SDL_SCANCODE_HOME, 0x24, true},
        {SDL_SCANCODE_SEMICOLON, 0xBA, false}, {SDL_SCANCODE_GRAVE, 0xC0, false},
        {SDL_SCANCODE_COMMA, 0xBC, false},     {SDL_SCANCODE_SLASH, 0xBF, false},
    };
    for (const KeyCase& c : cases) {
        const KeyMapping m = KeyMap_FromScancode(c.scancode);
        EXPECT_EQ(m.vk, c.vk) << "scancode " << c.scancode;
        EXPECT_EQ(m.extended, c.extended) << "scancode " << c.scancode;
    }
}

TEST(WindowKeyMap, UnknownAndOutOfRangeScancodesHaveNoKey) {
    EXPECT_EQ(KeyMap_FromScancode(SDL_SCANCODE_UNKNOWN).vk, 0);
    // Valid scancodes run from 0 to SDL_NUM_SCANCODES - 1. Values just outside either end, and one
    // far beyond, must answer code 0 and not read past the table.
    EXPECT_EQ(KeyMap_FromScancode(-1).vk, 0);
    EXPECT_EQ(KeyMap_FromScancode(SDL_NUM_SCANCODES).vk, 0);
    EXPECT_EQ(KeyMap_FromScancode(100000).vk, 0);
}

TEST(WindowKeyMap, EveryCodeIsAVirtualKeyAndMapsBack) {
    std::set<int32_t> seen;
    for (int32_t sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        const KeyMapping m = KeyMap_FromScancode(sc);
        // Code 0 means no key, so gaps in the scancode range are passed over. For the rest the
        // round trip compares codes, not scancodes, because a shared code can lead back to only
        // one of its scancodes.
        if (m.vk == 0) continue;
        EXPECT_GT(m.vk, 0);
        EXPECT_LT(m.vk, 256);
        seen.insert(m.vk);
        // The first scancode of a code maps back to that code.
        EXPECT_EQ(KeyMap_FromScancode(KeyMap_ToScancode(m.vk)).vk, m.vk);
    }
    // Letters, digits, twelve function keys and the arrows at least.
    EXPECT_GE(seen.size(), 26u + 10u + 12u + 4u);
    // In this direction no key is -1, since 0 is itself a scancode, SDL_SCANCODE_UNKNOWN. 256 is
    // the first value past the one-byte codes.
    EXPECT_EQ(KeyMap_ToScancode(0), -1);
    EXPECT_EQ(KeyMap_ToScancode(256), -1);
    EXPECT_EQ(KeyMap_ToScancode(VK_LSHIFT), -1);  // sided codes come from the window procedure
}

}  // namespace
