// The room area's one reset: the room table, the cameras and the view-area
// cache, the carried instances, the view mappings, the room draw's record,
// the GUI size and the layers' values go back to their start-up values, the
// installed hooks stay, and the area works again afterwards.
#include <cstdint>

#include "engine/room/camera.h"
#include "engine/room/gui_size.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/instance.h"
#include "tests/room/room_fixture.h"

namespace {

using RoomStateTest = RoomTest;

TEST_F(RoomStateTest, ResetStateForgetsEverythingAndTheAreaStartsAgain) {
    const int32_t room = Room_Add();
    ASSERT_EQ(room, 0);
    Room_SetCurrent(Room_Get(room), room);
    Room_SetLastTileId(50);
    CCamera* camera = CameraManager_Create();
    ASSERT_NE(camera, nullptr);
    CameraManager_SetActive(camera->id);
    Camera_SetDefaultId(camera->id);
    CameraManager_SetFirstAutoSlot(4);
    Camera_BuildForViewArea(0, 0, 64, 48, 0, camera);
    ASSERT_NE(Room_State().viewAreaCache[0].camera, nullptr);
    // A carried instance that no room holds any more.
    auto* carried = new CInstance(0, 0, 100001, -1, false);
    Room_State().lifecycle.carried.push_back({carried, "Instances", true});
    ASSERT_EQ(Room_CarriedCount(), 1);
    ViewMappingState& views = View_MappingState();
    View_SetMapping(0, 0, 0, 100, 100, 0, 0, 200, 200, 0, -1, -1);
    View_SetPortScale(2, 2);
    views.keepAspectRatio = true;
    views.appW = 320;
    RoomDraw_State().cursorSprite = 3;
    RoomDraw_State().inGuiPass = true;
    GuiSizeState& gui = GUI_State();
    gui.width = 320;
    gui.xScale = 2;
    ASSERT_TRUE(Layer_PoolsReady());
    Layer_TakeNewLayerId();
    Layer_SetMaxLoadedId(9);
    Layer_SetGlobalTileMask(5);
    Layer_SetForcedDrawDepth(true, 10);

    Room_ResetState();

    const RoomState& s = Room_State();
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_EQ(Room_Current(), nullptr);
    EXPECT_EQ(Room_CurrentIndex(), -1);
    EXPECT_EQ(Room_GetLastTileId(), 0);
    EXPECT_TRUE(s.tables.runRooms.empty());
    EXPECT_EQ(CameraManager_Active(), nullptr);
    EXPECT_EQ(Camera_DefaultId(), -1);
    EXPECT_EQ(CameraManager_FirstAutoSlot(), 0);
    EXPECT_EQ(CameraManager_Capacity(), 1);
    EXPECT_EQ(CameraManager_ScriptInstance(), nullptr);
    for (const RoomState::ViewAreaCacheEntry& e : s.viewAreaCache) {
        EXPECT_EQ(e.camera, nullptr);
        EXPECT_EQ(e.stamp, -1);
    }
    EXPECT_EQ(Room_CarriedCount(), 0);
    EXPECT_EQ(views.activeCount, 0);
    EXPECT_FALSE(views.slots[0].active);
    EXPECT_EQ(View_PortScaleX(), 1.0f);
    EXPECT_FALSE(views.keepAspectRatio);
    EXPECT_EQ(views.appW, -1);
    EXPECT_EQ(RoomDraw_State().cursorSprite, -1);
    EXPECT_FALSE(RoomDraw_State().inGuiPass);
    EXPECT_EQ(RoomDraw_State().appSurface, APP_SURFACE_NONE);
    EXPECT_EQ(gui.width, -1);
    EXPECT_EQ(gui.xScale, 1.0f);
    EXPECT_FALSE(Layer_PoolsReady());
    EXPECT_EQ(Layer_GetLastLayerId(), 0);
    EXPECT_EQ(Layer_GetMaxLoadedId(), 0);
    EXPECT_EQ(Layer_GetGlobalTileMask(), 0x7FFFFFFFu);
    EXPECT_FALSE(Layer_DrawDepthForced());
    EXPECT_EQ(Layer_ForcedDrawDepth(), 0.0f);

    // The area starts again: room indices, camera ids and layer ids start over.
    Layer_InitPools();
    EXPECT_TRUE(Layer_PoolsReady());
    EXPECT_EQ(Room_Add(), 0);
    CCamera* again = CameraManager_Create();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->id, 0);
    EXPECT_EQ(Layer_TakeNewLayerId(), 1);
}

// The element-change count only goes up: a layer walk that read it before
// the reset must not read the same value after it.
TEST_F(RoomStateTest, ResetStateKeepsTheElementChangeCount) {
    Layer_NoteElementChange();
    const uint64_t before = Layer_ElementChanges();

    Room_ResetState();

    EXPECT_GE(Layer_ElementChanges(), before);
    Layer_NoteElementChange();
    EXPECT_GT(Layer_ElementChanges(), before);
}

}  // namespace
