/*
 * Gives each layer test a current room with a layer "Tiles" and the registered builtins, adds tile
 * sets on request, and resets the shared assets, mask, forced depth and function table afterwards.
 */
#include "engine/assets/assets_state.h"
#include "tests/room/tilemap_fixture.h"

#include "engine/assets/background.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"

void LayerBuiltinTest::SetUp() {
    LayerTest::SetUp();
    Layer_RegisterBuiltins();
    room = MakeRoom();
    SetCurrent(room);
    layer = Layer_Create(room, 0, "Tiles");
}

void LayerBuiltinTest::TearDown() {
    Assets_ResetState();
    Layer_SetGlobalTileMask(0x7FFFFFFF);
    Layer_SetForcedDrawDepth(false, 0);
    Function_FreeTable();
    LayerTest::TearDown();
}

void LayerBuiltinTest::AddTileSet(int32_t index, int64_t texture) {
    std::vector<int32_t>& animation = tileAnimations[index];
    animation.clear();
    // Two entries per tile, one for each frame: tile 2 shows 2, then 6. Tile 3 has 0 as its first
    // entry.
    for (int32_t i = 0; i < 8; ++i) {
        animation.push_back(i == 3 ? 0 : i);
        animation.push_back(8 - i);
    }
    while (Background_Count() < index) Background_Add(nullptr, nullptr);
    CBackground* b = index < Background_Count() ? Background_Data(index) : nullptr;
    if (b == nullptr) {
        b = new CBackground();
        // Adding only appends, so an empty slot below the count cannot be filled.
        if (index < Background_Count()) {
            ADD_FAILURE() << "tile set " << index << " replaces an empty slot";
            delete b;
            return;
        }
        Background_Add(b, "ts_test");
    }
    b->width = b->height = 64;
    b->tileWidth = b->tileHeight = 16;
    b->tileColumns = 4;
    b->tileCount = 8;
    b->framesPerTile = 2;
    b->frameTime = 100000;
    // Points into the fixture's vector, which must outlive its use by the background.
    b->tileIds = animation.data();
    b->texture = static_cast<int32_t>(texture);
}
