#include "tests/room/tilemap_fixture.h"

#include "engine/room/layer.h"
#include "engine/room/layer_builtins.h"
#include "engine/room/sequence_element.h"
#include "engine/room/sprite_element.h"

namespace {

bool FakeTileSet(int32_t index, TileSetInfo* out) {
    auto it = LayerBuiltinTest::s_tileSets->find(index);
    if (it == LayerBuiltinTest::s_tileSets->end()) return false;
    *out = it->second.info;
    out->animation = it->second.animation.data();
    return true;
}

}  // namespace

void LayerBuiltinTest::SetUp() {
    LayerTest::SetUp();
    Layer_RegisterBuiltins();
    room = MakeRoom();
    SetCurrent(room);
    layer = Layer_Create(room, 0, "Tiles");
    s_tileSets = &tileSets;
    Tilemap_Services().tileSet = FakeTileSet;
}

void LayerBuiltinTest::TearDown() {
    TilemapServices_Reset();
    SpriteElementDrawServices_Reset();
    SequenceElementServices_Reset();
    Layer_SetGlobalTileMask(0x7FFFFFFF);
    Layer_SetForcedDrawDepth(false, 0);
    s_tileSets = nullptr;
    Function_FreeTable();
    LayerTest::TearDown();
}

void LayerBuiltinTest::AddTileSet(int32_t index, int64_t texture) {
    TileSet ts;
    ts.info.name = "ts_test";
    ts.info.imageWidth = 64;
    ts.info.imageHeight = 64;
    ts.info.tileWidth = 16;
    ts.info.tileHeight = 16;
    ts.info.columns = 4;
    ts.info.tileCount = 8;
    ts.info.framesPerTile = 2;
    ts.info.frameTimeUs = 100000;
    ts.info.texture = texture;
    for (int32_t i = 0; i < 8; ++i) {
        ts.animation.push_back(i == 3 ? 0 : i);
        ts.animation.push_back(8 - i);
    }
    tileSets[index] = std::move(ts);
}
