// Room drawing on the recording device: the frame's drawing order, the
// viewports, matrices and render targets each draw-family event sees, and
// the layer walk's safety against Draw events that change the layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/assets_state.h"
#include "engine/assets/background.h"
#include "engine/assets/sprite.h"
#include "engine/datafile/data_file.h"
#include "engine/graphics/matrix_math.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/object/instance.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/draw/layer_draw.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/tilemap.h"
#include "engine/room/view_mapping.h"
#include "platform/gpu/recording/recording_gpu.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/room_draw_fixture.h"
#include "tests/support/sprite_fixture.h"

namespace {

// Subtypes of event type 8. The fixture's log prints the raw numbers, so "ev8.76 100002" in a test
// below means kPre ran for instance 100002.
constexpr int32_t kDraw = 0, kGui = 64, kBegin = 72, kEnd = 73, kGuiBegin = 74, kGuiEnd = 75, kPre = 76, kPost = 77;

// What one event saw of the device.
struct Seen {
    // The label given to Watch, a space and the instance id, such as "draw 100001". The id reads
    // -1 when the event runs without an instance.
    std::string event;
    ViewportRect viewport;
    // How many render targets are pushed: 0 draws into the window, 1 into the application surface,
    // 2 into a view's own surface on top of that.
    int32_t targetDepth;
    float roomOriginX, roomOriginY;  // room (0, 0) in clip space through view x projection
    // Copy of the cull region in force during the event. It has to be taken inside the handler,
    // since the region differs from view to view.
    VisibleRegion region;
};

// Handlers installed by Watch sample the device while an event runs, and the tests compare the
// samples in m_seen after DrawRoom returns. State such as the viewport or the target depth has
// changed again by then, so it can't be read afterwards.
class RoomDrawSequenceTest : public RoomDrawTest {
protected:
    void SetUp() override {
        ResetTextureAreas();
        RoomDrawTest::SetUp();
        // The window size is part of the expectations: 640 x 480 is the viewport the tests demand
        // for Pre-Draw and for the application surface's copy.
        ASSERT_TRUE(InitTexturedDevice(640, 480));
    }
    // Runs in the opposite order to SetUp: the base fixture is taken down first, then the texture
    // areas are reset for the next test.
    void TearDown() override {
        RoomDrawTest::TearDown();
        ResetTextureAreas();
    }

    // Logs the device state an event of object `object` sees.
    void Watch(int32_t object, int32_t number, const char* name) {
        // The handler captures this and appends to m_seen, so it must not run after the fixture is
        // gone. Install it after StartGame, as the tests do, to keep events of the room start out
        // of the samples.
        OnEvent(object, 8, number, [this, name](CInstance* self) {
            float vp[16];
            // View comes first and projection second because points are row vectors here. Room (0,
            // 0) is then the matrix's fourth row, elements 12 to 15, and dividing by element 15
            // gives its clip position.
            Matrix_Multiply(vp, GR_Matrix_Ref(MATRIX_VIEW), GR_Matrix_Ref(MATRIX_PROJECTION));
            const float w = vp[15];
            m_seen.push_back(Seen{std::string(name) + " " + std::to_string(self ? self->m_id : -1),
                                  GR_View_Viewport(), Surface_StackDepth(), vp[12] / w, vp[13] / w,
                                  RoomDraw_State().visibleRegion});
        });
    }
    std::vector<std::string> SeenEvents() const {
        std::vector<std::string> names;
        for (const Seen& s : m_seen) names.push_back(s.event);
        return names;
    }

    // A layer with one sprite element, using sprite index 0. It raises no events of its own, so in
    // the event lists it must leave no trace between the instance layers.
    static datafile::RoomLayerRecord AssetLayer(const char* name, int32_t id, int32_t depth) {
        datafile::RoomLayerRecord layer;
        layer.name = name;
        layer.id = id;
        layer.depth = depth;
        layer.type = datafile::kLayerAssets;
        datafile::LayerSpriteRecord sprite;
        sprite.sprite = 0;
        layer.sprites.push_back(sprite);
        return layer;
    }
    static datafile::RoomLayerRecord TileLayer(const char* name, int32_t id, int32_t depth) {
        datafile::RoomLayerRecord layer;
        layer.name = name;
        layer.id = id;
        layer.depth = depth;
        layer.type = datafile::kLayerTilemap;
        layer.tilemap.tileset = 0;
        layer.tilemap.width = 4;
        layer.tilemap.height = 4;
        // All 16 cells hold tile 1. The vertex counts rely on this: every visible cell gives one
        // quad of 6 vertices.
        layer.tilemap.tiles.assign(16, 1);
        return layer;
    }
    static datafile::RoomLayerRecord BackgroundLayer(const char* name, int32_t id, int32_t depth) {
        datafile::RoomLayerRecord layer;
        layer.name = name;
        layer.id = id;
        layer.depth = depth;
        layer.type = datafile::kLayerBackground;
        layer.background.visible = true;
        // Without a sprite the layer draws as a plain colour fill, which reaches the recorder as
        // one 4-vertex strip.
        layer.background.sprite = -1;
        return layer;
    }

