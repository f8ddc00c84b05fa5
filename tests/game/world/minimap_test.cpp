// The minimap: fog uncovered around the player, cells under the fog, icons
// by kind and range, the player marker and the frame.
#include <gtest/gtest.h>

#include "tests/game/call_spy.h"
#include "tests/game/world/world_fixture.h"

namespace {

// Draws the map through scrMapDraw with draw_sprite spied on, then counts the recorded calls by
// sprite and frame. A test first puts a fog grid and the needed globals in place, because the
// script takes fog, window limits and blink phase from the control instance and the inventory
// state from a global. DrawFull shows the whole room and DrawHud a window around the player. Both
// draw for m_control, which has to be the control of the stage entered last.
class MinimapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the setup would go on with no usable world.
        if (HasFatalFailure()) return;
        m_control = EnterStage(rm::rm_stage_test);
        ClearTestArea();
        // Closed inventory is the starting state; tests that want icons regardless of blink and
        // range set it to 1 themselves.
        SetGlobal("inventory", 0);
        SetGlobal("switch_os", 0);
        SetGlobal("questa", 0);
    }
    // A fog grid with every drawn cell (columns 1..15, rows 1..8) fogged.
    void FogAll() {
        CValue fog;
        // Index 0 is filled too, although the drawn cells begin at 1, so that the arrays have no
        // gap at their start.
        for (int c = 15; c >= 0; --c) {
            CValue column;
            for (int r = 8; r >= 0; --r) column[r] = 1;
            fog[c] = column;
        }
        SetInstanceValue(m_control, "mapFog", fog);
    }
    void Clear(int c, int r) {
        CValue fog = InstanceValue(m_control, "mapFog");
        CValue column = fog[c];
        column[r] = 0;
        // The column goes back into the grid and the grid back into the instance, so the change
        // holds whether or not reading them shares storage.
        fog[c] = column;
        SetInstanceValue(m_control, "mapFog", fog);
    }
    // The whole room, as the inventory's map page draws it.
    void DrawFull() { CallScriptAs(m_control, "scrMapDraw", {192, 108, 0.7, 0, 0, 10, 20}); }
    // The HUD window around a player at (px, py).
    void DrawHud(double px, double py) {
        SetGlobal("playerx", px);
        SetGlobal("playery", py);
        // Minimap cells are 16 px, and the window reaches 32 cells sideways and 18 up and down,
        // cut to the room's 64 x 36 cells. A player at (400, 300) is at cell (25, 18.75), giving
        // limits 0 to 57 and 0.75 to 36. The limits must be set before the draw.
        const double cx = px / 16, cy = py / 16;
        SetInstanceValue(m_control, "limitHF", std::max(0.0, cx - 32));
        SetInstanceValue(m_control, "limitHL", std::min(64.0, cx + 32));
        SetInstanceValue(m_control, "limitVF", std::max(0.0, cy - 18));
        SetInstanceValue(m_control, "limitVL", std::min(36.0, cy + 18));
        CallScriptAs(m_control, "scrMapDraw", {343, 188, 0.7, 32, 18, cx, cy});
    }
    static int Frames(const CallSpy& spy, int32_t sprite, double frame) {
        int n = 0;
        // Positions are ignored, so a count covers the whole drawing.
        for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
            n += a.at(0).real() == sprite && a.at(1).real() == frame ? 1 : 0;
        return n;
    }

    ZMObjectBase* m_control = nullptr;
};

TEST_F(MinimapTest, ThePlayerUncoversAPlusOfFogCells) {
    FogAll();
    SetGlobal("playerx", 100);
    SetGlobal("playery", 500);
    CallScriptAs(m_control, "scrMapUncover");
    const CValue fog = InstanceValue(m_control, "mapFog");
    struct Cell {
        int c, r;
        double fogged;
    };
    // A fog cell spans four minimap cells, or 64 px: 100 / 64 = 1.56 and 500 / 64 = 7.81 land on
    // cell (2, 8). Its four direct neighbours clear with it, while the diagonals and the cell two
    // columns away keep their fog.
    for (const Cell& cell : {Cell{2, 8, 0}, Cell{2, 7, 0}, Cell{1, 8, 0}, Cell{3, 8, 0}, Cell{2, 9, 0}, Cell{1, 7, 1},
                             Cell{3, 7, 1}, Cell{4, 8, 1}})
        EXPECT_EQ(Cell2(fog, cell.c, cell.r), cell.fogged) << cell.c << "," << cell.r;
    // Outside a stage nothing is uncovered.
    FogAll();
    // The grid was fogged afresh above, so a 1 at (2, 8) shows that this second call left it
    // alone.
    SetGlobal("stage", 0);
    CallScriptAs(m_control, "scrMapUncover");
    EXPECT_EQ(Cell2(InstanceValue(m_control, "mapFog"), 2, 8), 1);
}

