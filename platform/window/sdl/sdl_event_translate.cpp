// SDL event to window event translation.
#include "platform/window/sdl/sdl_event_translate.h"

#include "platform/window/key_map.h"

namespace {

// Turns one SDL event into zero or more window events appended to the caller's list.
// SdlEvent_Translate first drops events of other windows, then hands keys and window changes to
// helpers and builds text, mouse, wheel, touch and device events itself. The context supplies what
// an event lacks, such as client size, mouse position and held modifiers, so it must be up to date
// before each call. No state is kept between calls, and the order in which events are appended is
// the order the receiver should see.
uint32_t KeyMods(uint16_t mod) {
    uint32_t m = 0;
    if (mod & KMOD_SHIFT) m |= WINDOW_MOD_SHIFT;
    if (mod & KMOD_ALT) m |= WINDOW_MOD_ALT;
    if (mod & KMOD_CTRL) m |= WINDOW_MOD_CTRL;
    return m;
}

// SDL counts the middle button as 2 and the right one as 3; here the right is 2 and the middle 3.
// 0 marks a button without a number, and the caller drops it.
int32_t ButtonNumber(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        case SDL_BUTTON_X1: return 4;
        case SDL_BUTTON_X2: return 5;
        default: return 0;
    }
}

WindowEvent Make(WindowEventKind kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

// Appends the key event first and then, for a press, at most one follow-up: AltEnter or a Char.
void TranslateKey(const SDL_KeyboardEvent& key, const SdlInputContext& context, std::vector<WindowEvent>* out) {
    const KeyMapping mapping = KeyMap_FromScancode(key.keysym.scancode);
    if (mapping.vk == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    // The key's own modifier bit is in the event's state on press and gone on
    // release, as the keyboard state is at the time of the message.
    const uint32_t mods = KeyMods(key.keysym.mod ? key.keysym.mod : context.modState);
    WindowEvent e = Make(down ? WindowEventKind::KeyDown : WindowEventKind::KeyUp);
    e.key = mapping.vk;
    e.mods = mods;
    if (mapping.extended) e.flags |= WINDOW_EVENT_EXTENDED;
    if (down && key.repeat) e.flags |= WINDOW_EVENT_REPEAT;
    // Keys typed with Alt held (Ctrl+Alt excepted: AltGr) and F10 are system keys.
    const bool altOnly = (mods & WINDOW_MOD_ALT) && !(mods & WINDOW_MOD_CTRL);
    // Alt+X is a system key, Ctrl+Alt+X is not, and F10 is one whatever else is held. Pressing Alt
    // itself counts even with Ctrl down.
    if (altOnly || mapping.vk == VK_F10 || (mapping.vk == VK_MENU && down)) e.flags |= WINDOW_EVENT_SYSTEM;
    // On release Alt's own bit may already be gone from mods, so altOnly would miss it; this line
    // marks the release unless Ctrl is held.
    if (mapping.vk == VK_MENU && !down && !(mods & WINDOW_MOD_CTRL)) e.flags |= WINDOW_EVENT_SYSTEM;
    out->push_back(e);
    if (!down) return;
    // Enter with Alt gives KeyDown and then AltEnter, and no Char. The keypad's Enter does the
    // same, since both keys map to VK_RETURN.
    if (mapping.vk == VK_RETURN && altOnly) {
        out->push_back(Make(WindowEventKind::AltEnter));
        return;
    }
    // Text input reports no control characters; the keyboard gives these.
    if (!(mods & (WINDOW_MOD_ALT | WINDOW_MOD_CTRL)) &&
        (mapping.vk == VK_BACK || mapping.vk == VK_TAB || mapping.vk == VK_RETURN || mapping.vk == VK_ESCAPE)) {
        WindowEvent c = Make(WindowEventKind::Char);
        // The key code can serve as the character because for these four keys the two are equal:
        // VK_RETURN is 0x0D, the carriage return, and VK_BACK is 0x08, the backspace.
        c.key = mapping.vk;
        out->push_back(c);
    }
}

// Keys held while the window gains focus come as repeated key-downs after the
// focus events: held, but no new press (the activation clears the keyboard
// state first, and SDL's own key-down for them may follow).
void AppendHeldKeys(const SdlInputContext& context, std::vector<WindowEvent>* out) {
    // A context without a key snapshot simply reports no held keys.
    if (context.keyboardState == nullptr) return;
    for (int32_t scancode = 0; scancode < context.keyboardStateSize; ++scancode) {
        if (context.keyboardState[scancode] == 0) continue;
        const KeyMapping mapping = KeyMap_FromScancode(scancode);
        if (mapping.vk == 0) continue;
        WindowEvent e = Make(WindowEventKind::KeyDown);
        e.key = mapping.vk;
        // There is no key event to read modifiers from, so each held key gets the context's
        // current ones.
        e.mods = KeyMods(context.modState);
        e.flags = WINDOW_EVENT_REPEAT | (mapping.extended ? WINDOW_EVENT_EXTENDED : 0u);
        out->push_back(e);
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& w, const SdlInputContext& context, std::vector<WindowEvent>* out) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: out->push_back(Make(WindowEventKind::Close)); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            WindowEvent e = Make(WindowEventKind::Size);
            e.x = w.data1;
            e.y = w.data2;
            out->push_back(e);
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            WindowEvent e = Make(WindowEventKind::Size);
            // The value tells the kind of change: 1 minimized, 2 maximized, 0 restored. These SDL
            // events carry no size, so the client size comes from the context.
            e.value = w.event == SDL_WINDOWEVENT_MINIMIZED ? 1 : (w.event == SDL_WINDOWEVENT_MAXIMIZED ? 2 : 0);
            e.x = context.clientWidth;
            e.y = context.clientHeight;
            out->push_back(e);
            break;
        }
        // The order is part of the result: the program becomes active, then the window, then the
        // window takes the keyboard focus, and only then do held keys follow. Held keys sent
        // earlier would be wiped when the activation clears the keyboard state.
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            WindowEvent app = Make(WindowEventKind::ActivateApp);
            app.value = 1;
            WindowEvent act = Make(WindowEventKind::Activate);
            act.value = 1;
            out->push_back(app);
            out->push_back(act);
            out->push_back(Make(WindowEventKind::SetFocus));
            AppendHeldKeys(context, out);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Losing focus reports the window before the program, the reverse of gaining it, and
            // KillFocus comes last. The value is not set here, so both events rely on
            // WindowEvent's default for "inactive".
            WindowEvent act = Make(WindowEventKind::Activate);
            act.flags = WINDOW_EVENT_OTHER_PROGRAM;
            out->push_back(act);
            out->push_back(Make(WindowEventKind::ActivateApp));
            out->push_back(Make(WindowEventKind::KillFocus));
            break;
        }
        case SDL_WINDOWEVENT_ENTER: out->push_back(Make(WindowEventKind::SetCursor)); break;
        default: break;
    }
}

