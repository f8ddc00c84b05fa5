// Vector sprite data: the shape library (pre-triangulated shapes and bitmaps)
// and the frames of placed shapes read from a vector blob (a vector sprite's
// SPRT payload or a ".zms" file), with their gradient textures, decoded
// bitmaps and run-length-coded collision masks.
//
// Blob coordinates are in twentieths of a pixel. Header, frame and placed-
// shape bounds are turned into pixels when read; mesh vertices, fringe
// offsets and matrices stay in twentieths (drawing applies the factor).
// Every count is checked against the bytes left and VECTOR_MAX_ITEMS before
// anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSprite;
struct GpuTexture;

constexpr float VECTOR_UNIT = 0.05f;  // pixels per blob unit
constexpr uint32_t VECTOR_MAX_ITEMS = 1u << 22;

enum VectorEntryKind : int32_t { VECTOR_ENTRY_EMPTY = 0, VECTOR_ENTRY_SHAPE = 1, VECTOR_ENTRY_BITMAP = 2 };
enum VectorFillType : int32_t { VECTOR_FILL_SOLID = 1, VECTOR_FILL_GRADIENT = 2, VECTOR_FILL_BITMAP = 3 };

struct VectorPoint {
    float x = 0, y = 0;
};
// Vertex indices are 16-bit; loading checks each against its vertex list.
struct VectorTriangle {
    uint16_t a = 0, b = 0, c = 0;
};
struct VectorEdge {
    uint16_t a = 0, b = 0;
};

struct VectorFillStyle {
    int32_t type = 0;
    uint32_t colour = 0;  // solid: bytes R, G, B, A as stored
    // Gradient.
    int32_t gradientKind = 0;  // 0 linear, 1 radial
    int32_t entryIndex = -1;   // texture-page entry of the sprite (version 8+), or -1
    struct Stop {
        uint32_t ratio = 0;
        uint32_t colour = 0;
    };
    std::vector<Stop> stops;
    int32_t textureId = -1;
    // Bitmap.
    int32_t mode = 0;
    int32_t bitmapId = 0;
    int32_t bitmapIndex = -1;  // entry of the shape library, or -1
    float matrix[16] = {};     // row vectors, translation in the fourth row
};

struct VectorPart {
    std::vector<VectorPoint> vertices;
    std::vector<VectorTriangle> triangles;
    std::vector<VectorEdge> edges;
    std::vector<VectorPoint> offsets;
};

struct VectorMesh {
    int32_t fillStyle = -1;
    int32_t lineStyle = -1;
    VectorPart fill;
    VectorPart line;
};

struct VectorSubshape {
    std::vector<std::unique_ptr<VectorFillStyle>> fills;  // null entries: no fill
    std::vector<uint32_t> lineColours;
    std::vector<VectorMesh> meshes;
};

struct VectorEntry {
    int32_t kind = VECTOR_ENTRY_EMPTY;
    int32_t id = 0;
    // Shape.
    std::vector<VectorSubshape> subshapes;
    // Bitmap.
    int32_t textureId = -1;
    int32_t entryIndex = -1;  // texture-page entry of the sprite, or -1
    int32_t width = 0;
    int32_t height = 0;
};

struct VectorPlacedShape {
    int32_t visible = 0;
    int32_t shape = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;
    int32_t multiply[4] = {};  // R, G, B, A; 256 = 1.0
    int32_t add[4] = {};
    int32_t fringeAdd[4] = {};
    float left = 0, right = 0, top = 0, bottom = 0;
    float matrix[16] = {};
};

struct VectorFrame {
    std::vector<VectorPlacedShape> shapes;
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct VectorSpriteInfo {
    int32_t version = 4;
    std::vector<std::unique_ptr<VectorEntry>> entries;
    std::vector<void*> entryPointers;  // what CSprite::vectorShapes points at
    std::vector<VectorFrame> frames;
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The sprite's vector data, or null.
VectorSpriteInfo* VectorSprite_Info(const CSprite* sprite);
// Reads a blob into the sprite (replacing its vector data) and finishes the
// sprite's size, box, masks, frame count and cull radius. False with a
// message in `error` for a null, truncated or oversized blob; the sprite is
// left without vector data then.
bool VectorSprite_Load(CSprite* sprite, const uint8_t* blob, size_t size, int32_t xorig, int32_t yorig,
                       std::string* error);
// A ".zms" file from the save area, else the bundle; on success the sprite's
// type becomes vector.
bool VectorSprite_LoadFile(CSprite* sprite, const char* name, int32_t xorig, int32_t yorig);
// Frees the vector data with its gradient and bitmap textures.
void VectorSprite_Clear(CSprite* sprite);

// The colour (bytes R, G, B, A in a word as stored) of a gradient at 0-255.
uint32_t VectorGradient_ColourAt(const VectorFillStyle& fill, int32_t position);
// Run-length masks into the sprite's generated masks (precise sprites only).
void VectorSprite_DecodeMasks(CSprite* sprite, const uint8_t* const* data, const uint32_t* lengths, int32_t count);
// Pixels of a stored bitmap (formats 0-9); empty on failure.
std::vector<uint8_t> VectorSprite_DecodeBitmap(int32_t format, int32_t width, int32_t height, const uint8_t* part1,
                                               size_t length1, const uint8_t* part2, size_t length2,
                                               const uint8_t* part3, size_t length3, const uint8_t* tables,
                                               size_t tablesLength);
// Draws a frame (wrapped into the frame count) with the origin at (x, y):
// scales, angle (degrees), colour and alpha as CSprite::Draw takes them.
void VectorSprite_DrawFrame(CSprite* sprite, int32_t frame, float xorigin, float yorigin, float x, float y,
                            float xscale, float yscale, float angle, uint32_t colour, float alpha);
