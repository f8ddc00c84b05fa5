// Values outside memory: the value stream of saved games (a kind field, then a
// payload laid out by kind) and the typed datum of bytecode operands.
#pragma once

#include <cstdint>

struct RValue;
class IBuffer;

// Arrays nested deeper than this are not written or read: the stream stays
// readable and a damaged one cannot exhaust the stack.
constexpr int VALUE_STREAM_DEPTH_MAX = 1024;

// Appends the value in the stream layout. False when the buffer refused a
// field, or when an array contains itself or nests too deeply: such an inner
// array is written as undefined, so the stream stays readable.
bool RValue_WriteToBuffer(const RValue* v, IBuffer* buffer);

// Reads one value into a fresh slot (its old content is not released; its
// flags are left alone). False when the stream is damaged: truncated, a
// string without terminator, an element count that cannot fit in the bytes
// that remain, or nesting deeper than VALUE_STREAM_DEPTH_MAX. The slot is
// then undefined; nothing is read outside the buffer.
bool RValue_ReadFromBuffer(RValue* v, IBuffer* buffer);

// Bytes a typed datum of `type` occupies after its type code (0 for types
// that read nothing).
int TypedData_Size(int type);

// Makes `v` from the typed datum at `bytes` and returns the address after it.
// Types 7, 8 and unknown codes leave the value unchanged and read nothing.
// The caller checks that TypedData_Size(type) bytes are there.
const uint8_t* RValue_FromTypedData(RValue* v, int type, const uint8_t* bytes);
