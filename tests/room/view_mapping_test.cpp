/*
 * Checks how window points map to room points and back, and two rectangle helpers used alongside.
 * Each mapping test puts sizes into the shared mapping and room-draw states, then either sets slot
 * 0 by hand with the layer system off or loads a one-room game whose views fill the slots through
 * cameras. The queries read that global state, so sizes, aspect flag and port scale have to be in
 * place before the call. Unusable input, such as a 0 x 0 window or a reversed port extent, must
 * leave the last usable mapping or scale in force.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/datafile/data_file.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/view_mapping.h"
#include "tests/support/room_draw_fixture.h"

namespace {

class ViewMappingTest : public RoomDrawTest {
protected:
    void SetUp() override {
        RoomDrawTest::SetUp();
        SetSizes(640, 480, 640, 480);
    }
    // Stores the surface size in both states that hold it, so mapping and room drawing agree; the
    // display gets the window's size. It only stores: a test can call it after a mapping is set to
    // imitate a window being resized or minimised.
    static void SetSizes(int32_t appW, int32_t appH, int32_t winW, int32_t winH) {
        ViewMappingState& s = View_MappingState();
        s.appW = appW;
        s.appH = appH;
        s.winW = s.dispW = winW;
        s.winH = s.dispH = winH;
        RoomDraw_State().appSurfaceWidth = appW;
        RoomDraw_State().appSurfaceHeight = appH;
    }
    static datafile::RoomViewRecord View(int32_t vx, int32_t vy, int32_t vw, int32_t vh, int32_t px, int32_t py,
                                         int32_t pw, int32_t ph) {
        datafile::RoomViewRecord v;
        v.visible = true;
        v.viewX = vx, v.viewY = vy, v.viewW = vw, v.viewH = vh;
        v.portX = px, v.portY = py, v.portW = pw, v.portH = ph;
        return v;
    }
    // A 640 x 480 room with the given views (layer system on: views look through cameras).
    void StartRoomWithViews(std::vector<datafile::RoomViewRecord> views) {
        Game game = NewGame();
        datafile::RoomRecord room;
        room.name = "rm_views";
        room.viewsEnabled = true;
        room.views = std::move(views);
        game.rooms.push_back(room);
        // A failed ASSERT leaves this helper only, not the calling test, which then goes on with
        // whatever room there is.
        ASSERT_TRUE(Load(game)) << DataFile_Error();
        StartGame();
        ASSERT_NE(Room_Current(), nullptr);
        // No frame is run here, so the views are updated by hand before the test queries them.
        View_UpdateAll();
    }
    static std::pair<int32_t, int32_t> Topmost(int32_t x, int32_t y) {
        // An unlikely start value, so that an output the call did not write shows up in the
        // comparison.
        int32_t rx = -12345, ry = -12345;
        View_WindowToRoomTopmost(x, y, &rx, &ry);
        return {rx, ry};
    }
};

// Legacy views (no cameras): the port, the view, the window scale and the letterbox.
TEST_F(ViewMappingTest, LegacyWindowToRoomFollowsPortViewScaleAndLetterbox) {
    Layer_SetSystemOn(false);
    struct Case {
        const char* what;
        int32_t winW, winH;
        bool keepAspect;
        int32_t x, y;
        int32_t roomX, roomY;
    };
    // The 320 x 240 port shows a 160 x 120 view at 100,100, so one port unit is half a room unit:
    // 160,120 gives 100 + 80 and 100 + 60. In a 1000 x 480 window the picture stays 640 wide
    // between bars of (1000 - 640) / 2 = 180. Window x 100 is then 80 left of the port, which
    // gives 100 - 40 = 60.
    const Case cases[] = {
        {"port origin", 640, 480, false, 0, 0, 100, 100},
        {"port centre", 640, 480, false, 160, 120, 180, 160},
        {"window twice the surface", 1280, 960, false, 320, 240, 180, 160},
        {"letterboxed: bar edge is the port origin", 1000, 480, true, 180, 0, 100, 100},
        {"letterboxed: a point in the left bar maps left of the view", 1000, 480, true, 100, 0, 60, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSizes(640, 480, c.winW, c.winH);
        View_MappingState().keepAspectRatio = c.keepAspect;
        View_SetMapping(0, 0, 0, 320, 240, 100, 100, 160, 120, 0, -1, -1);
        int32_t rx = -1, ry = -1;
        ASSERT_TRUE(View_WindowToRoom(0, c.x, c.y, &rx, &ry));
        EXPECT_EQ(rx, c.roomX);
        EXPECT_EQ(ry, c.roomY);
    }
    int32_t wx, wy;
    // The last case left a letterboxed window. Back at scale 1, the reverse mapping has to undo
    // the "port centre" case.
    SetSizes(640, 480, 640, 480);
    View_MappingState().keepAspectRatio = false;
    View_RoomToWindow(0, 180, 160, &wx, &wy);
    EXPECT_EQ(wx, 160);
    EXPECT_EQ(wy, 120);
    // Inactive slots and slots outside 0..31 map nothing / the rounded input.
    View_ClearMapping(0);
    // The 7 marks the outputs as untouched: a refused lookup returns false and leaves the caller's
    // value alone.
    int32_t rx = 7, ry = 7;
    EXPECT_FALSE(View_WindowToRoom(0, 1, 1, &rx, &ry));
    EXPECT_FALSE(View_WindowToRoom(40, 1, 1, &rx, &ry));
    EXPECT_EQ(rx, 7);
    View_RoomToWindow(-1, 2.5f, 3.5f, &wx, &wy);
    EXPECT_EQ(wx, 2);  // ties to even
    EXPECT_EQ(wy, 4);
}

TEST_F(ViewMappingTest, MinimisedWindowKeepsTheLastValidMapping) {
    Layer_SetSystemOn(false);
    // View and port have the same size, so only the window scales: at 1280 x 960 the point 200,100
    // is 100,50.
    View_SetMapping(0, 0, 0, 640, 480, 0, 0, 640, 480, 0, -1, -1);
    int32_t rx = -1, ry = -1;
    // Minimised before any usable size: nothing is mapped (and nothing divides by zero).
    SetSizes(640, 480, 0, 0);
    EXPECT_FALSE(View_WindowToRoom(0, 10, 10, &rx, &ry));
    SetSizes(640, 480, 1280, 960);
    ASSERT_TRUE(View_WindowToRoom(0, 200, 100, &rx, &ry));
    EXPECT_EQ(rx, 100);
    EXPECT_EQ(ry, 50);
    SetSizes(640, 480, 0, 0);
    // Cleared so that the results of the previous call cannot satisfy the checks below.
    rx = ry = -1;
    ASSERT_TRUE(View_WindowToRoom(0, 200, 100, &rx, &ry));
    EXPECT_EQ(rx, 100);
    EXPECT_EQ(ry, 50);
}

TEST_F(ViewMappingTest, ViewsOnWithNoneVisibleKeepTheLastValidPortScale) {
    View_SetPortScale(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(View_PortScaleX(), 2.0f);
    // The extents of no visible view: -999999 - 999999.
    View_SetPortScale(640.0f / (-999999.0f - 999999.0f), 480.0f / (-999999.0f - 999999.0f));
    // 640 / -1999998 is a tiny negative factor, finite and not zero, so a check for infinity or
    // zero alone would let it through.
    EXPECT_FLOAT_EQ(View_PortScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(View_PortScaleY(), 0.5f);
    View_SetPortScale(std::numeric_limits<float>::infinity(), std::nanf(""));
    EXPECT_FLOAT_EQ(View_PortScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(View_PortScaleY(), 0.5f);

    // Through the view update: a room whose only view is hidden.
    datafile::RoomViewRecord hidden = View(0, 0, 320, 240, 0, 0, 320, 240);
    hidden.visible = false;
    StartRoomWithViews({hidden});
    // The 2.0 set before the room was loaded must survive both the load and the view update.
    EXPECT_FLOAT_EQ(View_PortScaleX(), 2.0f);
    EXPECT_EQ(View_FindAtWindowPoint(10, 10), -1);
    // The topmost mapping scales by the room (640 x 480 in a 640 x 480 window).
    EXPECT_EQ(Topmost(33, 44), std::make_pair(33, 44));
}

TEST_F(ViewMappingTest, TopmostViewWinsAndThePortRightEdgeIsOutside) {
    StartRoomWithViews({View(0, 0, 320, 240, 0, 0, 320, 240), View(1000, 1000, 100, 100, 160, 120, 320, 240)});
    EXPECT_FLOAT_EQ(View_PortScaleX(), 640.0f / 480.0f);  // ports span 0..480 x 0..360
    SetSizes(480, 360, 480, 360);                        // one window pixel per port unit
    // Replaces the 4/3 worked out from the ports, so that window and port coordinates are equal in
    // the cases below.
    View_SetPortScale(1.0f, 1.0f);
    struct Case {
        const char* what;
        int32_t x, y;
        int32_t found;
        int32_t roomX, roomY;
    };
    // Point 200,150 lies 40 of 320 across and 30 of 240 down port 1, which is 12.5 of 100 view
    // units each way: 1012.5, expected as 1013. At 600,450 no port is hit, yet view 0's one-to-one
    // mapping carries on past its port. Port 0 covers x 0 to 319, so 320 is already outside.
    const Case cases[] = {
        {"in both ports: the higher index", 200, 150, 1, 1013, 1013},
        {"in view 0 only", 10, 10, 0, 10, 10},
        {"in none: the lowest eligible view's mapping", 600, 450, -1, 600, 450},
        {"on the right edge of port 0", 320, 10, -1, 320, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(View_FindAtWindowPoint(c.x, c.y), c.found);
        EXPECT_EQ(Topmost(c.x, c.y), std::make_pair(c.roomX, c.roomY));
    }
    // A view drawing into a surface is never eligible.
    Room_Current()->views[1].surfaceId = 5;
    EXPECT_EQ(View_FindAtWindowPoint(200, 150), 0);
    // Room to window through the camera of view 1.
    int32_t wx, wy;
    // 50 of 100 view units is half the 320-wide port, added to its left edge at 160. The surface
    // takes view 1 out of the search above but not out of this mapping by index.
    View_RoomToWindow(1, 1050, 1000, &wx, &wy);
    EXPECT_EQ(wx, 160 + 160);
    EXPECT_EQ(wy, 120);
}

TEST_F(ViewMappingTest, BestOverlapPrefersTheLargestAreaThenTheNearest) {
    // A record is 8 doubles with the rectangle in the last four, as left, top, right, bottom.
    auto rec = [](double l, double t, double r, double b) { return std::vector<double>{0, 0, 0, 0, l, t, r, b}; };
    struct Case {
        const char* what;
        std::vector<std::vector<double>> monitors;
        bool allowNearest;
        int32_t expected;
    };
    const Case cases[] = {
        {"the larger overlap", {rec(0, 0, 100, 100), rec(100, 0, 300, 100)}, false, 1},
        {"a touching edge counts with area 0", {rec(200, 0, 300, 100)}, false, 0},
        {"none overlaps, nearest refused", {rec(500, 0, 600, 100)}, false, -1},
        {"none overlaps, nearest taken", {rec(1000, 0, 1100, 100), rec(500, 0, 600, 100)}, true, 1},
        {"no records", {}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> flat;
        for (const auto& m : c.monitors) flat.insert(flat.end(), m.begin(), m.end());
        // The rectangle is passed as x, y, width, height, so it spans 50..200 by 10..60. In the
        // first case it overlaps by 50 x 50 = 2500 and 100 x 50 = 5000, and index 1 wins; in the
        // second its right edge just meets the record at 200.
        EXPECT_EQ(Rect_FindBestOverlap(50, 10, 150, 50, static_cast<int32_t>(c.monitors.size()),
                                       flat.empty() ? nullptr : flat.data(), c.allowNearest),
                  c.expected);
    }
}

TEST_F(ViewMappingTest, AppSurfaceRectIsLetterboxedOnlyWithAspectKeepingAndTheSurfaceInUse) {
    SetSizes(640, 480, 1000, 480);
    int32_t l, t, r, b;
    View_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({0, 0, 1000, 480}));
    // The height limits the picture in a 1000 x 480 window, leaving 640 across from 180 to 820. In
    // 640 x 960 the width limits it, leaving 480 down from 240 to 720.
    View_MappingState().keepAspectRatio = true;
    View_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({180, 0, 820, 480}));
    SetSizes(640, 480, 640, 960);
    View_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({0, 240, 640, 720}));
    // The aspect flag is still on here: without the surface in use it has no effect and the whole
    // window is returned.
    View_MappingState().appSurfaceInUse = false;
    View_GetAppSurfaceRect(&l, &t, &r, &b);
    EXPECT_EQ(std::vector<int32_t>({l, t, r, b}), std::vector<int32_t>({0, 0, 640, 960}));
}

}  // namespace
