// Vertex buffers: growable blocks of vertex bytes that scripts fill vertex by
// vertex in the layout of a vertex format, then draw through the batch or,
// once frozen, from a GPU buffer of their own. The index into the table is
// the handle scripts hold. Main thread only.
#pragma once
#include <cstdint>

struct CVertexFormat;
struct GPUVertexBuffer;

struct CVertexBuffer {
    uint8_t* data = nullptr;  // null once frozen
    uint32_t capacity = 0;    // bytes allocated for data
    uint32_t writePos = 0;    // byte length of the contents after vertex_end
    uint32_t elementCounter = 0;
    uint32_t elementsPerVertex = 0;
    uint32_t writtenMask = 0;  // elements written of the current vertex (checked writers)
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t writeFormat = -1;  // format being written, -1 outside vertex_begin / vertex_end
    int32_t format = -1;       // format of the contents, -1 until the first vertex_end
    CVertexFormat* writeFormatRecord = nullptr;
    GPUVertexBuffer* gpuBuffer = nullptr;
};

// A new buffer with a cleared block of `capacity` bytes; its index, or -1
// when the block cannot be allocated.
int32_t VertexBuffer_Create(uint32_t capacity);
// The record, or null for an index that names none.
CVertexBuffer* VertexBuffer_Get(int32_t index);
// Moves the contents into a GPU buffer and frees the bytes; 0.
int32_t VertexBuffer_Freeze(CVertexBuffer* buffer);
// Releases every GPU buffer (graphics shut-down); the records stay.
void VertexBuffer_ReleaseGPUBuffers();
// Deletes every buffer and the table (tests, restart).
void VertexBuffer_FreeAll();

// Rebinds the element writers, vertex_submit and vertex_freeze to the
// checked (true) or unchecked routines (the release-mode switch).
void Vertex_RebindBuiltins(bool validating);

// Fast paths for compiled code.
void F_VertexBegin_Direct(int32_t buffer, int32_t format);
void F_VertexEnd_Direct(int32_t buffer);
void F_VertexPosition_Direct(int32_t buffer, float x, float y);
void F_VertexColour_Direct(int32_t buffer, int32_t colour, float alpha);