    // As a member it exists before SetUp creates the device and is destroyed after TearDown, so it
    // spans the device's whole life.
    GpuRecordingScope m_gpu;
    // Grows with each watched event and across frames. Clear it right before DrawRoom, or indices
    // such as m_seen[9] point at the wrong event.
    std::vector<Seen> m_seen;
};

// A visible 320 x 240 view of the room at (vx, vy), shown in a port of the same size at (px, 0).
// Equal sizes mean one room unit per port pixel, which keeps the expected clip positions simple.
datafile::RoomViewRecord View(int32_t vx, int32_t vy, int32_t px) {
    datafile::RoomViewRecord v;
    v.visible = true;
    v.viewX = vx, v.viewY = vy, v.viewW = 320, v.viewH = 240;
    v.portX = px, v.portY = 0, v.portW = 320, v.portH = 240;
    return v;
}

// The frame must give 13 samples: Pre-Draw at index 0, four events for view 0 at 1 to 4, four for
// view 1 at 5 to 8, Post-Draw at 9 and the three GUI events at 10 to 12. The list is asserted
// first, because the checks after it pick samples by index.
TEST_F(RoomDrawSequenceTest, TwoViewsDrawLayersBackToFrontBetweenPreAndPostDrawThenTheGuiEvents) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject(
        "o_a", {{8, kDraw}, {8, kPre}, {8, kPost}, {8, kBegin}, {8, kEnd}, {8, kGuiBegin}, {8, kGui}, {8, kGuiEnd}}));
    game.objects.push_back(LoggingObject("o_b", {{8, kDraw}}));
    datafile::RoomRecord room;
    room.name = "rm_draw";
    room.viewsEnabled = true;
    // The second view differs in both room axes but its port only in x, so a mix-up of view and
    // port position shows. Together the ports cover 640 x 240.
    room.views = {View(0, 0, 0), View(320, 240, 320)};
    room.instances = {Placed(0, 100001, 10, 10), Placed(1, 100002, 20, 20)};
    // Depth decides the order, greatest first: Back (100) draws 100001 before Front (-100) draws
    // 100002. The asset, tile and background layers lie around them so the walk has to pass over
    // other element types.
    room.layers = {InstanceLayer("Front", 1, -100, {100002}), AssetLayer("Assets", 2, 50),
                   InstanceLayer("Back", 3, 100, {100001}), TileLayer("Tiles", 4, 200),
                   BackgroundLayer("Background", 5, 300)};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    ASSERT_NE(Room_Current(), nullptr);
    for (auto [n, name] : std::vector<std::pair<int32_t, const char*>>{{kDraw, "draw"}, {kPre, "pre"},
                                                                       {kPost, "post"}, {kBegin, "begin"},
                                                                       {kEnd, "end"}, {kGuiBegin, "guibegin"},
                                                                       {kGui, "gui"}, {kGuiEnd, "guiend"}})
        Watch(0, n, name);
    Watch(1, kDraw, "draw");
    m_seen.clear();

    DrawRoom();

    // Draw Begin and Draw End enclose the layer walk within each view. Instance 100002 shows up
    // for Draw alone, as its object has no other handler.
    const std::vector<std::string> perView = {"begin 100001", "draw 100001", "draw 100002", "end 100001"};
    std::vector<std::string> expected = {"pre 100001"};
    expected.insert(expected.end(), perView.begin(), perView.end());
    expected.insert(expected.end(), perView.begin(), perView.end());
    for (const char* e : {"post 100001", "guibegin 100001", "gui 100001", "guiend 100001"}) expected.push_back(e);
    ASSERT_EQ(SeenEvents(), expected);

    // Pre-Draw, Post-Draw and the GUI events draw into the window; the views
    // into the application surface.
    const Seen& pre = m_seen[0];
    EXPECT_EQ(pre.targetDepth, 0);
    EXPECT_EQ((std::vector<int32_t>{pre.viewport.x, pre.viewport.y, pre.viewport.width, pre.viewport.height}),
              (std::vector<int32_t>{0, 0, 640, 480}));
    // The room start fits the application surface to the ports' extent
    // (640 x 240), so ports map one to one.
    const int32_t viewportX[2] = {0, 320};
    // View 1 starts at room x 320 and is 320 wide, so room x 0 lands at (0 - 320) / 320 * 2 - 1 =
    // -3. View 0 starts at 0 and gives -1.
    const float originX[2] = {-1.0f, -3.0f};  // room (0, 0) relative to each view
    // For view 1, which starts at y 240 and is 240 high: 1 - (0 - 240) / 240 * 2 = 3.
    const float originY[2] = {1.0f, 3.0f};    // y grows downwards: the view's top edge at +1
    for (int v = 0; v < 2; ++v) {
        for (int e = 0; e < 4; ++e) {
            // Skips the Pre-Draw sample and takes four per view: the last one of view 1 is 1 + 1 *
            // 4 + 3 = 8.
            const Seen& s = m_seen[1 + v * 4 + e];
            SCOPED_TRACE(s.event + " in view " + std::to_string(v));
            EXPECT_EQ(s.targetDepth, 1);
            EXPECT_EQ((std::vector<int32_t>{s.viewport.x, s.viewport.y, s.viewport.width, s.viewport.height}),
                      (std::vector<int32_t>{viewportX[v], 0, 320, 240}));
            EXPECT_NEAR(s.roomOriginX, originX[v], 1e-4);
            EXPECT_NEAR(s.roomOriginY, originY[v], 1e-4);
            // The view rectangle with the cull margin of just under a pixel.
            EXPECT_NEAR(s.region.left, v == 0 ? -0.999f : 319.001f, 1e-3);
            // View 1 ends at y 240 + 240 = 480, and the margin of 0.999 pushes that to 480.999. On
            // the left the margin is subtracted: 320 - 0.999 = 319.001.
            EXPECT_NEAR(s.region.bottom, v == 0 ? 240.999f : 480.999f, 1e-3);
        }
    }
    // Post-Draw follows Pre-Draw and two views of four events: 1 + 2 * 4 = 9.
    const Seen& post = m_seen[9];
    EXPECT_EQ(post.targetDepth, 0);
    EXPECT_EQ(post.viewport.width, 640);
    // The GUI event itself, after Post-Draw at 9 and GUI Begin at 10.
    const Seen& gui = m_seen[11];
    EXPECT_EQ(gui.targetDepth, 0);
    // GUI (0, 0) is the window's top-left corner: clip (-1, +1).
    EXPECT_NEAR(gui.roomOriginX, -1.0f, 1e-4);
    // The origin is back at the window's corner although the last view drawn had it at (-3, 3), so
    // the GUI pass must set matrices of its own.
    EXPECT_NEAR(gui.roomOriginY, 1.0f, 1e-4);
    // One GUI unit per application-surface pixel: 640 x 240 over the window.
    EXPECT_FLOAT_EQ(gui.region.right, 640.0f);
    EXPECT_FLOAT_EQ(gui.region.bottom, 240.0f);
    // Each target pushed during the frame has been popped again.
    EXPECT_EQ(Surface_StackDepth(), 0);
    // The frame ended with view 1, so the index has to be put back to 0 afterwards.
    EXPECT_EQ(RoomDraw_State().currentView, 0);
}

