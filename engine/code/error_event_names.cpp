// Event name tables of the error texts.
#include "engine/code/error_event_names.h"

#include <cstdio>

#include "engine/code/code_state.h"
#include "engine/code/error_context.h"

namespace {
// The texts built here live in the code area's state record.
CodeState::EventNames& Names() { return Code_State().eventNames; }

// Shared answer of the key, mouse, other and async tables for a number they do not cover;
// Error_EventName has its own text for an unknown type.
constexpr const char* kUnknown = "<unknown>";
}  // namespace

// Returns either a literal or the shared key buffer, which the next formatted key name overwrites,
// so a caller that keeps the name must copy it.
const char* Error_KeyName(int32_t key) {
    switch (key) {
        case 0: return "<no key>";
        case 1: return "<any key>";
        case 8: return "<Backspace>";
        case 9: return "<Tab>";
        case 13: return "<Enter>";
        case 16: return "<Shift>";
        case 17: return "<Ctrl>";
        case 18: return "<Alt>";
        case 27: return "<Escape>";
        case 32: return "<Space>";
        case 33: return "<Page Up>";
        case 34: return "<Page Down>";
        case 35: return "<End>";
        case 36: return "<Home>";
        case 37: return "<Left>";
        case 38: return "<Up>";
        case 39: return "<Right>";
        case 40: return "<Down>";
        case 45: return "<Insert>";
        case 46: return "<Delete>";
        case 106: return "Keypad *";
        case 107: return "Keypad +";
        case 109: return "Keypad -";
        case 110: return "Keypad .";
        case 111: return "Keypad /";
        default: break;
    }
    // Digits and capital letters have codes equal to their ASCII characters, so the code prints as
    // itself: 65 gives "A-key".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) {
        std::snprintf(Names().key, sizeof Names().key, "%c-key", static_cast<char>(key));
    } else if (key >= 96 && key <= 105) {
        // 96 gives "Keypad-0" and 105 gives "Keypad-9".
        std::snprintf(Names().key, sizeof Names().key, "Keypad-%d", key - 96);
    } else if (key >= 112 && key <= 123) {
        // Function keys count from 1: 112 gives "F1" and 123 gives "F12".
        std::snprintf(Names().key, sizeof Names().key, "F%d", key - 111);
    } else {
        return kUnknown;
    }
    return Names().key;
}

// Fixed names come from literals, while joystick names are formatted into the shared mouse buffer
// and last until the next one is built. The ranges have gaps, such as 12 to 15, 20 and 59, which
// fall through to the unknown name.
const char* Error_MouseEventName(int32_t number) {
    static const char* const kNames[] = {
        "Left Button", "Right Button", "Middle Button", "No Button", "Left Pressed", "Right Pressed",
        "Middle Pressed", "Left Released", "Right Released", "Middle Released", "Mouse Enter", "Mouse Leave"};
    // Unlike kNames this has no "No Button" entry, so the two arrays are not parallel: "Left
    // Pressed" is number 4 there, but its global form is index 3, number 53.
    static const char* const kGlobNames[] = {
        "Glob Left Button", "Glob Right Button", "Glob Middle Button", "Glob Left Pressed", "Glob Right Pressed",
        "Glob Middle Pressed", "Glob Left Released", "Glob Right Released", "Glob Middle Released"};
    static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
    if (number >= 0 && number <= 11) return kNames[number];
    if (number >= 16 && number <= 19) {
        // The range check keeps the index within the four directions: 16 is "Left" and 19 is
        // "Down".
        std::snprintf(Names().mouse, sizeof Names().mouse, "Joystick 1 %s", kDirections[number - 16]);
    } else if (number >= 21 && number <= 28) {
        // Buttons are numbered from 1, so 21 gives "Button 1" and 28 gives "Button 8".
        std::snprintf(Names().mouse, sizeof Names().mouse, "Joystick 1 Button %d", number - 20);
    } else if (number >= 31 && number <= 34) {
        std::snprintf(Names().mouse, sizeof Names().mouse, "Joystick 2 %s", kDirections[number - 31]);
    } else if (number >= 36 && number <= 43) {
        std::snprintf(Names().mouse, sizeof Names().mouse, "Joystick 2 Button %d", number - 35);
    } else if (number >= 50 && number <= 58) {
        return kGlobNames[number - 50];
    } else if (number == 60) {
        return "Mouse Wheel Up";
    } else if (number == 61) {
        return "Mouse Wheel Down";
    } else {
        return kUnknown;
    }
    return Names().mouse;
}

