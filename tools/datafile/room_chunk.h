// Writers of the ROOM chunk: rooms with their legacy backgrounds and views,
// placed instances, legacy tiles, layers (with their effect properties and
// type data) and sequence list.
//
// Room entry (96 bytes): name, caption, width, height, speed, persistent,
// colour, show colour, creation code index, flags (bit 0 views enabled,
// bit 1 clear view background, bit 2 keep the display buffer; format level
// in the upper 16 bits), offsets of the background, view, placed-instance
// and tile pointer lists, physics flag, four unread words, gravity x and y,
// pixels to metres, then the layer list offset and the sequence list offset.
// A pointer list is a uint32 count and that many record offsets; a layer
// list is an int32 count and the offsets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/datafile.h"

namespace datafile {

struct RoomBackgroundRecord {  // 40 bytes
    bool visible = false;
    bool foreground = false;
    int32_t image = -1;
    int32_t x = 0, y = 0;
    bool tileH = true, tileV = true;
    int32_t hSpeed = 0, vSpeed = 0;
    bool stretch = false;
};

struct RoomViewRecord {  // 56 bytes
    bool visible = false;
    int32_t viewX = 0, viewY = 0, viewW = 640, viewH = 480;
    int32_t portX = 0, portY = 0, portW = 640, portH = 480;
    int32_t hBorder = 32, vBorder = 32;
    int32_t hSpeed = -1, vSpeed = -1;
    int32_t followObject = -1;
};

struct RoomInstanceRecord {  // 48 bytes
    int32_t x = 0, y = 0;
    int32_t objectIndex = 0;
    int32_t id = 0;
    int32_t creationCode = -1;  // code index
    float xScale = 1.0f, yScale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFFu;  // low 24 bits blend, high 8 bits alpha
    float angle = 0.0f;
    int32_t preCreateCode = -1;  // code index
};

struct RoomTileRecordW {  // 48 bytes; also the legacy tile of an asset layer
    int32_t x = 0, y = 0;
    int32_t background = 0;
    int32_t sourceX = 0, sourceY = 0, width = 16, height = 16;
    int32_t depth = 0;
    int32_t id = 0;
    float xScale = 1.0f, yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};

struct LayerEffectProperty {  // 12 bytes
    int32_t kind = 0;  // 0 number, 1 colour, 2 texture
    Text name;
    Text value;
};

struct LayerBackgroundData {  // 40 bytes
    bool visible = true;
    bool foreground = false;
    int32_t sprite = -1;
    bool tileH = false, tileV = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFFu;
    float imageIndex = 0.0f;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
};

// A sprite element; a sequence element has the same layout (sequence index
// in `sprite`, speed scale in `imageSpeed`, head position in `imageIndex`).
struct LayerSpriteRecord {  // 44 bytes
    Text name;
    int32_t sprite = 0;
    int32_t x = 0, y = 0;
    float xScale = 1.0f, yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float imageSpeed = 1.0f;
    int32_t speedType = 0;
    float imageIndex = 0.0f;
    float angle = 0.0f;
};

struct LayerParticleSystemRecord {  // 32 bytes
    Text name;
    int32_t system = 0;
    int32_t x = 0, y = 0;
    float xScale = 1.0f, yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    float angle = 0.0f;
};

struct LayerTilemapData {
    int32_t tileset = -1;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> tiles;  // width * height words, row after row
};

enum LayerType : int32_t {
    kLayerBackground = 1,
    kLayerInstances = 2,
    kLayerAssets = 3,
    kLayerTilemap = 4,
    kLayerEmpty = 5,
    kLayerEffect = 6,
};

struct RoomLayerRecord {
    Text name;
    int32_t id = 0;
    int32_t type = kLayerInstances;
    int32_t depth = 0;
    float xOffset = 0, yOffset = 0, hSpeed = 0, vSpeed = 0;
    bool visible = true;
    bool effectEnabled = false;
    Text effectType;  // set: the layer has an effect description
    std::vector<LayerEffectProperty> effectProperties;
    // Type data (only the one of `type` is written).
    LayerBackgroundData background;
    std::vector<int32_t> instanceIds;
    std::vector<RoomTileRecordW> assetTiles;
    std::vector<LayerSpriteRecord> sprites;
    std::vector<LayerSpriteRecord> sequences;
    std::vector<LayerParticleSystemRecord> particleSystems;
    LayerTilemapData tilemap;
};

struct RoomRecord {
    Text name;
    Text caption;
    int32_t width = 640, height = 480, speed = 30;
    bool persistent = false;
    uint32_t colour = 0;
    bool showColour = true;
    int32_t creationCode = -1;  // code index
    bool viewsEnabled = false;
    bool clearViewBackground = false;
    bool keepDisplayBuffer = false;  // flag bit 2: do not clear the display buffer
    int16_t formatLevel = 2;         // upper half of the flags word
    std::vector<RoomBackgroundRecord> backgrounds;
    std::vector<RoomViewRecord> views;
    std::vector<RoomInstanceRecord> instances;
    std::vector<RoomTileRecordW> tiles;
    bool physicsWorld = false;
    float gravityX = 0.0f, gravityY = 10.0f;
    float pixelsToMetres = 0.1f;
    std::vector<RoomLayerRecord> layers;
    // Sequence list: written as a count followed by the given record offsets
    // (a test that needs sequences writes those records itself).
    std::vector<Label> sequences;
};

// ROOM: nullopt rooms are written as entry offset 0 (an empty room index).
void WriteRooms(DataFileWriter& writer, const std::vector<std::optional<RoomRecord>>& rooms);

}  // namespace datafile