// Tile set 0: 16 x 16 tiles in a 32 x 32 image of 2 columns on `texture`.
void AddTileSet(int32_t texture) {
    // Static because the tile set keeps a pointer to the array in tileIds and goes on using it
    // after this function returns.
    static const int32_t animation[4] = {0, 1, 2, 3};
    auto* b = new CBackground();
    b->width = b->height = 32;
    b->tileWidth = b->tileHeight = 16;
    b->tileColumns = 2;
    b->tileCount = 4;
    b->framesPerTile = 1;
    b->tileIds = animation;
    b->texture = texture;
    // TileLayer refers to tile set 0, so this must be the first background added after the game is
    // loaded. A failed ASSERT leaves just this function; the calling test carries on.
    ASSERT_EQ(Background_Add(b, "ts_room"), 0);
}

// Counts the recorded draws instead of events, because tile and background layers raise none.
// Order, viewport and vertex count together show that each element is drawn once per view and that
// the tilemap is culled per view.
TEST_F(RoomDrawSequenceTest, ElementsAreDrawnOncePerViewInItsViewportBackToFront) {
    std::vector<uint8_t> pixels(32 * 32 * 4, 0xFF);
    const int32_t texture = GR_Texture_Create(32, 32, pixels.data(), pixels.size(), 6);
    ASSERT_GE(texture, 0);
    Game game = NewGame();
    datafile::RoomRecord room;
    room.name = "rm_elements";
    room.viewsEnabled = true;
    // Two views side by side over the 4 x 4 tilemap at the room's origin;
    // the second sees only its right half.
    room.views = {View(0, 0, 0), View(32, 0, 320)};
    room.layers = {TileLayer("Tiles", 1, 200), BackgroundLayer("Background", 2, 300)};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    AddTileSet(texture);
    StartGame();
    // Pushes out vertices still batched from the start of the game. If they stayed pending they
    // would be recorded during DrawRoom and upset the count.
    VertexBuilder_Flush();
    m_gpu.Recorder().ResetCounts();
    m_gpu.Recorder().ClearLog();
    DrawRoom();
    struct Drawn {
        float viewportX;
        GpuPrimitiveTopology topology;
        uint32_t vertices;
    };
    std::vector<Drawn> drawn;
    // Ports are 240 high, while the copy of the application surface fills the 480 high window.
    // Filtering on the height therefore keeps the draws made for the views and drops the copy.
    for (const GpuDrawRecord& d : m_gpu.Recorder().Draws())
        if (d.viewport.height == 240.0f) drawn.push_back({d.viewport.topLeftX, d.topology, d.vertexCount});
    // Per view: the room's clear of its port and the background's colour fill
    // (4-vertex strips) behind the tiles (6 vertices per visible cell).
    std::string list;
    // Builds a readable list, viewport x / topology / vertex count, that is printed if the number
    // of draws is wrong.
    for (const Drawn& d : drawn)
        list += std::to_string(d.viewportX) + "/" + std::to_string(int(d.topology)) + "/" + std::to_string(d.vertices) + " ";
    // Two views with three draws each: clear, colour fill, tiles. An assertion, since the indices
    // used below reach up to 5.
    ASSERT_EQ(drawn.size(), 6u) << list;
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(drawn[v * 3 + 0].viewportX, v * 320.0f);
        EXPECT_EQ(drawn[v * 3 + 1].topology, GpuPrimitiveTopology::TriangleStrip);
        EXPECT_EQ(drawn[v * 3 + 1].vertices, 4u);
        EXPECT_EQ(drawn[v * 3 + 2].viewportX, v * 320.0f);
        EXPECT_EQ(drawn[v * 3 + 2].topology, GpuPrimitiveTopology::TriangleList);
    }
    EXPECT_EQ(drawn[2].vertices, 16u * 6u);  // view 0 sees the whole map
    // With the cull margin the view's left edge is 31.001, so column 1, which spans 16 to 32,
    // still counts as visible. That leaves 3 columns of 4 rows, 12 cells.
    EXPECT_EQ(drawn[5].vertices, 12u * 6u);  // view 1 (x from 32) culls column 0
}

