// Names of compiled code that are built from what the code belongs to.
#pragma once

#include <cstdint>
#include <string>

// Event type as code names spell it ("Create", "Step", "Draw", ...), or null.
const char* Code_EventTypeName(int32_t type);
// The name of an object event's code: tsk_Object_<object>_<Event>_<subtype>
// ("Unknown" for a type without a name).
std::string Code_EventName(const std::string& object, int32_t type, int32_t subtype);
