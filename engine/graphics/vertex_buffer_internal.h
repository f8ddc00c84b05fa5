// Pieces shared by the vertex buffer table, its element writers and its
// builtins.
#pragma once
#include <cstdint>

struct CVertexBuffer;

// Frees the record of an index and its slot; false when there is none.
bool VertexBuffer_Delete(int32_t index);
// Grows the block (capacity + capacity / 2 + stride, repeated) until it holds
// `needed` bytes; the new bytes are zero. False when it cannot.
bool VertexBuffer_Grow(CVertexBuffer* buffer, uint32_t needed, uint32_t stride);
// A live buffer that is not frozen.
bool VertexBuffer_IsWritable(const CVertexBuffer* buffer);
// (alpha byte << 24) | (colour & 0xFFFFFF); the alpha byte truncated, 0
// below 0 and 255 from 256 on.
uint32_t VertexBuffer_ColourWord(uint32_t colour, float alpha);
// The element writers under their names, checked; rebinding to either form.
void VertexBuffer_RegisterWriters();
void VertexBuffer_RebindWriters(bool validating);
