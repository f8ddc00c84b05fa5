// Values as text: the engine's value-to-text rule, number layouts, the text
// builder, the growing text buffer and the frame scratch storage.
#pragma once

#include <cstddef>
#include <cstdint>

struct RValue;
class ZMObjectBase;

// Growing text buffer: the caller owns cursor, start and capacity.
void TextBuffer_Append(char** cursor, char** start, int* capacity, const char* text);
void RValue_ToStringBuffer(char** cursor, char** start, int* capacity, const RValue* v);
// The text of a value that renders alone (a number of any kind, a bool, a
// pointer, undefined, a reference), as RValue_ToStringBuffer renders it,
// written with its terminator into `buffer` of NUMBER_ENGINE_TEXT_MAX bytes:
// its length, or -1 (nothing written) for any other value.
int Value_ScalarText(char* buffer, const RValue* v);

// A struct or method object that is not already being rendered renders as
// Method_Provider().StructToText gives it (engine/value/method_provider.h): a
// string result is appended; anything else appends nothing.

// Visited containers while rendering (also used by the JSON writer).
int ToString_PushVisited(const void* container);
bool ToString_IsVisited(const void* container);
void ToString_PopVisited(int position, const void* container);
// Orders container addresses: negative, 0 or positive as a is below, equal to
// or above b.
int ToString_CompareVisited(const void* a, const void* b);

struct StringBuilder {
    char* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_length = 0;

    char* Reserve(int32_t n);           // room for n more bytes; returns the end of the text
    void Append(const char* text);
    void AppendValue(const RValue* v);
    void Free();
    const char* Text() const { return m_data ? m_data : ""; }
};

// Default text of a struct ("{ a : 1, b : \"x\" }").
void F_JS_Object_ToString(RValue* result, ZMObjectBase* self);

// Script-language number text: shortest round-trip digits laid out by
// Number_FormatDigits. Null when the buffer is too small.
char* Number_FormatShortest(char* buffer, double x, int digits, size_t size);
char* Number_FormatDigits(char* buffer, const char* digits, const char* digitsEnd, int exponent, bool negative,
                          size_t size);
// Room that always suffices for Number_FormatShortest with digits 0.
constexpr size_t NUMBER_SHORTEST_TEXT_MAX = 48;

// The engine's text of a real: "NaN", "inf"/"-inf", integral values in
// decimal, anything else with two decimals. Writes at most `size` bytes with
// the terminator and returns the text length.
int Number_FormatEngine(char* buffer, size_t size, double x);
// Room that always suffices for Number_FormatEngine (the longest is -DBL_MAX
// with two decimals).
constexpr size_t NUMBER_ENGINE_TEXT_MAX = 320;

// The C library's "%f" text of a real (six decimals; "nan", "inf" and their
// signs), the form ini files store reals in. Writes at most `size` bytes with
// the terminator and returns the text length.
int Number_FormatFixed(char* buffer, size_t size, double x);
// Room that always suffices for Number_FormatFixed (-DBL_MAX with six decimals).
constexpr size_t NUMBER_FIXED_TEXT_MAX = 324;

// Frame scratch storage: texts that live until the end of the frame.
void* ScratchAlloc_Alloc(size_t n);
void ScratchAlloc_Reset();
// Size of the main block (what a frame can take before overflowing).
size_t ScratchAlloc_MainSize();
// Frees every block (shut-down).
void ScratchAlloc_FreeAll();

void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
