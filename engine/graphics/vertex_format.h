// Vertex formats: the layouts scripts describe with the vertex_format_*
// builtins, looked up by id (n | 0x1000000, never reused). A format value
// without bit 24 is one of the built-in layouts, named by its stride.
#pragma once

#include <cstdint>

constexpr int32_t VERTEX_FORMAT_CUSTOM_BIT = 0x1000000;

// Element types.
enum VertexElementType : int32_t {
    VET_FLOAT1 = 1,
    VET_FLOAT2 = 2,
    VET_FLOAT3 = 3,
    VET_FLOAT4 = 4,
    VET_COLOUR = 5,   // four unsigned bytes, normalised
    VET_UBYTE4 = 6,
};

// Usages, shared with shader inputs.
enum VertexUsage : int32_t {
    VU_INVALID = 0,
    VU_POSITION = 1,
    VU_COLOR = 2,
    VU_NORMAL = 3,
    VU_TEXCOORD = 4,
    VU_BLENDWEIGHT = 5,
    VU_BLENDINDICES = 6,
    VU_PSIZE = 7,
    VU_TANGENT = 8,
    VU_BINORMAL = 9,
    VU_TESSFACTOR = 10,
    VU_POSITIONT = 11,
    VU_FOG = 12,
    VU_DEPTH = 13,
    VU_SAMPLE = 14,
};
constexpr int VERTEX_USAGE_COUNT = 15;
extern const char* const VERTEX_USAGE_NAMES[VERTEX_USAGE_COUNT];

struct VertexElement {
    int32_t offset;
    int32_t type;
    int32_t usage;
    int32_t bit;
};

// One input element of a format's input layout (the device's element record
// is made from it by the layout builder).
struct VertexInputElement {
    int32_t usage;          // semantic by usage
    int32_t semanticIndex;  // earlier elements with the same usage
    int32_t type;           // element type (gives the data format)
    int32_t offset;         // aligned byte offset
};

struct CVertexFormat {
    int32_t id = 0;
    int32_t elementCount = 0;
    VertexElement* elements = nullptr;
    VertexInputElement* inputElements = nullptr;
    int32_t elementBits = 0;
    int32_t stride = 0;
    int32_t usageMask = 0;
};

// Size in bytes of an element type; 0 for an unknown type.
int32_t VertexFormat_TypeSize(int32_t type);
CVertexFormat* VertexFormat_Find(int32_t id);
void VertexFormat_AddElement(CVertexFormat* format, int32_t type, int32_t usage, int32_t bit);
void VertexFormat_BuildInputElements(CVertexFormat* format);
void VertexFormat_FreeInputElements(CVertexFormat* format);
void VertexFormat_ByteSwap(const CVertexFormat* format, uint8_t* data, int32_t vertexCount, int32_t startOffset,
                           int32_t bufferSize, bool wrap);
// Stride of a format value: a built-in stride as is, a custom format's stride;
// an unknown custom format logs "Invalid vertex format" and gives 1.
int32_t VertexFormat_Stride(int32_t format);
void VertexFormat_FreeAll();
void VertexFormat_RegisterBuiltins();