// A view with a live surface pushes it on top of the application surface and takes its size, 100
// instead of 320, as the viewport. With an id that names no surface the view falls back to its
// normal port.
TEST_F(RoomDrawSequenceTest, ViewWithASurfaceDrawsIntoItWithTheSurfaceAsItsPort) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}}));
    datafile::RoomRecord room;
    room.name = "rm_surface";
    room.viewsEnabled = true;
    room.views = {View(0, 0, 0)};
    room.instances = {Placed(0, 100001)};
    room.layers = {InstanceLayer("Instances", 1, 0, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    const int32_t surface = Surface_Create(100, 50, -1, 6);
    ASSERT_GE(surface, 0);
    Watch(0, kDraw, "draw");
    for (int32_t target : {surface, surface + 1000}) {  // an existing surface, then a missing one
        SCOPED_TRACE(target);
        // Set on the live room rather than in the room record, so the next DrawRoom picks it up
        // without a restart.
        Room_Current()->views[0].surfaceId = target;
        m_seen.clear();
        DrawRoom();
        ASSERT_EQ(m_seen.size(), 1u);
        const bool exists = target == surface;
        EXPECT_EQ(m_seen[0].targetDepth, exists ? 2 : 1);
        EXPECT_EQ(m_seen[0].viewport.width, exists ? 100 : 320);
        // The view's surface, where one was pushed, has been popped along with the application
        // surface.
        EXPECT_EQ(Surface_StackDepth(), 0);
    }
}

// The application surface reaches the window by one draw after Post-Draw,
// which the draw switch turns off: a game that draws the surface itself in its
// GUI pass (a full-screen effect) then gets no copy under its own.
TEST_F(RoomDrawSequenceTest, TheDrawSwitchDecidesWhetherTheApplicationSurfaceIsCopiedToTheWindow) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kGui}}));
    datafile::RoomRecord room;
    room.name = "rm_copy";
    room.instances = {Placed(0, 100001)};
    room.layers = {InstanceLayer("Instances", 1, 0, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Watch(0, kGui, "gui");
    // Goes back to true at the end, to show that the switch works in both directions on the same
    // running room.
    for (bool copy : {true, false, true}) {
        SCOPED_TRACE(copy ? "copied" : "not copied");
        RoomDraw_State().appSurfaceDrawAuto = copy;
        m_seen.clear();
        m_gpu.Recorder().ClearLog();
        DrawRoom();
        // The copy may still sit in the vertex batch when DrawRoom returns; flushing puts it in
        // the log before the log is read.
        VertexBuilder_Flush();
        // The surface must exist even with the copy switched off, since the game may want to draw
        // it itself.
        ASSERT_GE(RoomDraw_State().appSurface, 0);
        const std::vector<GpuDrawRecord> draws = m_gpu.Recorder().Draws();
        // Nothing else draws in this room: the copy is the frame's one draw.
        ASSERT_EQ(draws.size(), copy ? 1u : 0u);
        if (copy) {
            // The copy covers the whole window.
            EXPECT_EQ(draws[0].viewport.width, 640.0f);
            EXPECT_EQ(draws[0].viewport.height, 480.0f);
        }
        EXPECT_EQ(SeenEvents(), std::vector<std::string>{"gui 100001"}) << "the GUI pass runs either way";
    }
    RoomDraw_State().appSurfaceDrawAuto = true;
}

// application_surface_enable's switch: off, the next frame frees the surface
// and the room draws straight into the window; on again, the surface is back.
TEST_F(RoomDrawSequenceTest, TheSurfaceSwitchDecidesWhetherTheRoomDrawsThroughTheApplicationSurface) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}}));
    datafile::RoomRecord room;
    room.name = "rm_switch";
    room.instances = {Placed(0, 100001)};
    room.layers = {InstanceLayer("Instances", 1, 0, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    Watch(0, kDraw, "draw");
    // The switch is set before DrawRoom and must act within that same frame. The third round
    // checks that the surface is created again after having been freed.
    for (bool enabled : {true, false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        View_MappingState().appSurfaceEnabled = enabled;
        m_seen.clear();
        DrawRoom();
        VertexBuilder_Flush();
        // A negative id means there is no application surface, so existence has to match the
        // switch exactly.
        EXPECT_EQ(RoomDraw_State().appSurface >= 0, enabled);
        EXPECT_EQ(View_MappingState().appSurfaceInUse, enabled);
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].targetDepth, enabled ? 1 : 0) << "the Draw event's target";
    }
    View_MappingState().appSurfaceEnabled = true;
}

// The handler deletes what the walk would visit next, both on the current layer and in the list of
// layers. A walk that held on to either pointer would read removed records. 100002 and 100003 stay
// alive as instances but lose their place in the drawing order, so just 100001 and 100004 remain.
TEST_F(RoomDrawSequenceTest, DrawEventThatRemovesTheNextElementAndLayerLeavesTheWalkSafe) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}}));
    datafile::RoomRecord room;
    room.name = "rm_walk";
    room.instances = {Placed(0, 100001), Placed(0, 100002), Placed(0, 100003), Placed(0, 100004)};
    room.layers = {InstanceLayer("Front", 1, -100, {100004}), InstanceLayer("Middle", 2, 0, {100003}),
                   InstanceLayer("Back", 3, 100, {100001, 100002})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CRoom* live = Room_Current();
    ASSERT_NE(live, nullptr);
    // 100001's Draw removes the element of 100002 (next on its layer) and the
    // whole next layer.
    OnEvent(0, 8, kDraw, [live](CInstance* self) {
        if (!self || self->m_id != 100001) return;
        CLayer* back = Layer_Find(live, 3);
        ASSERT_NE(back, nullptr);
        // 100001 is the head of this layer and is the one being drawn, so the element after it
        // belongs to 100002.
        CLayerElement* next = back->elementsHead->next;
        ASSERT_NE(next, nullptr);
        CRoom_RemoveElement(live, back, next, false);
        CRoom_DestroyLayer(live, 2);
    });
    Log().clear();
    DrawRoom();
    EXPECT_EQ(LogText(), "ev8.0 100001, ev8.0 100004");
}

