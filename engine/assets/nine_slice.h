// Nine-slice settings of a sprite: four border widths that cut a frame into
// a 3 x 3 grid, the tile mode of each edge and of the centre, and the vertex
// list built from them for one drawn size (cached in the object). The object
// is a script-visible struct of class "NineSlice" whose prototype holds the
// left, top, right, bottom, enabled and tilemode properties.
//
// Conventions
// - Main thread only. Objects belong to the collector; a sprite keeps its
//   own object alive through its collector proxy (CSprite::SetNineSlice).
// - Changing a border or a tile mode marks the geometry dirty; `enabled`
//   does not.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/value/object_base.h"

class CSprite;

enum NineSliceTileMode : int32_t {
    NINESLICE_STRETCH = 0,
    NINESLICE_REPEAT = 1,
    NINESLICE_MIRROR = 2,
    NINESLICE_ONCE = 3,
    NINESLICE_HIDE = 4,
};
constexpr int32_t NINESLICE_TILE_MODES = 5;  // left, top, right, bottom edges, centre

// The cached vertex list of one drawn size and frame: triangles of six
// vertices per quad, positions relative to the frame's top-left corner
// (signs of the size applied), texture coordinates of the frame's texture.
struct NineSliceGeometry {
    bool dirty = true;
    float destWidth = 0, destHeight = 0;
    int32_t spriteIndex = -1;
    int32_t frame = -1;
    float originX = 0, originY = 0;
    int32_t texture = -1;  // the texture id the list was built for
    std::vector<float> positions;  // x, y pairs
    std::vector<float> uvs;        // u, v pairs
    int32_t VertexCount() const { return int32_t(positions.size() / 2); }
    void AddVertex(float x, float y, float u, float v);
};

class CNineSliceData : public ZMObjectBase {
public:
    CNineSliceData();
    ~CNineSliceData() override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool enabled = false;
    int32_t tileMode[NINESLICE_TILE_MODES] = {0, 0, 0, 0, 0};
    NineSliceGeometry geometry;

    // Rebuilds `geometry` for `frame` of `sprite` drawn destWidth x
    // destHeight (a negative size mirrors that axis).
    void BuildGeometry(float destWidth, float destHeight, int32_t frame, const CSprite& sprite);
    // True when the cache answers for this size, frame and sprite.
    bool GeometryValid(float destWidth, float destHeight, int32_t frame, int32_t spriteIndex) const;
};

// A new object with default settings (or a copy of `from`'s settings).
CNineSliceData* NineSlice_Create(const CNineSliceData* from = nullptr);
// A sprite's nine-slice from its data-file record: left, top, right, bottom,
// enabled, five tile modes.
void NineSlice_LoadSettings(CSprite* sprite, const int32_t values[10]);
// Borders (left, top, right, bottom) of an enabled nine-slice; false when
// null or disabled.
bool NineSlice_Borders(const CNineSliceData* data, int32_t borders[4]);
// The object of an object value, or null.
CNineSliceData* NineSlice_FromValue(const RValue* value);

// Property routines (index arrives as argument 0 of a getter, argument 1 of
// a setter; ARRAY_INDEX_NONE for none).
BUILTIN(NineSlice_GetLeft);
BUILTIN(NineSlice_GetTop);
BUILTIN(NineSlice_GetRight);
BUILTIN(NineSlice_GetBottom);
BUILTIN(NineSlice_GetEnabled);
BUILTIN(NineSlice_GetTileMode);
BUILTIN(NineSlice_SetLeft);
BUILTIN(NineSlice_SetTop);
BUILTIN(NineSlice_SetRight);
BUILTIN(NineSlice_SetBottom);
BUILTIN(NineSlice_SetEnabled);
BUILTIN(NineSlice_SetTileMode);
