// Names of compiled code that are built from what the code belongs to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Event type as code names spell it ("Create", "Step", "Draw", ...), or null.
const char* Code_EventTypeName(int32_t type);
// The name of an object event's code: tsk_Object_<object>_<Event>_<subtype>
// ("Unknown" for a type without a name).
std::string Code_EventName(const std::string& object, int32_t type, int32_t subtype);
// The same name appended to `out`.
void Code_AppendEventName(std::string* out, std::string_view object, int32_t type, int32_t subtype);