// One object handles Pre-Draw and two of its instances exist. With the first marked destroyed, the
// event has to go to the second instead of being dropped or run on the dead one.
TEST_F(RoomDrawSequenceTest, SingleHandlerShortcutRunsTheLiveInstanceWhenTheFirstIsDestroyed) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kPre}}));
    datafile::RoomRecord room;
    room.name = "rm_short";
    room.instances = {Placed(0, 100001), Placed(0, 100002)};
    room.layers = {InstanceLayer("Instances", 1, 0, {100001, 100002})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CInstance* first = Instance_Find(100001);
    ASSERT_NE(first, nullptr);
    // The flag is set by hand, without a destroy call, so the instance is still linked wherever it
    // was and the drawing code has to look at the flag.
    first->m_instanceFlags |= INSTANCE_FLAG_DESTROYED;
    Log().clear();
    DrawRoom();
    EXPECT_EQ(LogText(), "ev8.76 100002");
    // Takes the mark off again so that teardown meets the instance in its normal state.
    first->m_instanceFlags &= ~INSTANCE_FLAG_DESTROYED;
}

// The Draw handler pushes a target and leaves it there. The frame must report this, run no GUI
// event and bring the stack back to depth 0; otherwise the next frame would start out drawing into
// the leftover surface.
TEST_F(RoomDrawSequenceTest, UnbalancedSurfaceStackIsReportedAndSkipsTheGui) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}, {8, kGui}}));
    datafile::RoomRecord room;
    room.name = "rm_stack";
    room.instances = {Placed(0, 100001)};
    room.layers = {InstanceLayer("Instances", 1, 0, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    const int32_t surface = Surface_Create(16, 16, -1, 6);
    ASSERT_GE(surface, 0);
    OnEvent(0, 8, kDraw, [surface](CInstance*) { Surface_PushTarget(0, surface); });
    Log().clear();
    EXPECT_EQ(ReportOf([] { DrawRoom(); }),
              "Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
    // The log has no ev8.64 entry: the GUI event was skipped after the report.
    EXPECT_EQ(LogText(), "ev8.0 100001");
    EXPECT_EQ(Surface_StackDepth(), 0);
    // The next frame starts normally.
    OnEvent(0, 8, kDraw, nullptr);
    // Removing the handler does not stop the logging, so this frame should log both Draw and GUI
    // again.
    Log().clear();
    DrawRoom();
    EXPECT_EQ(LogText(), "ev8.0 100001, ev8.64 100001");
}

// Both layers have depth 0, so the depth can't decide. The layer made at run time must be drawn
// first, which puts it behind the one from the room record.
TEST_F(RoomDrawSequenceTest, LayersOfEqualDepthDrawTheLaterCreatedFirst) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}}));
    datafile::RoomRecord room;
    room.name = "rm_equal";
    room.instances = {Placed(0, 100001), Placed(0, 100002)};
    room.layers = {InstanceLayer("First", 1, 0, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CRoom* live = Room_Current();
    CLayer* later = Layer_Create(live, 0, "Later");
    ASSERT_NE(later, nullptr);
    CInstance* second = Instance_Find(100002);
    ASSERT_NE(second, nullptr);
    // 100002 is named by no layer record, so it is first taken off any layer the room start may
    // have put it on and then placed on the new one.
    Layer_RemoveInstance(live, second);
    Layer_AddInstanceToLayer(live, later, second);
    Log().clear();
    DrawRoom();
    EXPECT_EQ(LogText(), "ev8.0 100002, ev8.0 100001");
}

// What a draw-family event of one instance does to the layers while the walk
// is on it, and the instances whose events the frame then runs, in order.
struct LayerChange {
    // Also becomes part of the generated test name, so it must be unique and consist of letters
    // and digits.
    const char* name;
    int32_t actor;  // the instance whose first event of the frame makes the change
    // A plain function pointer, so the lambdas in the table can't capture anything; they look up
    // layers and instances by id in the room they are given.
    void (*change)(CRoom* room);
    // An id appears twice when its element moves to a layer the walk has still to visit.
    std::vector<int32_t> drawn;
};

// Found by googletest when it prints a parameter. Without it a failure would show the struct as
// raw bytes.
void PrintTo(const LayerChange& c, std::ostream* os) { *os << c.name; }

CInstance* Live(int32_t id) { return Instance_Find(id); }

// Searches all layers for the instance's element and returns null if it has none. The type is
// checked before the cast, because a layer's list mixes elements of different types.
CLayerElement* ElementOf(CRoom* room, int32_t instanceId) {
    for (CLayer* l = Room_LayerState(room).head; l; l = l->next)
        for (CLayerElement* e = l->elementsHead; e; e = e->next)
            if (e->type == LAYER_ELEMENT_INSTANCE &&
                static_cast<CLayerInstanceElement*>(e)->instanceId == instanceId)
                return e;
    return nullptr;
}

// The element as layer_element_move moves it: same record and id, another layer.
void MoveElement(CRoom* room, int32_t instanceId, int32_t layerId) {
    // Moves the record by relinking it, whereas MoveInstance below takes the instance off its
    // layer and adds it anew. With null as the element to follow, it lands at the head: moved to
    // Front, 100002 is drawn before 100005.
    CLayerElement* e = ElementOf(room, instanceId);
    CLayer* target = Layer_Find(room, layerId);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(target, nullptr);
    Layer_UnlinkElement(e->layer, e);
    Layer_LinkElementAfter(target, e, nullptr);
    // The element's layer pointer and the instance's layer id must both agree with the list the
    // element is now in, or later lookups would search the old layer.
    e->layer = target;
    Live(instanceId)->m_layerId = layerId;
}

void MoveInstance(CRoom* room, int32_t instanceId, int32_t layerId) {
    // Removal comes first so the instance is never on two layers. Adding then puts it at the head
    // of the target layer, ahead of what is there.
    Layer_RemoveInstance(room, Live(instanceId));
    Layer_AddInstanceToLayer(room, Layer_Find(room, layerId), Live(instanceId));
}

// Layers: Back (id 3, depth 100) holds 100001, 100002, 100003; Middle (2, 0)
// 100004; Front (1, -100) 100005. Back is walked first.
const LayerChange kLayerChanges[] = {
    {"ChangesNothing", 100001, [](CRoom*) {}, {100001, 100002, 100003, 100004, 100005}},
    {"RemovesTheNextElement", 100001,
     [](CRoom* room) { CRoom_RemoveElement(room, Layer_Find(room, 3), ElementOf(room, 100002), false); },
     {100001, 100003, 100004, 100005}},
    {"RemovesItsOwnElement", 100001,
     [](CRoom* room) { CRoom_RemoveElement(room, Layer_Find(room, 3), ElementOf(room, 100001), false); },
     {100001, 100002, 100003, 100004, 100005}},
    {"DestroysItsOwnLayer", 100001, [](CRoom* room) { CRoom_DestroyLayer(room, 3); }, {100001, 100004, 100005}},
    {"MovesTheNextInstanceToTheFrontLayer", 100001, [](CRoom* room) { MoveInstance(room, 100002, 1); },
     {100001, 100003, 100004, 100002, 100005}},
    {"MovesTheNextElementToTheFrontLayer", 100001, [](CRoom* room) { MoveElement(room, 100002, 1); },
     {100001, 100003, 100004, 100002, 100005}},
    {"MovesItsOwnElementToTheMiddleLayer", 100001, [](CRoom* room) { MoveElement(room, 100001, 2); },
     {100001, 100002, 100003, 100001, 100004, 100005}},
    {"RemovesTheNextElementAndPutsItsInstanceOnTheFrontLayer", 100001,
     [](CRoom* room) {
         CRoom_RemoveElement(room, Layer_Find(room, 3), ElementOf(room, 100002), false);
         // The instance has lost its element, so it can be added directly. It is drawn on Front,
         // ahead of 100005.
         Layer_AddInstanceToLayer(room, Layer_Find(room, 1), Live(100002));
     },
     {100001, 100003, 100004, 100002, 100005}},
    {"LastElementAppendsOneAfterItself", 100003,
     [](CRoom* room) {
         // Taken from Front, which the walk has yet to reach, and put behind 100003, whose event
         // is running and which was last on its layer. The walk has to read the next link after
         // the event to find it. Front is then empty, so 100005 runs once, before 100004.
         CInstance* fifth = Live(100005);
         Layer_RemoveInstance(room, fifth);
         fifth->m_instanceFlags |= INSTANCE_FLAG_ON_INACTIVE_LIST;  // joins at the tail
         Layer_AddInstanceToLayer(room, Layer_Find(room, 3), fifth);
         // The flag is needed just for the choice of position, so it is cleared before the walk
         // gets to 100005.
         fifth->m_instanceFlags &= ~INSTANCE_FLAG_ON_INACTIVE_LIST;
     },
     {100001, 100002, 100003, 100005, 100004}},
    {"MergesItsLayerIntoTheMiddleOneByADepthChange", 100001,
     [](CRoom* room) {
         Layer_Find(room, 2)->dynamic = true;
         CLayer* back = Layer_Find(room, 3);
         back->dynamic = true;
         // Back takes on Middle's depth of 0 and its three elements end up there ahead of 100004.
         // Middle is still to be walked, so 100001 runs a second time, followed by 100002 and
         // 100003.
         Layer_SetDepth(room, back, 0, true);
     },
     {100001, 100001, 100002, 100003, 100004, 100005}},
    {"MovesTheNextInstanceByADepthChange", 100001,
     [](CRoom* room) {
         // No layer has depth -50, which lies between Middle and Front. 100002 is missing from the
         // expected list, in keeping with the rule that a running walk does not reach layers made
         // after it started.
         Live(100002)->m_depth = -50.0f;
         Layer_InstanceDepthChanged(room, Live(100002));
     },
     {100001, 100003, 100004, 100005}},
};

// The Draw walk (event 0) and the general pass of the other draw events
// (Draw Begin) against the changes.
class LayerWalkChangeTest : public RoomDrawSequenceTest,
                            public ::testing::WithParamInterface<std::tuple<LayerChange, int32_t>> {};

// Each change is made from inside an event while its element is the current one. The walk must
// carry on with whatever is left: after the actor's own element is removed, 100002 still follows,
// but after its whole layer is destroyed, 100002 and 100003 are dropped and 100004 is next.
TEST_P(LayerWalkChangeTest, TheWalkGoesOnFromWhatTheEventLeft) {
    const LayerChange& c = std::get<0>(GetParam());
    const int32_t event = std::get<1>(GetParam());
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}, {8, kBegin}}));
    datafile::RoomRecord room;
    room.name = "rm_change";
    room.instances = {Placed(0, 100001), Placed(0, 100002), Placed(0, 100003), Placed(0, 100004),
                      Placed(0, 100005)};
    room.layers = {InstanceLayer("Front", 1, -100, {100005}), InstanceLayer("Middle", 2, 0, {100004}),
                   InstanceLayer("Back", 3, 100, {100001, 100002, 100003})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    CRoom* live = Room_Current();
    ASSERT_NE(live, nullptr);
    // Limits the change to the actor's first event. Some changes make the walk meet 100001 again,
    // and a second round would alter the layers once more.
    bool done = false;
    // Captures locals by reference, so the handler has to be removed before the test returns.
    OnEvent(0, 8, event, [&](CInstance* self) {
        if (done || !self || self->m_id != c.actor) return;
        done = true;
        c.change(live);
    });
    Log().clear();
    DrawRoom();
    EXPECT_TRUE(done);
    // The frame runs both events: the one changing the layers is followed.
    const std::string prefix = "ev8." + std::to_string(event) + " ";
    // Draw Begin runs before Draw in the frame, so with a change made in Draw Begin the Draw
    // events already see the altered layers. Only lines of the event under test are kept: with
    // prefix "ev8.72 ", the line "ev8.72 100003" gives 100003.
    std::vector<int32_t> drawn;
    for (const std::string& line : Log())
        if (line.rfind(prefix, 0) == 0) drawn.push_back(std::stoi(line.substr(prefix.size())));
    EXPECT_EQ(drawn, c.drawn);
    OnEvent(0, 8, event, nullptr);
}

