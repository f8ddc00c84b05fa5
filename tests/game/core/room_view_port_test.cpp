// The rooms of the generated game show view 0 into a port of the view's own
// size, the size the camera script keeps it at: the room start then asks for
// an application surface of 384 x 216, which the frame stretches over the
// window, instead of drawing every room at the window's size.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class RoomViewPortTest : public RunningGameTest {};

// The size the last room start left for the application surface.
void AskedSize(int32_t* w, int32_t* h) {
    const RoomDrawState& s = RoomDraw_State();
    *w = s.appSurfaceResizePending ? s.appSurfacePendingWidth : s.appSurfaceCreatedWidth;
    *h = s.appSurfaceResizePending ? s.appSurfacePendingHeight : s.appSurfaceCreatedHeight;
}

TEST_F(RoomViewPortTest, EveryKindOfRoomDrawsIntoASurfaceOfTheViewsSize) {
    const int32_t rooms[] = {rm::rm_menu, rm::rm_stage_ionStart, rm::rm_stage_cave, rm::rm_menu};
    for (int32_t room : rooms) {
        SCOPED_TRACE(room);
        Enter(room);
        const CRoom* current = Room_Current();
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->viewsEnabled);
        const CView& view = current->views[0];
        EXPECT_EQ(view.wport, 384);
        EXPECT_EQ(view.hport, 216);
        int32_t w = 0, h = 0;
        AskedSize(&w, &h);
        EXPECT_EQ(w, 384);
        EXPECT_EQ(h, 216);
    }
}

}  // namespace
