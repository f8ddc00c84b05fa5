// The scancode to virtual-key table (US layout positions).
#include "platform/window/key_map.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace {

// Maps SDL scancodes to virtual-key codes and back from one constant table. The compiler spreads
// its rows into an array indexed by scancode, so the forward function is a range check and one
// array read. The reverse function walks the rows themselves, so where several keys share a code
// the row order decides its answer. Nothing here changes at run time, so both functions may be
// called at any moment and from several threads.
struct KeyEntry {
    // Serves as the index into the lookup array, so it must stay below SDL_NUM_SCANCODES; a larger
    // one would stop the constant evaluation of kLookup and with it the build.
    SDL_Scancode scancode;
    // Must not be 0, which callers read as "no key code". Rows may share a code, as the main Enter
    // and the keypad Enter do.
    int32_t vk;
    // Tells apart keys with the same code: left Ctrl has false and right Ctrl true. Both Shift
    // rows have false, so the mapping alone cannot separate them.
    bool extended;
};

// clang-format off
constexpr KeyEntry kKeyTable[] = {
    {SDL_SCANCODE_A, 'A', false}, {SDL_SCANCODE_B, 'B', false}, {SDL_SCANCODE_C, 'C', false},
    {SDL_SCANCODE_D, 'D', false}, {SDL_SCANCODE_E, 'E', false}, {SDL_SCANCODE_F, 'F', false},
    {SDL_SCANCODE_G, 'G', false}, {SDL_SCANCODE_H, 'H', false}, {SDL_SCANCODE_I, 'I', false},
    {SDL_SCANCODE_J, 'J', false}, {SDL_SCANCODE_K, 'K', false}, {SDL_SCANCODE_L, 'L', false},
    {SDL_SCANCODE_M, 'M', false}, {SDL_SCANCODE_N, 'N', false}, {SDL_SCANCODE_O, 'O', false},
    {SDL_SCANCODE_P, 'P', false}, {SDL_SCANCODE_Q, 'Q', false}, {SDL_SCANCODE_R, 'R', false},
    {SDL_SCANCODE_S, 'S', false}, {SDL_SCANCODE_T, 'T', false}, {SDL_SCANCODE_U, 'U', false},
    {SDL_SCANCODE_V, 'V', false}, {SDL_SCANCODE_W, 'W', false}, {SDL_SCANCODE_X, 'X', false},
    {SDL_SCANCODE_Y, 'Y', false}, {SDL_SCANCODE_Z, 'Z', false},
    {SDL_SCANCODE_1, '1', false}, {SDL_SCANCODE_2, '2', false}, {SDL_SCANCODE_3, '3', false},
    {SDL_SCANCODE_4, '4', false}, {SDL_SCANCODE_5, '5', false}, {SDL_SCANCODE_6, '6', false},
    {SDL_SCANCODE_7, '7', false}, {SDL_SCANCODE_8, '8', false}, {SDL_SCANCODE_9, '9', false},
    {SDL_SCANCODE_0, '0', false},
    {SDL_SCANCODE_RETURN, VK_RETURN, false}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false}, {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},
    {SDL_SCANCODE_MINUS, 0xBD, false}, {SDL_SCANCODE_EQUALS, 0xBB, false},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, false}, {SDL_SCANCODE_RIGHTBRACKET, 0xDD, false},
    {SDL_SCANCODE_BACKSLASH, 0xDC, false}, {SDL_SCANCODE_NONUSHASH, 0xDC, false},
    {SDL_SCANCODE_SEMICOLON, 0xBA, false}, {SDL_SCANCODE_APOSTROPHE, 0xDE, false},
    {SDL_SCANCODE_GRAVE, 0xC0, false}, {SDL_SCANCODE_COMMA, 0xBC, false},
    {SDL_SCANCODE_PERIOD, 0xBE, false}, {SDL_SCANCODE_SLASH, 0xBF, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
    {SDL_SCANCODE_F1, 0x70, false}, {SDL_SCANCODE_F2, 0x71, false}, {SDL_SCANCODE_F3, 0x72, false},
    {SDL_SCANCODE_F4, VK_F4, false}, {SDL_SCANCODE_F5, 0x74, false}, {SDL_SCANCODE_F6, 0x75, false},
    {SDL_SCANCODE_F7, 0x76, false}, {SDL_SCANCODE_F8, 0x77, false}, {SDL_SCANCODE_F9, 0x78, false},
    {SDL_SCANCODE_F10, VK_F10, false}, {SDL_SCANCODE_F11, 0x7A, false}, {SDL_SCANCODE_F12, 0x7B, false},
    {SDL_SCANCODE_F13, 0x7C, false}, {SDL_SCANCODE_F14, 0x7D, false}, {SDL_SCANCODE_F15, 0x7E, false},
    {SDL_SCANCODE_F16, 0x7F, false}, {SDL_SCANCODE_F17, 0x80, false}, {SDL_SCANCODE_F18, 0x81, false},
    {SDL_SCANCODE_F19, 0x82, false}, {SDL_SCANCODE_F20, 0x83, false}, {SDL_SCANCODE_F21, 0x84, false},
    {SDL_SCANCODE_F22, 0x85, false}, {SDL_SCANCODE_F23, 0x86, false}, {SDL_SCANCODE_F24, 0x87, false},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, true}, {SDL_SCANCODE_SCROLLLOCK, 0x91, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, 0x2D, true}, {SDL_SCANCODE_HOME, 0x24, true},
    {SDL_SCANCODE_PAGEUP, 0x21, true}, {SDL_SCANCODE_DELETE, 0x2E, true},
    {SDL_SCANCODE_END, 0x23, true}, {SDL_SCANCODE_PAGEDOWN, 0x22, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true}, {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true}, {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, true}, {SDL_SCANCODE_KP_MULTIPLY, 0x6A, false},
    {SDL_SCANCODE_KP_MINUS, 0x6D, false}, {SDL_SCANCODE_KP_PLUS, 0x6B, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, true}, {SDL_SCANCODE_KP_PERIOD, 0x6E, false},
    {SDL_SCANCODE_KP_1, 0x61, false}, {SDL_SCANCODE_KP_2, 0x62, false}, {SDL_SCANCODE_KP_3, 0x63, false},
    {SDL_SCANCODE_KP_4, 0x64, false}, {SDL_SCANCODE_KP_5, 0x65, false}, {SDL_SCANCODE_KP_6, 0x66, false},
    {SDL_SCANCODE_KP_7, 0x67, false}, {SDL_SCANCODE_KP_8, 0x68, false}, {SDL_SCANCODE_KP_9, 0x69, false},
    {SDL_SCANCODE_KP_0, 0x60, false},
    {SDL_SCANCODE_APPLICATION, 0x5D, true}, {SDL_SCANCODE_MENU, 0x5D, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, false}, {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, false}, {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_LALT, VK_MENU, false}, {SDL_SCANCODE_RALT, VK_MENU, true},
    {SDL_SCANCODE_LGUI, 0x5B, true}, {SDL_SCANCODE_RGUI, 0x5C, true},
    {SDL_SCANCODE_AUDIONEXT, 0xB0, true}, {SDL_SCANCODE_AUDIOPREV, 0xB1, true},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2, true}, {SDL_SCANCODE_AUDIOPLAY, 0xB3, true},
    {SDL_SCANCODE_AUDIOMUTE, 0xAD, true}, {SDL_SCANCODE_VOLUMEDOWN, 0xAE, true},
    {SDL_SCANCODE_VOLUMEUP, 0xAF, true}, {SDL_SCANCODE_MUTE, 0xAD, true},
};
// clang-format on