// Error_EventName sends only numbers below 60 here; higher ones go to the async table.
const char* Error_OtherEventName(int32_t number) {
    static const char* const kNames[] = {"Outside Room", "Intersect Boundary", "Game Start", "Game End",
                                         "Room Start",   "Room End",           "No More Lives", "Animation End",
                                         "End Of Path",  "No More Health"};
    if (number >= 0 && number <= 9) return kNames[number];
    if (number >= 10 && number <= 25) {
        // Counts from 0, unlike the joystick buttons: 10 gives "User Defined 0" and 25 gives "User
        // Defined 15".
        std::snprintf(Names().other, sizeof Names().other, "User Defined %d", number - 10);
    } else if (number == 30) {
        return "Close Button";
    } else if (number >= 40 && number <= 47) {
        // Views also count from 0, so 40 and 50 both stand for view 0.
        std::snprintf(Names().other, sizeof Names().other, "Outside View %d", number - 40);
    } else if (number >= 50 && number <= 57) {
        std::snprintf(Names().other, sizeof Names().other, "Boundary View %d", number - 50);
    } else if (number == 58) {
        return "Animation Update";
    } else {
        return kUnknown;
    }
    return Names().other;
}

// Every result is a literal, so no buffer is touched and the name stays valid.
const char* Error_AsyncEventName(int32_t number) {
    switch (number) {
        case 60: return "Image Loaded";
        case 61: return "Sound Loaded";
        case 62: return "HTTP";
        case 63: return "Dialog";
        case 67: return "Cloud";
        case 68: return "Networking";
        case 69: return "Steam";
        case 70: return "Social";
        case 71: return "Push";
        case 72: return "Save-Load";
        case 73: return "Audio Recording";
        case 74: return "Audio Playback";
        case 75: return "System Event";
        case 80: return "Audio Playback Ended";
        default: return kUnknown;
    }
}

// The type selects which table reads the number, so the same number can mean different things: 60
// is "Mouse Wheel Up" under type 6 and "Image Loaded" under type 7. Formatted results share one
// buffer and last until the next formatted event name.
const char* Error_EventName(int32_t type, int32_t number) {
    // The event buffer is separate from the key, mouse and other buffers because the helpers'
    // results are read while this one is written; sharing one would make snprintf read and write
    // overlapping memory.
    char* out = Names().event;
    const size_t size = sizeof Names().event;
    switch (type) {
        case 0: return "Create Event";
        case 1: return "Destroy Event";
        case 2: std::snprintf(out, size, "Alarm Event for alarm %d", number); break;
        case 3: std::snprintf(out, size, " Step Event%d", number); break;
        // Error_ObjectName substitutes "<undefined>" for a missing name, so %s does not receive
        // null.
        case 4: std::snprintf(out, size, " Step Event%s", Error_ObjectName(number)); break;
        case 5: std::snprintf(out, size, "Keyboard Event for %s Key", Error_KeyName(number)); break;
        case 6: std::snprintf(out, size, "Mouse Event for %s", Error_MouseEventName(number)); break;
        case 7:
            // Type 7 covers two tables, split at 60: 58 gives "Other Event: Animation Update" and
            // 62 gives "Async Event: HTTP".
            if (number >= 60) {
                std::snprintf(out, size, "Async Event: %s", Error_AsyncEventName(number));
            } else {
                std::snprintf(out, size, "Other Event: %s", Error_OtherEventName(number));
            }
            break;
        case 8: return "Draw Event";
        case 9: std::snprintf(out, size, "Key Press Event for %s Key", Error_KeyName(number)); break;
        case 10: std::snprintf(out, size, "Key Release Event for %s Key", Error_KeyName(number)); break;
        case 14: return "PreCreate Event";
        // Also catches the special types of the error context, such as EVENT_ROOM_CREATION_CODE
        // and EVENT_TIMELINE_MOMENT, so a caller wanting a specific text for those must test for
        // them first.
        default: return "<Unknown Event>";
    }
    return out;
}