// Wheel events have their own flag set, which joins held keys and mouse buttons: Ctrl with the
// left button down gives WINDOW_WHEEL_CTRL | WINDOW_WHEEL_LEFT. Do not mix these with the
// WINDOW_MOD flags of key events.
uint32_t WheelMods(const SdlInputContext& context) {
    uint32_t m = 0;
    if (context.modState & KMOD_SHIFT) m |= WINDOW_WHEEL_SHIFT;
    if (context.modState & KMOD_ALT) m |= WINDOW_WHEEL_ALT;
    if (context.modState & KMOD_CTRL) m |= WINDOW_WHEEL_CTRL;
    if (context.buttonMask & SDL_BUTTON_LMASK) m |= WINDOW_WHEEL_LEFT;
    if (context.buttonMask & SDL_BUTTON_RMASK) m |= WINDOW_WHEEL_RIGHT;
    if (context.buttonMask & SDL_BUTTON_MMASK) m |= WINDOW_WHEEL_MIDDLE;
    return m;
}

}  // namespace

uint32_t SdlEvent_WindowId(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_TEXTINPUT: return event.text.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_MOUSEWHEEL: return event.wheel.windowID;
        // 0 stands for "belongs to no particular window". Quit, finger and device events end here
        // and so pass the window filter.
        default: return 0;
    }
}

