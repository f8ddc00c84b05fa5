// Names of compiled code that are built from what the code belongs to.
#include "engine/code/code_names.h"

namespace {

const char* const kEventTypeNames[] = {"Create",   "Destroy",    "Alarm",   "Step",    "Collision",
                                       "Keyboard", "Mouse",      "Other",   "Draw",    "KeyPress",
                                       "KeyRelease", "Trigger",  "CleanUp", "Gesture", "PreCreate"};

}  // namespace

const char* Code_EventTypeName(int32_t type) {
    if (type < 0 || type >= int32_t(sizeof kEventTypeNames / sizeof kEventTypeNames[0])) return nullptr;
    return kEventTypeNames[type];
}

std::string Code_EventName(const std::string& object, int32_t type, int32_t subtype) {
    const char* event = Code_EventTypeName(type);
    return "tsk_Object_" + object + "_" + (event ? event : "Unknown") + "_" + std::to_string(subtype);
}
