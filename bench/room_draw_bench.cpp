// Drawing one frame of a room on the recording device: a background layer, a
// 256 x 256 tilemap, 2,000 instances drawn by their sprite (one quad each), an
// empty asset layer, and two views.
// The time per iteration is the engine's CPU time for DrawRoom.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "bench/world_teardown.h"
#include "engine/assets/assets_state.h"
#include "engine/code/code.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/host_provider.h"
#include "engine/assets/background.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/graphics/device.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/frame_step.h"
#include "engine/host/host_provider_install.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/room/tilemap.h"
#include "engine/room/view_mapping.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

// Times DrawRoom on a small game that is built in memory. One function writes the data file's
// bytes, the regular chunk loaders read them, and the sprite and tile set are then added by hand
// under index 0, which the written records already use. The order matters: the device comes before
// the texture, the texture before the sprite and tile set, and those before the room starts. Each
// timed iteration draws the room and ends the vertex builder's frame; no step runs in between, so
// the scene stays put.
constexpr int32_t kInstances = 2000;
constexpr int32_t kTiles = 256;
int32_t g_texture = -1;  // a 256 x 256 texture made once the device exists

void NoHandler(ZMObjectBase*, ZMObjectBase*) {}

// The only entry is a Step handler. With no Draw handler, the instances get the default drawing of
// their sprite.
CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_bench_Step_0", CodeKind::ObjectEvent, nullptr, NoHandler, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
StackTraceFrame* g_traceHead = nullptr;
const CodeLinkTable g_linkSource = {nullptr, 0, 0, 0, 1, g_noSlots, g_noSlots, g_codeTable, &g_traceHead};
CodeLinkTable g_record{};


// Tile set 0: 16 x 16 tiles of 16 columns on the 256 x 256 bench texture.
void AddBenchTileSet() {
    // Static because the tile set keeps this pointer after the call. The table maps each tile to
    // itself, with one frame per tile.
    static int32_t animation[256];
    for (int32_t i = 0; i < 256; ++i) animation[i] = i;
    auto* b = new CBackground();
    b->width = b->height = 256;
    b->tileWidth = b->tileHeight = 16;
    b->tileColumns = 16;
    // 256 / 16 gives 16 columns and 16 rows, so 16 x 16 = 256 tiles; this count must match the
    // length of `animation`.
    b->tileCount = 256;
    b->framesPerTile = 1;
    b->tileIds = animation;
    b->texture = g_texture;
    Background_Add(b, "ts_bench");  // index 0: the game has no backgrounds
}

// The instances' sprite: 16 x 16, one frame at the top-left of the bench
// texture (one quad each).
void AddBenchSprite() {
    static TPageEntry entry{};
    // Static like the tile table, since the sprite holds its address. Equal page, crop and
    // original sizes mean the frame is neither scaled nor trimmed.
    entry.w = entry.h = entry.cropWidth = entry.cropHeight = entry.originalWidth = entry.originalHeight = 16;
    entry.texture = static_cast<int16_t>(g_texture);
    auto* sprite = new CSprite();
    sprite->width = sprite->height = 16;
    sprite->frameCount = 1;
    // A table of one pointer; frameCount and frameEntryCount must both agree with its length.
    sprite->frameEntries = new TPageEntry*[1]{&entry};
    sprite->frameEntryCount = 1;
    Sprite_Add(sprite, "spr_bench");  // index 0: the game has no sprites
}