// Decodes zero-terminated UTF-8 and appends UTF-16 units without clearing the list. Malformed
// input never stops it: each bad sequence becomes U+FFFD and decoding goes on. The pointer must
// not be null, as it is read at once.
void SdlText_ToUtf16(const char* utf8, std::vector<uint16_t>* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        uint32_t cp = 0xFFFD;
        int length = 1;
        const unsigned char c = p[0];
        int need = 0;
        // The smallest code point that really needs this sequence length. It exposes overlong
        // forms: C0 80 decodes to 0, which is below 0x80, and so becomes U+FFFD.
        uint32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            need = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            need = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            need = 3, cp = c & 0x07, min = 0x10000;
        } else {
            // A stray continuation byte or an impossible lead byte: replaced alone, with length
            // still 1.
            cp = 0xFFFD;
        }
        if (need > 0) {
            int i = 1;
            for (; i <= need; ++i) {
                // The terminating zero fails this test too, so a sequence cut off by the end of
                // the text never reads past it.
                if ((p[i] & 0xC0) != 0x80) break;
                cp = (cp << 6) | (p[i] & 0x3F);
            }
            if (i <= need) {
                cp = 0xFFFD;
                // Skips the lead and the continuation bytes that did fit, and resumes at the byte
                // that broke the sequence. E2 82 41 gives U+FFFD and then the letter A, so no good
                // character is swallowed.
                length = i;
            } else {
                length = need + 1;
                // The sequence is well formed but its value is not allowed: overlong, above the
                // Unicode range, or a surrogate half such as ED A0 80. All its bytes are consumed
                // for one replacement.
                if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
            }
        }
        p += length;
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed. For U+1F600 the rest is 0xF600; its upper
            // bits give 0xD83D and its lower ten bits 0xDE00.
            cp -= 0x10000;
            out->push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<uint16_t>(cp));
        }
    }
}

void SdlEvent_Translate(const SDL_Event& event, const SdlInputContext& context, std::vector<WindowEvent>* out) {
    const uint32_t window = SdlEvent_WindowId(event);
    // Filters only when both ids are known: a context id of 0 accepts every window, and an event
    // without a window id always passes.
    if (context.windowId != 0 && window != 0 && window != context.windowId) return;
    switch (event.type) {
        case SDL_QUIT: out->push_back(Make(WindowEventKind::Close)); break;
        case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, context, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(event.key, context, out); break;
        case SDL_TEXTINPUT: {
            std::vector<uint16_t> units;
            SdlText_ToUtf16(event.text.text, &units);
            // One Char per UTF-16 unit, so a character outside the 16-bit range arrives as two
            // events, high half first. The receiver has to join them.
            for (uint16_t unit : units) {
                WindowEvent e = Make(WindowEventKind::Char);
                e.key = unit;
                out->push_back(e);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            WindowEvent e = Make(WindowEventKind::MouseMove);
            e.x = event.motion.x;
            e.y = event.motion.y;
            out->push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int32_t button = ButtonNumber(event.button.button);
            if (button == 0) break;
            WindowEvent e = Make(event.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::ButtonDown : WindowEventKind::ButtonUp);
            e.key = button;
            e.x = event.button.x;
            e.y = event.button.y;
            out->push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int32_t notches = event.wheel.y;
            // A flipped wheel reports the opposite sign, which is undone here so that positive
            // always means the same direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely sideways scroll has no vertical part and produces no event.
            if (notches == 0) break;
            WindowEvent e = Make(WindowEventKind::Wheel);
            // One notch is worth 120, as in Windows wheel messages: two notches down give -240.
            e.value = notches * 120;
            e.x = context.mouseX;
            e.y = context.mouseY;
            e.mods = WheelMods(context);
            out->push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The finger named in the context as primary gives no pointer events; only the other
            // fingers are reported here.
            if (event.tfinger.fingerId == context.primaryFinger) break;
            WindowEvent e = Make(event.type == SDL_FINGERDOWN   ? WindowEventKind::PointerDown
                                 : event.type == SDL_FINGERUP ? WindowEventKind::PointerUp
                                                              : WindowEventKind::PointerUpdate);
            // Pointer ids are 32-bit; SDL's finger ids are small counters.
            e.key = static_cast<int32_t>(event.tfinger.fingerId);
            // SDL gives touch positions as fractions of the window, so they are scaled to client
            // pixels and cut to whole numbers: 0.5 across a client 800 wide gives 400. A stale
            // client size in the context would misplace the touch.
            e.x = static_cast<int32_t>(event.tfinger.x * static_cast<float>(context.clientWidth));
            e.y = static_cast<int32_t>(event.tfinger.y * static_cast<float>(context.clientHeight));
            out->push_back(e);
            break;
        }
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEADDED:
        // SDL announces a game controller both as a joystick and as a controller, so plugging one
        // in can give two DeviceChange events. The event does not say which device changed or
        // whether it came or went.
        case SDL_CONTROLLERDEVICEREMOVED: out->push_back(Make(WindowEventKind::DeviceChange)); break;
        default: break;
    }
}
