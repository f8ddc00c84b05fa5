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

// Visited containers while rendering (also used by the JSON writer).
int ToString_PushVisited(const void* container);
bool ToString_IsVisited(const void* container);
void ToString_PopVisited(int position, const void* container);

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

// Frame scratch storage: texts that live until the end of the frame.
void* ScratchAlloc_Alloc(size_t n);
void ScratchAlloc_Reset();

void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