TEST_F(MinimapTest, UncoveringBeforeTheFogLoadCreatesTheGrid) {
    SetGlobal("playerx", 100);
    SetGlobal("playery", 500);
    // No test code has given the control a grid here, so the script has to make one itself without
    // logging an error.
    CallScriptAs(m_control, "scrMapUncover");
    EXPECT_EQ(Cell2(InstanceValue(m_control, "mapFog"), 2, 8), 0);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(MinimapTest, FoggedCellsDrawFogAndUncoveredEmptyCellsNothing) {
    FogAll();
    Clear(4, 4);  // minimap cells 16..19 x 16..19, open air in the middle of the hall
    CallSpy spy({"draw_sprite"});
    DrawFull();
    // The room's 1024 x 576 px make 64 x 36 = 2304 cells, and one cleared fog cell opens 4 x 4 of
    // them, leaving 2288.
    EXPECT_EQ(Frames(spy, spr::spr_974, 2), 64 * 36 - 16);
    EXPECT_EQ(Frames(spy, spr::spr_974, 0), 0);
    // Cells 0..7 x 0..7: the ceiling's rows 1 and 2 from column 1 and the left wall's
    // columns 1 and 2 below them (row and column 0 are probed outside the room).
    Clear(1, 1);
    // Recorded calls pile up until cleared, and each expectation is for a single drawing.
    spy.Clear();
    DrawFull();
    // Clearing (1, 1) opens 8 x 8 cells instead of 4 x 4, because cells 0..3 take their fog from
    // column and row 1 as well.
    EXPECT_EQ(Frames(spy, spr::spr_974, 2), 64 * 36 - 16 - 8 * 8);
    // Two ceiling rows of 7 cells make 14, and two wall columns over rows 3..7 make 10.
    EXPECT_EQ(Frames(spy, spr::spr_974, 0), 2 * 7 + 2 * 5);
    Clear(4, 8);  // cells 16..19 x 32..35: the floor's row 35
    spy.Clear();
    DrawFull();
    EXPECT_EQ(Frames(spy, spr::spr_974, 2), 64 * 36 - 16 - 8 * 8 - 16);
    EXPECT_EQ(Frames(spy, spr::spr_974, 0), 2 * 7 + 2 * 5 + 4);
}

TEST_F(MinimapTest, AMissingFogGridCountsAsFogged) {
    CallSpy spy({"draw_sprite"});
    DrawFull();  // no fog loaded yet
    EXPECT_EQ(Frames(spy, spr::spr_974, 2), 64 * 36);
    // A plain number in place of the grid has to behave like an absent one: full fog and no error.
    SetInstanceValue(m_control, "mapFog", 0);
    spy.Clear();
    DrawFull();
    EXPECT_EQ(Frames(spy, spr::spr_974, 2), 64 * 36);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(MinimapTest, SkyTransitHasNoFogAndNoExitIconsAndItsTwinNoExitIcons) {
    struct Case {
        int32_t room;
        bool fog;
    };
    for (const Case& c : {Case{rm::rm_stage_ionLift, false}, Case{rm::rm_stage_ionLiftB, true}}) {
        // The stage change brings a new control, so the fog and the draw call must go to that one.
        m_control = EnterStage(c.room);
        FogAll();
        // The open inventory rules out blinking and range as reasons for a missing exit icon.
        SetGlobal("inventory", 1);
        Make(obj::o_stage_exit, 300, 300);
        CallSpy spy({"draw_sprite"});
        DrawFull();
        EXPECT_EQ(Frames(spy, spr::spr_1569, 4), 0) << c.room;
        EXPECT_EQ(Frames(spy, spr::spr_974, 2) > 0, c.fog) << c.room;
        // Unfogged: the map cells of the Sky Transit's ground, cabin and station gate.
        EXPECT_EQ(Frames(spy, spr::spr_974, 0), c.fog ? 0 : 136) << c.room;
    }
    // The counter-check: the same exit at the same place does get its icon in an ordinary room, so
    // the zeros above come from the two rooms.
    m_control = EnterStage(rm::rm_stage_test);
    ClearTestArea();
    FogAll();
    SetGlobal("inventory", 1);
    Make(obj::o_stage_exit, 300, 300);
    CallSpy spy({"draw_sprite"});
    DrawFull();
    EXPECT_EQ(Frames(spy, spr::spr_1569, 4), 1);
}

TEST_F(MinimapTest, WithTheInventoryClosedIconsBlinkAndStayWithinRange) {
    FogAll();
    // With these values the farthest object, at x 900, is at cell 56.25, inside the window's right
    // limit of 57. A missing icon is therefore due to its distance and not to clipping.
    const double px = 400, py = 300;
    struct Case {
        int32_t object;
        double dx, dy;
        int frame;
        bool drawn;
    };
    // Distances 368 and 369; 511.96 and 512.17 (both inside the HUD window).
    const Case cases[] = {{obj::obj_192, 368, 0, 2, true},    {obj::obj_192, 369, 0, 2, false},
                          {obj::obj_117, 500, 110, 6, true},  {obj::obj_117, 500, 111, 6, false}};
    for (const Case& c : cases) {
        ZMObjectBase* thing = Make(c.object, px + c.dx, py + c.dy);
        CallSpy spy({"draw_sprite"});
        // Icons show in the closed-inventory view only while twoStep is 1, so the range is tested
        // in that phase.
        SetInstanceValue(m_control, "twoStep", 1);
        DrawHud(px, py);
        EXPECT_EQ(Frames(spy, spr::spr_1569, c.frame), c.drawn ? 1 : 0) << c.object << " at " << c.dx;
        spy.Clear();
        SetInstanceValue(m_control, "twoStep", 0);
        DrawHud(px, py);
        EXPECT_EQ(Frames(spy, spr::spr_1569, c.frame), 0) << "every second frame only";
        // The full view in the inventory: every icon, every frame.
        SetGlobal("inventory", 1);
        // twoStep is still 0 and half of the objects are out of range, yet each icon is expected
        // once: neither rule applies with the inventory open.
        spy.Clear();
        DrawFull();
        EXPECT_EQ(Frames(spy, spr::spr_1569, c.frame), 1);
        SetGlobal("inventory", 0);
        // Two cases share each object, so one left behind would add its icon to the next case's
        // count.
        CallBuiltin("instance_destroy", {CValue(Get(thing, "id"))});
        Run(1);
    }
}

TEST_F(MinimapTest, TurnedLasersMarkerAndFrame) {
    FogAll();
    SetGlobal("inventory", 1);
    ZMObjectBase* turned = Make(obj::obj_161, 200, 200);
    Set(turned, "image_angle", 90);
    Make(obj::obj_161, 300, 200);
    CallSpy spy({"draw_sprite", "scrAutoFrame"});
    DrawHud(250, 200);
    EXPECT_EQ(Frames(spy, spr::spr_1569, 9), 1);
    EXPECT_EQ(Frames(spy, spr::spr_1569, 17), 1);
    bool marker = false;
    // The marker is matched by place as well as frame: it sits at the window's anchor, 2 px above
    // the y of 188.
    for (const CallSpy::Args& a : spy.Calls("draw_sprite"))
        if (a.at(0).real() == spr::spr_1569 && a.at(1).real() == 0 && a.at(2).real() == 343 && a.at(3).real() == 186)
            marker = true;
    EXPECT_TRUE(marker);
    ASSERT_EQ(spy.Count("scrAutoFrame"), 1u);
    const CallSpy::Args& frame = spy.Calls("scrAutoFrame")[0];
    // The margins differ by side: 4 px at the left and top, none at the right and 1 px at the
    // bottom, which makes the frame run from (307, 166) to (375, 207).
    EXPECT_EQ(frame.at(0).real(), 343 - 32 - 4);
    EXPECT_EQ(frame.at(1).real(), 188 - 18 - 4);
    EXPECT_EQ(frame.at(2).real(), 343 + 32);
    EXPECT_EQ(frame.at(3).real(), 188 + 18 + 1);
}

}  // namespace