// A walk that a draw event starts (the same pass again, from the layer in
// the middle) runs over all the layers, and the walk it interrupted goes on
// with its own remaining layers.
TEST_F(RoomDrawSequenceTest, AWalkStartedInsideADrawEventLeavesTheOuterWalkItsLayers) {
    Game game = NewGame();
    game.objects.push_back(LoggingObject("o_a", {{8, kDraw}, {8, kBegin}}));
    datafile::RoomRecord room;
    room.name = "rm_nested";
    room.instances = {Placed(0, 100001), Placed(0, 100002), Placed(0, 100003)};
    room.layers = {InstanceLayer("Front", 1, -100, {100003}), InstanceLayer("Middle", 2, 0, {100002}),
                   InstanceLayer("Back", 3, 100, {100001})};
    game.rooms.push_back(room);
    ASSERT_TRUE(Load(game)) << DataFile_Error();
    StartGame();
    // The inner walk also meets a layer made just before it, which the outer
    // walk, its layers taken when it started, never reaches.
    CRoom* live = Room_Current();
    // Visits to 100002 during Draw and during Draw Begin. The first visit starts the inner walk;
    // the inner walk's own visit finds a count of 1 and returns, which keeps the recursion from
    // running on without end.
    int nested[2] = {0, 0};
    OnEvent(0, 8, kDraw, [&](CInstance* self) {
        if (!self || self->m_id != 100002 || nested[0]++ != 0) return;
        // Depth 50 places the new layer between Back and Middle. It is empty, so it adds no log
        // line, but it does change the layer list under the outer walk.
        Layer_Create(live, 50, "Extra");
        Room_DrawLayers();
    });
    OnEvent(0, 8, kBegin, [&](CInstance* self) {
        if (!self || self->m_id != 100002 || nested[1]++ != 0) return;
        Layer_Create(live, 60, "Extra");
        // Starts the general pass again for the same event, with the region the interrupted pass
        // is using.
        Room_DrawEventPass(RoomDraw_State().visibleRegion, 8, kBegin);
    });
    Log().clear();
    DrawRoom();
    for (int32_t event : {kBegin, kDraw}) {
        SCOPED_TRACE(event);
        const std::string prefix = "ev8." + std::to_string(event) + " ";
        std::vector<int32_t> drawn;
        for (const std::string& line : Log())
            if (line.rfind(prefix, 0) == 0) drawn.push_back(std::stoi(line.substr(prefix.size())));
        // The outer walk runs 100001 and 100002, the inner one then runs 100001, 100002 and
        // 100003, and the outer one finishes with its own 100003.
        EXPECT_EQ(drawn, (std::vector<int32_t>{100001, 100002, 100001, 100002, 100003, 100003}));
    }
    // Both handlers refer to locals of this test, so they are removed before those go out of
    // scope.
    OnEvent(0, 8, kDraw, nullptr);
    OnEvent(0, 8, kBegin, nullptr);
}

