// Key mapping: SDL scancodes to the Windows virtual-key codes (0-255) that
// scripts and saved key bindings use. One table holds the whole mapping.
#pragma once

#include <cstdint>

// Virtual-key codes the engine names.
constexpr int32_t VK_BACK = 0x08;
constexpr int32_t VK_TAB = 0x09;
constexpr int32_t VK_RETURN = 0x0D;
constexpr int32_t VK_SHIFT = 0x10;
constexpr int32_t VK_CONTROL = 0x11;
constexpr int32_t VK_MENU = 0x12;
constexpr int32_t VK_PAUSE = 0x13;
constexpr int32_t VK_CAPITAL = 0x14;
constexpr int32_t VK_ESCAPE = 0x1B;
constexpr int32_t VK_SPACE = 0x20;
constexpr int32_t VK_LEFT = 0x25;
constexpr int32_t VK_UP = 0x26;
constexpr int32_t VK_RIGHT = 0x27;
constexpr int32_t VK_DOWN = 0x28;
constexpr int32_t VK_F4 = 0x73;
constexpr int32_t VK_F10 = 0x79;
constexpr int32_t VK_LSHIFT = 0xA0;
constexpr int32_t VK_RSHIFT = 0xA1;
constexpr int32_t VK_LCONTROL = 0xA2;
constexpr int32_t VK_RCONTROL = 0xA3;
constexpr int32_t VK_LMENU = 0xA4;
constexpr int32_t VK_RMENU = 0xA5;

struct KeyMapping {
    int32_t vk = 0;         // 0: the scancode has no key code
    bool extended = false;  // the extended-key bit of the key message
};

// The key message for an SDL scancode. Shift, Ctrl and Alt come as the
// generic VK_SHIFT / VK_CONTROL / VK_MENU, the right-hand Ctrl and Alt with
// the extended bit, as the keyboard reports them. Out-of-range scancodes
// give vk 0.
KeyMapping KeyMap_FromScancode(int32_t scancode);
// The first scancode that maps to vk (tests, key simulation); -1 when none.
int32_t KeyMap_ToScancode(int32_t vk);
