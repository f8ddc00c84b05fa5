// The block editor's frame: the selection's bounds, the keyboard cursor and the
// grid snap, the build area, what each placement kind needs around it, the click
// cooldown, and the world held still while editing.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/editor/editor_fixture.h"

namespace {

class EditorStepTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = EnterEditor(rm::rm_stage_ionByCity, 600);
        ASSERT_NE(m_player, nullptr);
    }
    // One editor frame on the player, as its Draw event runs it.
    void Step() { CallScriptAs(m_player, "scr_editor"); }
    // Whether the corner markers of the last frame said the selection fits.
    static bool MarkedPlaceable(const CallSpy& spy) {
        bool ok = false;
        for (const CallSpy::Args& args : spy.Calls("draw_sprite_ext"))
            if (args.at(0).real() == spr::spr_editor_corner_ok) ok = true;
        return ok;
    }
    double Num(const char* name) const { return InstanceValue(m_player, name).real(); }
    ZMObjectBase* m_player = nullptr;
};

TEST_F(EditorStepTest, TheSelectionStaysBetweenOneAndEditMax) {
    for (const auto& [from, to] : {std::pair{0.0, 1.0}, {-5.0, 1.0}, {500.0, 220.0}, {57.0, 57.0}}) {
        SetInstanceValue(m_player, "editSelect", from);
        Step();
        EXPECT_EQ(Num("editSelect"), to) << from;
    }
}

TEST_F(EditorStepTest, TheKeyboardCursorStartsAboveThePlayerAndItsOffsetStopsAt160) {
    SetGlobal("mouseactive", 0);
    SetInstanceValue(m_player, "editMoveX", 159);
    SetInstanceValue(m_player, "editMoveY", -159);
    SetGlobal("look_right", 1);
    SetGlobal("look_up", 1);
    for (int i = 0; i < 3; ++i) Step();
    SetGlobal("look_right", 0);
    SetGlobal("look_up", 0);
    EXPECT_EQ(Num("editMoveX"), 160);
    EXPECT_EQ(Num("editMoveY"), -160);
    SetInstanceValue(m_player, "editMoveX", 0);
    SetInstanceValue(m_player, "editMoveY", 0);
    Scanned(17);
    SetInstanceValue(m_player, "editSelect", 17);
    CallSpy spy({"mouse_check_button_pressed"});
    spy.Answer("mouse_check_button_pressed", [](const CallSpy::Args&) { return CValue(1); });
    Step();
    EXPECT_EQ(Num("createBlock"), 1);
    EXPECT_EQ(Num("createBlockX"), GlobalValue("playerx").real() + 64);
    EXPECT_EQ(Num("createBlockY"), GlobalValue("playery").real() - 64 + 1) << "543 - 64 rounds to the grid";
}

TEST_F(EditorStepTest, TheCursorSnapsToTheGridByRoundingAndStaysInsideTheView) {
    SetGlobal("mouseactive", 1);
    Scanned(17);
    SetInstanceValue(m_player, "editSelect", 17);
    const double vx = GlobalValue("view_x").real(), vxw = GlobalValue("view_xw").real();
    const double vy = GlobalValue("view_y").real();
    CallSpy spy({"mouse_check_button_pressed"});
    spy.Answer("mouse_check_button_pressed", [](const CallSpy::Args&) { return CValue(1); });
    const struct {
        double mx, my, sx, sy;
    } cases[] = {{603, 403, 600, 400}, {605, 405, 608, 408}, {vx + 1, vy + 1, vx, vy}};
    for (const auto& c : cases) {
        SetGlobal("mousex", c.mx);
        SetGlobal("mousey", c.my);
        SetInstanceValue(m_player, "editCooldown", 0);
        SetInstanceValue(m_player, "createBlock", 0);
        Step();
        EXPECT_EQ(Num("createBlockX"), c.sx) << c.mx;
        EXPECT_EQ(Num("createBlockY"), c.sy) << c.my;
    }
    // The keyboard cursor beyond the view's right edge is clamped to it.
    SetGlobal("mouseactive", 0);
    SetInstanceValue(m_player, "editMoveX", 160);
    SetGlobal("playerx", vxw - 100);
    SetInstanceValue(m_player, "editCooldown", 0);
    SetInstanceValue(m_player, "createBlock", 0);
    Step();
    EXPECT_EQ(Num("createBlockX"), vxw);
}

