// The table of script buffers: buffers named by index, created, found and
// freed by the builtins and by engine services (audio buffer sounds, zip,
// asynchronous loads, saved games).
//
// Indices are reused: a new buffer takes the lowest empty entry; the table
// starts at 32 entries and doubles. Reservation and deletion are locked, so
// services may create buffers from other threads; a look-up takes no lock.
#pragma once

#include <cstdint>

class IBuffer;

// A new buffer; -1 (after the unknown-type message) for an unknown kind.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A buffer over the bytes: a fast buffer copies them (position at the end),
// any other kind adopts them (ownership as given, position 0).
int32_t Buffer_CreateFromMemory(void* bytes, int32_t size, bool owns, int32_t kind, int32_t alignment);
// A fixed buffer (alignment 1) holding a copy of `size` bytes, its position
// at 0 (for no bytes, one cleared byte): the buffer of a message event. A
// buffer of that size given back with Buffer_FreeReusable is taken again.
int32_t Buffer_CreateFromBytes(const void* bytes, int32_t size);
// The buffer of an index, or null (out of range or empty).
IBuffer* Buffer_Get(int32_t index);
// Deletes the buffer whatever its reference count.
void Buffer_Free(int32_t index);
// Buffer_Free, except that a buffer as Buffer_CreateFromBytes makes it (and
// no pending work holds) is kept, a few at most, for the next one of its size.
void Buffer_FreeReusable(int32_t index);
void Buffer_FreeAll();
// Live buffers; `highest` gets the highest live index or -1, `capacity` the table size.
int32_t Buffer_CountLive(int32_t* highest, int32_t* capacity);
// Raw bytes / a typed value at a buffer's position; -1 after
// "Illegal Buffer Index %d".
int32_t Buffer_WriteBytes(int32_t index, const void* bytes, int32_t count);
struct RValue;
int32_t Fast_BufferWrite(int32_t index, int32_t type, const RValue* value);