// Crosses every table entry with both events, so the 11 changes give 22 tests and a new entry adds
// two.
INSTANTIATE_TEST_SUITE_P(Changes, LayerWalkChangeTest,
                         ::testing::Combine(::testing::ValuesIn(kLayerChanges), ::testing::Values(kDraw, kBegin)),
                         [](const ::testing::TestParamInfo<std::tuple<LayerChange, int32_t>>& info) {
                             // The suffix keeps the two tests of one change apart, for example
                             // ChangesNothing_Draw and ChangesNothing_DrawBegin.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == kDraw ? "_Draw" : "_DrawBegin");
                         });

}  // namespace

namespace {

// A 64 x 32 sprite on a 256 x 256 page, drawn on the recording device
// without culling to the view (tiles are culled by their own rectangle).
class LegacyTileDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGraphicsState();
        // Set after the reset, which could undo it, and before the device is created.
        GR_Display().maxWidth = GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        VertexBuilder_Flush();
        m_gpu.Recorder().ClearLog();
        // Quads reads positions and texture coordinates out of the draw records, so the recorder
        // has to keep the vertex bytes and not just their count.
        m_gpu.Recorder().SetCaptureVertices(true);
        m_textures.Add(kPage, 256, 256);
        m_sprite = SpriteFixture_Add({.width = 64, .height = 32});
        // Points the sprite's frame at the 256 x 256 page, so expected texture coordinates are
        // pixel positions divided by 256.
        Sprite_Data(m_sprite)->frameEntries[0]->texture = kPage;
        // With view culling off, a missing quad can be put down to the tile's own test against the
        // region.
        GR_View_SetNoCull(true);
    }
    void TearDown() override {
        // The no-cull setting is global and would otherwise carry over into later tests.
        GR_View_SetNoCull(false);
        Assets_ResetState();
        ResetGraphicsState();
    }
    // The quads drawn since the last call: min x, min y, height, left u, top v.
    struct Quad {
        float x, y, h, u, v;
    };
    // Flushes the batch, turns every 6 vertices of the recorded draws into one quad and empties
    // the log, so the next call starts from nothing.
    std::vector<Quad> Quads() {
        VertexBuilder_Flush();
        std::vector<Quad> out;
        for (const GpuDrawRecord& d : m_gpu.Recorder().Draws()) {
            const size_t n = d.vertices.size() / sizeof(VertexTextured);
            // Adding 5 on the left avoids n - 6, which would wrap around for an empty draw as n is
            // unsigned. It also ignores an incomplete group at the end.
            for (size_t q = 0; q + 5 < n; q += 6) {
                // The minima start very large and the bottom very small, so the first vertex
                // replaces them all.
                Quad quad{1e9f, 1e9f, 0, 1e9f, 1e9f};
                float bottom = -1e9f;
                for (size_t i = q; i < q + 6; ++i) {
                    VertexTextured v;
                    // The record holds plain bytes, so each vertex is copied out instead of being
                    // read through a cast pointer.
                    std::memcpy(&v, d.vertices.data() + i * sizeof(v), sizeof(v));
                    // Minimum and maximum don't depend on the vertex order, so x is the left edge
                    // for mirrored quads too.
                    quad.x = std::min(quad.x, v.x), quad.y = std::min(quad.y, v.y), bottom = std::max(bottom, v.y);
                    quad.u = std::min(quad.u, v.u), quad.v = std::min(quad.v, v.v);
                }
                quad.h = bottom - quad.y;
                out.push_back(quad);
            }
        }
        m_gpu.Recorder().ClearLog();
        return out;
    }

    static constexpr int32_t kPage = 5;
    GpuRecordingScope m_gpu;
    TableTextures m_textures;
    int32_t m_sprite = -1;
};