TEST_F(EditorStepTest, APlacementOnTheBuildAreasEdgeIsArmedButRefused) {
    Scanned(17);
    SetInstanceValue(m_player, "editSelect", 17);
    SetGlobal("mouseactive", 0);
    CallSpy spy({"mouse_check_button_pressed", "scr_popup", "scr_sfx", "scr_create_depth"});
    spy.Answer("mouse_check_button_pressed", [](const CallSpy::Args&) { return CValue(1); });
    // x = 300 is off the grid: the keyboard cursor left of a view starting there is clamped onto it.
    for (const auto& [x, y, viewX] : {std::tuple{297.0, 400.0, 300.0}, {600.0, 512.0, 408.0}}) {
        SetGlobal("view_x", viewX);
        SetGlobal("view_xw", viewX + 384);
        SetGlobal("playerx", 600);
        SetGlobal("playery", 543);
        Aim(m_player, x, y);
        SetInstanceValue(m_player, "editCooldown", 0);
        SetInstanceValue(m_player, "createBlock", 0);
        spy.Clear();
        Step();
        ASSERT_EQ(Num("createBlock"), 1) << x << " " << y;
        Step();
        EXPECT_EQ(Num("createBlock"), 0);
        EXPECT_EQ(Num("editCooldown"), 20);
        ASSERT_EQ(spy.Count("scr_popup"), 1u);
        EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "NO SCAN DATA FOUND");
        for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) EXPECT_NE(args.at(3).real(), obj::o_blockmetal64);
    }
    EXPECT_FALSE(LayoutExists("EditorByron.ini"));
}

TEST_F(EditorStepTest, EachPlacementKindNeedsItsOwnSurroundings) {
    ScanAll();
    SetGlobal("mouseactive", 1);
    // A solid 16 px block whose top edge is the line y = 400, from x 592 to 608.
    ZMObjectBase* block = Place(obj::o_block_1616, 600, 408);
    ASSERT_NE(block, nullptr);
    struct Case {
        int32_t row;
        double x, y;  // the snapped point
        bool fits;
        const char* why;
    };
    std::vector<Case> cases;
    for (int32_t row : {17, 18, 28}) {
        cases.push_back({row, 680, 440, true, "free air"});
        cases.push_back({row, 600, 408, false, "inside a solid"});
    }
    for (int32_t row : {25, 29, 201, 204, 205}) {
        cases.push_back({row, 600, 408, true, "inside a solid"});
        cases.push_back({row, 680, 440, false, "free air"});
    }
    for (int32_t row : {26, 27, 44, 45, 181}) {
        cases.push_back({row, 680, 440, false, "nothing below"});
        cases.push_back({row, 600, 408, false, "inside a solid"});
    }
    cases.push_back({99, 680, 440, false, "nothing above"});
    for (const Case& c : cases) {
        SetInstanceValue(m_player, "editSelect", c.row);
        SetGlobal("mousex", c.x);
        SetGlobal("mousey", c.y);
        CallSpy spy({"draw_sprite_ext"});
        Step();
        EXPECT_EQ(MarkedPlaceable(spy), c.fits) << "row " << c.row << ": " << c.why;
    }
    // Support just beside the footprint: a grounded row needs a solid under its bottom
    // edge, a hanging row one over its top edge; touching only the border is free.
    for (int32_t row : {26, 99}) {
        SetInstanceValue(m_player, "editSelect", row);
        const CValue sprite = InstanceValue(m_player, "objSprite")[row];
        const bool drawn = CallBuiltin("sprite_exists", {sprite}).truth();
        const double h = drawn ? CallBuiltin("sprite_get_height", {sprite}).real() : 8;
        const double yo = drawn ? CallBuiltin("sprite_get_yoffset", {sprite}).real() : 0;
        const double sy = row == 99 ? 416 + yo : 400 - h + yo;  // top edge at the block's bottom, or bottom at its top
        if (static_cast<int>(sy) % 8 != 0) continue;  // the grid cannot reach the contact point
        SetGlobal("mousex", 600);
        SetGlobal("mousey", sy);
        CallSpy spy({"draw_sprite_ext", "draw_line"});
        Step();
        EXPECT_TRUE(MarkedPlaceable(spy)) << "row " << row;
        EXPECT_EQ(spy.Count("draw_line"), 1u);
    }
}

TEST_F(EditorStepTest, ClicksInTheCooldownAreSilentAndEditingHoldsTheWorld) {
    Scanned(17);
    SetInstanceValue(m_player, "editSelect", 17);
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 680);
    SetGlobal("mousey", 440);
    SetGlobal("firemode", 2);
    CallSpy spy({"mouse_check_button_pressed", "scr_sfx"});
    spy.Answer("mouse_check_button_pressed", [](const CallSpy::Args&) { return CValue(1); });
    Run(1);
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    EXPECT_EQ(GlobalValue("stoptime").real(), 60);
    EXPECT_EQ(spy.CountBy("scr_sfx", m_player), 1u) << "the accepted click";
    spy.Clear();
    for (int i = 0; i < 18; ++i) {
        Run(1);
        EXPECT_EQ(GlobalValue("firemode").real(), 0);
        EXPECT_EQ(GlobalValue("stoptime").real(), 60);
    }
    EXPECT_EQ(spy.CountBy("scr_sfx", m_player), 0u) << "placing and the cooldown make no click sound";
    EXPECT_GT(Num("editCooldown"), 0);
}

}  // namespace