struct Lookup {
    // The braces value-initialise every element, so a scancode without a row in the table reads as
    // vk 0 and not extended.
    std::array<KeyMapping, SDL_NUM_SCANCODES> byScancode{};
};

constexpr Lookup BuildLookup() {
    Lookup lookup;
    // If a scancode stood in two rows, the later one would win here, while the reverse search
    // could still find the earlier one under its own code. Keep one row per scancode.
    for (const KeyEntry& e : kKeyTable) lookup.byScancode[e.scancode] = KeyMapping{e.vk, e.extended};
    return lookup;
}

// Being constexpr, the array is finished before any code runs, so initialisers of static objects
// in other places can use the mapping too.
constexpr Lookup kLookup = BuildLookup();

}  // namespace

KeyMapping KeyMap_FromScancode(int32_t scancode) {
    // Both ends are tested before the cast: -1 turned into size_t would be a huge index far
    // outside the array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
    return kLookup.byScancode[static_cast<size_t>(scancode)];
}

int32_t KeyMap_ToScancode(int32_t vk) {
    // Code 0 means "no key" and is refused along with negative codes and those above 255.
    if (vk <= 0 || vk > 255) return -1;
    // The first matching row wins, so put the preferred key first. VK_RETURN gives
    // SDL_SCANCODE_RETURN, not the keypad's Enter, 0xDC gives the backslash key, and VK_SHIFT the
    // left Shift. A trip from scancode to code and back can therefore end on another key.
    for (const KeyEntry& e : kKeyTable)
        if (e.vk == vk) return static_cast<int32_t>(e.scancode);
    // Codes without a row end here, among them the sided ones such as VK_LSHIFT (0xA0), since the
    // table holds only the generic Shift, Ctrl and Alt codes.
    return -1;
}