std::vector<uint8_t> WriteGame() {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo general;
    general.majorVersion = 2;
    datafile::RoomRecord room;
    room.name = "rm_bench";
    // 256 tiles of 16 pixels make a room 4,096 pixels square, which the tilemap covers exactly.
    room.width = kTiles * 16;
    room.height = kTiles * 16;
    room.viewsEnabled = true;
    for (int v = 0; v < 2; ++v) {
        datafile::RoomViewRecord view;
        view.visible = true;
        // View 0 shows x from 100 to 740 and view 1 from 1100 to 1740. Their ports lie side by
        // side at 0 and 640 and together fill the 1280 x 480 window.
        view.viewX = 100 + v * 1000;
        view.viewY = 100;
        view.viewW = 640;
        view.viewH = 480;
        view.portX = v * 640;
        view.portW = 640;
        view.portH = 480;
        room.views.push_back(view);
    }
    datafile::RoomLayerRecord instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = 0;
    int32_t nextId = 100001;
    for (int32_t i = 0; i < kInstances; ++i) {
        datafile::RoomInstanceRecord placed;
        placed.objectIndex = 0;
        placed.id = nextId++;
        // A grid of 100 columns and 20 rows: i = 1234 lands at x = 100 + 34 * 20 = 780, y = 100 +
        // 12 * 20 = 340. View 0 covers the origins of columns 0 to 31, view 1 those of columns 50
        // to 81.
        placed.x = 100 + (i % 100) * 20;  // spread over both views and beyond
        placed.y = 100 + (i / 100) * 20;
        room.instances.push_back(placed);
        // The layer refers to its instances by id, so each id must stand both in the room's list
        // and here.
        instances.instanceIds.push_back(placed.id);
    }
    datafile::RoomLayerRecord assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.depth = 50;
    assets.type = datafile::kLayerAssets;
    datafile::RoomLayerRecord tiles;
    tiles.name = "Tiles";
    tiles.id = 3;
    tiles.depth = 100;
    tiles.type = datafile::kLayerTilemap;
    tiles.tilemap.tileset = 0;
    tiles.tilemap.width = kTiles;
    tiles.tilemap.height = kTiles;
    tiles.tilemap.tiles.resize(static_cast<size_t>(kTiles) * kTiles);
    // Values run from 1 to 255 and never reach 0, the empty tile, so every cell has something to
    // draw. A cycle of 255 on rows of 256 shifts the pattern by one per row: cell 0 holds 1, cell
    // 256 holds 2.
    for (size_t i = 0; i < tiles.tilemap.tiles.size(); ++i) tiles.tilemap.tiles[i] = 1 + uint32_t(i % 255);
    datafile::RoomLayerRecord background;
    background.name = "Background";
    background.id = 4;
    background.depth = 200;
    background.type = datafile::kLayerBackground;
    background.background.visible = true;
    background.background.sprite = -1;  // a colour fill
    room.layers = {instances, assets, tiles, background};
    general.roomOrder.push_back(0);
    // nextId is one past the last id used: 2,000 instances from 100001 end at 102000.
    general.highestInstanceId = uint32_t(nextId - 1);
    writer.WriteGeneral(general);
    datafile::ObjectRecord object;
    object.name = "o_bench";
    object.sprite = 0;
    std::vector<std::optional<datafile::ObjectRecord>> objects = {object};
    datafile::WriteObjects(writer, objects);
    std::vector<std::optional<datafile::RoomRecord>> rooms = {room};
    datafile::WriteRooms(writer, rooms);
    return writer.Finish();
}

void BM_RoomDrawTwoViews(benchmark::State& state) {
    // Declared first and so destroyed last: the recorder outlives the host provider scope and the
    // whole teardown below.
    GpuRecordingScope gpu;
    // The room draw flushes the deferred changes between its passes as in the program.
    ProviderScope<IHostProvider> host{Host_SetProvider, &Host_EngineProvider()};
    gpu.Recorder().SetCallRingSize(64);
    gpu.Recorder().SetDrawRingSize(16);
    GR_Display().maxWidth = 1280;
    GR_Display().maxHeight = 480;
    if (!GR_Gpu_Init(nullptr, 1280, 480, 0)) {
        state.SkipWithError("no recording device");
        return;
    }
    // Must follow the device's start and come before the sprite and tile set, which copy this
    // index.
    g_texture = GR_Texture_CreateEmpty(256, 256, false, 6);

    Code_SetLinkSource(&g_linkSource);
    Code_InitLinkTable(&g_record);
    GeneralSettings_RegisterLoaders();
    Object_ResetState();
    Room_ResetState();
    Layer_InitPools();
    Instance_Install();
    Object_Install();
    Room_Install();
    RoomDraw_Install();
    View_MappingState().appSurfaceEnabled = false;  // the window is the target
    // Keeps collections out of the timed iterations.
    GC_SetEnabled(false);
    // `bytes` lives to the end of the function, so the image pointer stays valid through loading,
    // drawing and teardown.
    const std::vector<uint8_t> bytes = WriteGame();
    DataFile_UseImage(bytes.data(), bytes.size());
    // The chunks are processed only if the pre-scan succeeded.
    const bool loaded = LoadGame_PreScan(DataFile_Image(), DataFile_ImageSize()) &&
                        LoadGameData_ProcessChunks(DataFile_Image(), DataFile_ImageSize());
    if (loaded) {
        // The room's tilemap and the object already name index 0, so both assets must be in place
        // before Run_StartGame.
        AddBenchTileSet();
        AddBenchSprite();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Run_StartGame();
    }
    if (!loaded || !Room_Current()) {
        state.SkipWithError(DataFile_Error());
    } else {
        uint64_t drawsBefore = VertexBuilder_DrawCount();
        int64_t frames = 0;
        for (auto _ : state) {
            DrawRoom();
            // Ends the frame, so the vertex buffers filled by this draw can be filled again in
            // later iterations.
            VertexBuilder_EndFrame();
            ++frames;
        }
        // The counter runs on across frames, so the difference is divided by the frames drawn; the
        // 1 avoids a division by zero when none was.
        state.counters["draw_calls_per_frame"] =
            double(VertexBuilder_DrawCount() - drawsBefore) / double(frames > 0 ? frames : 1);
    }

    Camera_ResetAll();  // its script instance goes while the objects exist
    // The teardown also runs after a failed load. Rooms go first, then the world, then the assets
    // and room state; the collector stops last because GC_CollectAll is still needed just before.
    Room_FreeAll();
    GC_CollectAll();
    Bench_FreeWorld();
    Assets_ResetState();
    Room_ResetState();
    View_MappingState() = ViewMappingState();
    GC_CollectAll();
    Bench_StopCollector();
}
BENCHMARK(BM_RoomDrawTwoViews)->Unit(benchmark::kMicrosecond);

}  // namespace
