// Names of object events, keys, mouse, other and asynchronous events as the
// error texts show them. Formatted results live in static buffers that the
// next call of the same function overwrites.
#pragma once

#include <cstdint>

const char* Error_EventName(int32_t type, int32_t number);
const char* Error_KeyName(int32_t key);
const char* Error_MouseEventName(int32_t number);
const char* Error_OtherEventName(int32_t number);
const char* Error_AsyncEventName(int32_t number);
