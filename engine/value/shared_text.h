// Shared records of short texts: a text made again and again (a constant a
// script names, the text of a number it shows) gets the record made for it
// the last time, retained, instead of a new record each time.
#pragma once

#include <cstddef>
#include <cstdint>

struct RefString;

// Longest text whose record is kept for sharing.
constexpr size_t SHARED_TEXT_MAX = 64;

// A record holding exactly the `length` bytes of `text` (no terminator
// among them), count taken for the caller: the one the calling thread's
// table keeps for these bytes when it still holds them unchanged, else a new
// one, kept in the table in its place when the text is at most
// SHARED_TEXT_MAX bytes. Null only when no record can be made (memory ran
// out, or the text is too long for a record).
RefString* SharedText_Record(const char* text, size_t length);

// Longest substring whose record is kept for sharing: the substring a
// substring builtin cuts (a line typed out a letter a frame asks for each of
// its beginnings again every time it is typed).
constexpr size_t SHARED_SUBSTRING_MAX = 256;

// SharedText_Record for texts of up to `most` bytes: a longer text gets a new
// record of its own.
RefString* SharedText_RecordUpTo(const char* text, size_t length, size_t most);

// The hash that places a text in the table (its low bits pick the set).
uint32_t SharedText_Hash(const char* text, size_t length);

// True when the `length` bytes at `a` and at `b` are the same (reads no byte
// outside them): a text of up to sixteen bytes in one or two overlapping
// reads of each side, a longer one with memcmp.
bool SharedText_SameBytes(const char* a, const char* b, size_t length);

// Gives back every record the calling thread's table keeps (Value_ResetState
// calls it). A thread's table is given back when the thread ends.
void SharedText_Clear();