// Legacy tiles: culled against the region by their own rectangle (without the
// layer offset), drawn at their position plus the layer offset.
TEST_F(LegacyTileDrawTest, TilesAreCulledByTheirRectangleAndDrawnWithTheLayerOffset) {
    // The index right after the fixture's one sprite, where no sprite exists.
    const int32_t sprite = m_sprite, missing = m_sprite + 1;
    CLayer layer;
    // Both offsets are far larger than the region. If culling took them into account, the tile at
    // (10, 10) would be tested at (1010, 2010) and dropped.
    layer.xOffset = 1000;
    layer.yOffset = 2000;
    const VisibleRegion region{0, 0, 100, 100};
    struct Case {
        const char* what;
        bool visible;
        int32_t sprite;
        float x, y, xScale;
        bool drawn;
    };
    // Tiles are 16 wide and the region ends at x 100. A tile starting at 100 still counts as
    // touching, one at 101 does not. Mirrored at 110 it covers 94 to 110 and overlaps. At -1000
    // the offset would bring it to 0, inside the region, yet it is culled.
    const Case cases[] = {
        {"inside", true, sprite, 10, 10, 1, true},
        {"invisible", false, sprite, 10, 10, 1, false},
        {"missing sprite", true, missing, 10, 10, 1, false},
        {"right of the region", true, sprite, 101, 10, 1, false},
        {"touching the right edge", true, sprite, 100, 10, 1, true},
        {"mirrored back into the region", true, sprite, 110, 10, -1, true},
        {"offset would move it in, but culling ignores the offset", true, sprite, -1000, 10, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tile per case, so no field carries over from the case before.
        CLayerTileElement tile;
        tile.visible = c.visible;
        tile.spriteIndex = c.sprite;
        tile.x = c.x;
        tile.y = c.y;
        tile.xScale = c.xScale;
        tile.regionLeft = 2;
        tile.regionTop = 3;
        tile.regionWidth = 16;
        tile.regionHeight = 8;
        Layer_DrawTile(region, &layer, &tile);
        const std::vector<Quad> quads = Quads();
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // The part (2, 3) 16 x 8 of the sprite's frame, from the tile's
            // position plus the offset (a mirrored tile extends to its left).
            EXPECT_FLOAT_EQ(quads[0].u, 2.0f / 256);
            EXPECT_FLOAT_EQ(quads[0].v, 3.0f / 256);
            EXPECT_EQ(quads[0].h, 8);
            // The mirrored tile extends left from its position: 110 + 1000 - 16 = 1094.
            EXPECT_EQ(quads[0].x, c.x + 1000 - (c.xScale < 0 ? 16 : 0));
            // There is no mirroring in y, so the top edge is simply 10 + 2000 = 2010.
            EXPECT_EQ(quads[0].y, c.y + 2000);
        }
    }
}

}  // namespace
