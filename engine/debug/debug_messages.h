// The debug message builtins (show_debug_message, show_debug_message_ext),
// the overlay switch (show_debug_overlay), debug_event with its memory and
// resource reports, and the common printer.
#pragma once

#include <cstdint>

struct RValue;

// Prints a value's text on the release console, long texts in pieces of
// 1023 characters with the line break after the last piece.
void Debug_PrintValue(const RValue* value);
// Live entries of a slot table (non-null slots of `size`); the highest live
// index (-1 for none) and the slot count through the out parameters.
int32_t Debug_ResourceCounts(const void* const* slots, int32_t size, int32_t* maxIndex, int32_t* allocated);

// Registers show_debug_message, show_debug_message_ext, show_debug_overlay
// and debug_event.
void Debug_RegisterMessageBuiltins();
