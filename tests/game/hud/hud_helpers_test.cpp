// Drawing helpers and pure interface rules: rectangles, frames, tiled strips,
// the pointer arrow, the button icon sheet and pad names, and the placement
// of layouts in the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

constexpr double kWhite = 16777215;

using HudHelpersTest = HudTest;

TEST_F(HudHelpersTest, RectanglesAndFramesAreDrawnFromTheirSprites) {
    CallSpy spy({HUD_DRAWS});
    // The second pair is the opposite corner, not a size: 5 - 10 = -5 wide and 30 - 20 = 10 high.
    // A corner further left gives a negative width; the corners are not swapped.
    CallScript("scrDrawRectangle", {10, 20, 5, 30, 255, 0.5});
    EXPECT_EQ(Quads(spy), (std::vector<Quad>{{spr::spr_883, 0, 10, 20, -5, 10, 255, 0.5, 0}}));

    spy.Clear();
    // The far corner pieces start on the given point, so with their 6 pixels the frame reaches 36
    // and 26. The edges span 30 - 6 = 24 across and 20 - 6 = 14 down.
    CallScript("scrAutoFrame", {0, 0, 30, 20});
    EXPECT_EQ(Quads(spy), (std::vector<Quad>{
                              {spr::spr_959, 0, 0, 0, 6, 6, kWhite, 1, 0},
                              {spr::spr_959, 1, 30, 0, 6, 6, kWhite, 1, 0},
                              {spr::spr_959, 2, 30, 20, 6, 6, kWhite, 1, 0},
                              {spr::spr_959, 3, 0, 20, 6, 6, kWhite, 1, 0},
                              {spr::spr_959, 4, 0, 6, 6, 14, kWhite, 1, 0},
                              {spr::spr_959, 5, 6, 0, 24, 6, kWhite, 1, 0},
                              {spr::spr_959, 6, 30, 6, 6, 14, kWhite, 1, 0},
                              {spr::spr_959, 7, 6, 20, 24, 6, kWhite, 1, 0},
                          }));
}

TEST_F(HudHelpersTest, TiledStripsStartAtOrLeftOfTheRoomEdge) {
    // The statistics room is 384 wide: ceil(384 / w) + 64 copies.
    struct Case {
        int32_t sprite;
        double x;
        double first;
        size_t copies;
    };
    // spr_1018 is 12 wide, which gives 32 + 64 = 96 copies; spr_959 is 6 wide and gives 128. A
    // start right of the edge moves back by whole widths until it is at or left of 0: 5 becomes
    // -7, 24 becomes 0, and -5 stays.
    for (const Case& c : {Case{spr::spr_1018, 5, -7, 96}, Case{spr::spr_1018, 24, 0, 96},
                          Case{spr::spr_1018, -5, -5, 96}, Case{spr::spr_959, 5, -1, 128}}) {
        CallSpy spy({HUD_DRAWS});
        CallScript("draw_background_htiled", {c.sprite, c.x, 40});
        const std::vector<Quad> quads = Quads(spy);
        ASSERT_EQ(quads.size(), c.copies) << c.x;
        EXPECT_EQ(quads.front().x, c.first) << c.x;
        EXPECT_EQ(quads[1].x - quads[0].x, CallBuiltin("sprite_get_width", {c.sprite}).real());
        EXPECT_EQ(quads.front().y, 40);
    }
}

TEST_F(HudHelpersTest, APointerTurnsOverThePlayerTowardsTheInstanceNearestTheCaller) {
    SetGlobal("playerx", 100);
    SetGlobal("playery", 100);
    ZMObjectBase* caller = Make(obj::o_empty, 300, 100);
    CallSpy spy({HUD_DRAWS});
    // -4 is GameMaker's noone. The call after it names an object that has no instances yet, and
    // neither may draw.
    Call(caller, "scrDrawPointer", {-4});
    Call(caller, "scrDrawPointer", {obj::o_marker});
    EXPECT_TRUE(Quads(spy).empty());

    Make(obj::o_marker, 100, 0);    // nearest the player, not the caller
    Make(obj::o_marker, 300, 200);  // nearest the caller
    // The caller is 100 away from the second marker and about 224 from the first, so the second is
    // the target although the arrow is drawn at the player.
    Call(caller, "scrDrawPointer", {obj::o_marker});
    const std::vector<Quad> quads = Quads(spy);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite, spr::spr_949);
    EXPECT_EQ(quads[0].x, 100);
    EXPECT_EQ(quads[0].y, 86);
    // Measured from the player at (100, 100) to (300, 200), with y growing downwards: 360 -
    // atan(100 / 200) = 333.43 degrees. From the drawn point (100, 86) it would be about 330.3.
    EXPECT_NEAR(quads[0].angle, 333.43494882, 1e-4);
    EXPECT_EQ(quads[0].alpha, 0.7);
}

