// Names of compiled code that are built from what the code belongs to.
#include "engine/code/code_names.h"

#include <cstdio>
#include <string_view>

namespace {

// Builds the names of compiled event code from an object name, an event type and a subtype. A type
// is the position of its word in this table, so the order of the entries must not change.
const char* const kEventTypeNames[] = {"Create",   "Destroy",    "Alarm",   "Step",    "Collision",
                                       "Keyboard", "Mouse",      "Other",   "Draw",    "KeyPress",
                                       "KeyRelease", "Trigger",  "CleanUp", "Gesture", "PreCreate"};

}  // namespace

const char* Code_EventTypeName(int32_t type) {
    // Types 0 to 14 have a word; 15 or -1 gives null, which Code_AppendEventName turns into
    // "Unknown".
    if (type < 0 || type >= int32_t(sizeof kEventTypeNames / sizeof kEventTypeNames[0])) return nullptr;
    return kEventTypeNames[type];
}

std::string Code_EventName(const std::string& object, int32_t type, int32_t subtype) {
    std::string name;
    Code_AppendEventName(&name, object, type, subtype);
    return name;
}

void Code_AppendEventName(std::string* out, std::string_view object, int32_t type, int32_t subtype) {
    const char* event = Code_EventTypeName(type);
    const std::string_view eventName = event ? event : "Unknown";
    constexpr std::string_view kPrefix = "tsk_Object_";
    char number[16];
    // The longest value, -2147483648, takes 11 characters and the terminator, so the number always
    // fits.
    const int digits = std::snprintf(number, sizeof number, "%d", int(subtype));
    // Grown once: start-up names every event of the data file.
    out->reserve(out->size() + kPrefix.size() + object.size() + eventName.size() + 2 + size_t(digits));
    // Object oPlayer with type 3 and subtype 0 appends tsk_Object_oPlayer_Step_0, 25 characters,
    // exactly what was reserved.
    out->append(kPrefix).append(object).append(1, '_').append(eventName).append(1, '_').append(number, size_t(digits));
}