TEST_F(HudHelpersTest, TheButtonSheetFollowsTheInput) {
    struct Case {
        double console, switchOs, xboxone, input, gptype;
        int32_t sprite;
        double gptypeAfter;
    };
    // The call can also write control_gptype, so the table holds its value before and after. On a
    // console switch_os makes it 2 and xboxone makes it 0, while switch_os without console leaves
    // it alone.
    const Case cases[] = {
        {0, 0, 0, 2, 0, spr::spr_845, 0}, {0, 0, 0, 2, 1, spr::spr_850, 1}, {0, 0, 0, 2, 2, spr::spr_847, 2},
        {0, 0, 0, 2, 3, spr::spr_851, 3}, {0, 0, 0, 2, 7, spr::spr_851, 7}, {0, 0, 0, 0, 0, spr::spr_851, 0},
        {0, 1, 0, 0, 0, spr::spr_847, 0}, {1, 1, 0, 2, 0, spr::spr_847, 2}, {1, 0, 1, 2, 1, spr::spr_845, 0},
    };
    for (const Case& c : cases) {
        SetGlobal("console", c.console);
        SetGlobal("switch_os", c.switchOs);
        SetGlobal("xboxone", c.xboxone);
        SetGlobal("control_input", c.input);
        SetGlobal("control_gptype", c.gptype);
        EXPECT_EQ(CallScript("scr_ui_buttonsprite"), CValue(c.sprite)) << c.input << " " << c.gptype;
        EXPECT_EQ(GlobalValue("control_gptype"), CValue(c.gptypeAfter));
    }
    struct Name {
        CValue type;
        const char* text;
    };
    for (const Name& n : {Name{0, "XBOX"}, Name{1, "PS"}, Name{2, "SWITCH"}, Name{3, "KEYBOARD"}, Name{4, "Unknown"},
                          Name{CValue(), "Unknown"}})
        EXPECT_EQ(std::string(CallScript("scr_ui_gptype_text", {n.type}).text()), n.text);
}

TEST_F(HudHelpersTest, LayoutsAreCentredInTheViewAndPagesOneViewApart) {
    struct View {
        double x, y, w, h;
        CValue axis;
        double origin;
    };
    // A layout is 320 x 180: 1000 + (480 - 320) / 2 = 1080 across, and 500 + (270 - 180) / 2 = 545
    // down for axis 1. Halves round to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. A view
    // narrower than 320 moves the origin left, to -10 for 300.
    for (const View& v : {View{1000, 500, 480, 270, 0, 1080}, View{1000, 500, 480, 270, 1, 545},
                          View{1000, 500, 480, 270, CValue(), 1080}, View{1000, 500, 480, 270, 2, 1080},
                          View{0, 0, 321, 180, 0, 0}, View{1, 0, 321, 180, 0, 2}, View{7, 9, 320, 180, 1, 9},
                          View{0, 0, 300, 180, 0, -10}}) {
        SetGlobal("view_x", v.x);
        SetGlobal("view_y", v.y);
        SetGlobal("view_w", v.w);
        SetGlobal("view_h", v.h);
        EXPECT_EQ(CallScript("scr_ui_viewpos", {v.axis}), CValue(v.origin)) << v.w << " " << v.axis.real();
    }

    ZMObjectBase* element = Make(obj::o_empty, 77, 0);
    SetGlobal("view_w", 480);
    SetGlobal("view_xw2", 240);
    struct Group {
        CValue group;
        double x;
    };
    // Group 0 keeps the element's own x. The others give 240 + (group - 1) x 480 with the group
    // raised to at least 1, so 2.5 gives 960 and -2 gives 240.
    for (const Group& g : {Group{0, 77}, Group{1, 240}, Group{CValue(), 240}, Group{-2, 240}, Group{0.5, 240},
                           Group{2, 720}, Group{3, 1200}, Group{2.5, 960}})
        EXPECT_EQ(Call(element, "scr_ui_xgroup", {g.group}), CValue(g.x)) << g.group.real();
}

}  // namespace
