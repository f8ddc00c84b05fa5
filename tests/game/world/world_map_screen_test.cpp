// The world-map screen: exploration text, panning and zoom, selection,
// stage rectangles with their exit lines, frames and icons.
#include <gtest/gtest.h>

#include "tests/game/world/world_map_fixture.h"

namespace {

// Checks the screen through the draw calls it makes and the values it leaves behind. Each test
// edits some globals or worldMap cells, prints, then reads a CallSpy's arguments, the controller's
// variables or a global. Tests print repeatedly in the same room, so earlier settings stay in
// force until they are reset, and a spy that is reused is cleared before the next check.
class WorldMapScreenTest : public WorldMapTest {
protected:
    // Marks the first count stages of the list and unmarks the rest, so each call replaces the
    // previous share. The percentages noted in the test fit a total of 31: 24 / 31 = 77.4 % and 25
    // / 31 = 80.6 %.
    static void VisitPax(int count) {
        const int pax[] = {1,  4,  5,  7,  9,  10, 11, 13, 14, 15, 18, 24, 25,  32,  34,
                           38, 39, 40, 41, 42, 47, 48, 50, 52, 53, 56, 57, 100, 108, 117};
        for (int i = 0; i < 30; ++i) SetAt("stage_visited", pax[i], i < count ? 1 : 0);
    }
    // Compares whole strings; the checks for absence search for a part instead, so they catch the
    // text with any number.
    static bool HasText(const CallSpy& spy, const std::string& text) {
        for (const std::string& t : Texts(spy))
            if (t == text) return true;
        return false;
    }
};

TEST_F(WorldMapScreenTest, ExploredTextOnlyAboveEighty) {
    CallSpy spy({"draw_text_pixel"});
    VisitPax(24);  // 77.4 %
    Print();
    for (const std::string& t : Texts(spy)) EXPECT_EQ(t.find("EXPLORED"), std::string::npos) << t;
    VisitPax(25);  // 80.6 %
    spy.Clear();
    Print();
    // 80.6 appears as 80: the fraction is cut off, since rounding would give 81.
    EXPECT_TRUE(HasText(spy, "PAX EXPLORED: 80%"));
    SetGlobal("language", 1);
    spy.Clear();
    Print();
    EXPECT_TRUE(HasText(spy, "PAX ERKUNDET: 80%"));
    SetGlobal("language", 0);
    SetGlobal("planet_id", 7);
    spy.Clear();
    Print();
    for (const std::string& t : Texts(spy)) EXPECT_EQ(t.find("EXPLORED"), std::string::npos) << t;
}

TEST_F(WorldMapScreenTest, AHeldDirectionPansOncePerDrawnStage) {
    SetGlobal("move_right", 1);
    SetGlobal("mouseactive", 1);
    Print();
    // Stages 1 and 42 each add 0.12 * 64 = 7.68, so one Print moves the map by 15.36.
    EXPECT_DOUBLE_EQ(Control("mapMoveX"), 2 * 0.12 * 64);
    EXPECT_EQ(GlobalValue("mouseactive").real(), 0);
    SetGlobal("move_right", 0);
    SetGlobal("move_up", 1);
    Print();
    EXPECT_DOUBLE_EQ(Control("mapMoveY"), -2 * 0.12 * 64);

    // move_up is still held here, so an offset that stays 0 shows that panning depends on a stage
    // being drawn.
    SetGlobal("planet_id", 3);  // nothing drawn on BYRON
    SetControl("mapMoveY", 0);
    Print();
    EXPECT_EQ(Control("mapMoveY"), 0);
}

TEST_F(WorldMapScreenTest, PadZoomStaysWithinItsBounds) {
    SetGlobal("control_input", 2);
    // Separate arrays: slot 0 the active pad, held (1) or not (0).
    auto padArray = [](double first) {
        CValue a;
        a[9] = 0;
        a[0] = first;
        return a;
    };
    SetInstanceValue(m_control, "gp_s", padArray(0));
    for (const char* name : {"gpru", "gpdpu", "gprd", "gpdpd"}) SetInstanceValue(m_control, name, padArray(0));
    struct Case {
        const char* input;
        double from, to;
    };
    // Each press changes the scale by 1 and stops at 32 or 96. A scale already past a bound, such
    // as 29 or 99, is left as it is and not pulled back.
    for (const Case& c : {Case{"gpru", 64, 63}, Case{"gpdpu", 33, 32}, Case{"gpru", 32, 32}, Case{"gpru", 29, 29},
                          Case{"gprd", 64, 65}, Case{"gpdpd", 95, 96}, Case{"gprd", 96, 96}, Case{"gprd", 99, 99}}) {
        SetInstanceValue(m_control, c.input, padArray(1));
        SetGlobal("worldMapScale", c.from);
        Print();
        EXPECT_EQ(GlobalValue("worldMapScale").real(), c.to) << c.input << " from " << c.from;
        // Released again so that the next case is driven by its own button alone.
        SetInstanceValue(m_control, c.input, padArray(0));
    }
    SetGlobal("control_input", 0);
    SetInstanceValue(m_control, "gpru", padArray(1));
    SetGlobal("worldMapScale", 64);
    Print();
    EXPECT_EQ(GlobalValue("worldMapScale").real(), 64) << "keyboard and mouse: no pad zoom";
}

TEST_F(WorldMapScreenTest, OfTwoHitStagesTheHigherIdWinsAndAMissKeepsTheSelection) {
    PlaceStage(42, 0, 0);  // over stage 1
    Print();
    EXPECT_EQ(GlobalValue("stageSelect").real(), 42);
    PlaceStage(42, 1536, 0);
    // The selection is 42 from the first Print, so moving the map away shows that a miss does not
    // reset it.
    SetControl("mapMoveX", 5000);  // the centre over nothing
    Print();
    EXPECT_EQ(GlobalValue("stageSelect").real(), 42);
}

TEST_F(WorldMapScreenTest, ExitLinesAndZeroSizedStage65) {
    SetAt("worldMap", 1, 7, 1000);  // right exit
    SetAt("worldMap", 1, 8, 300);
    PlaceStage(65, 3000, 64, 0, 0);
    CallSpy spy({"draw_line_width", "draw_rectangle"});
    // Repeated calls give mapLerpX and mapLerpY time to settle; the expected positions below are
    // built from their values after the last Print.
    for (int n = 0; n < 30; ++n) Print();
    spy.Clear();
    Print();
    ASSERT_EQ(spy.Count("draw_line_width"), 1u);
    const CallSpy::Args& line = spy.Calls("draw_line_width")[0];
    const double ox = Control("mapLerpX"), oy = Control("mapLerpY");
    // The line starts at the stage's right edge, 1024 / 64 = 16, and not at the exit's own 1000 /
    // 64 = 15.625.
    EXPECT_DOUBLE_EQ(line.at(0).real(), ox + 16);
    EXPECT_DOUBLE_EQ(line.at(1).real(), oy + 300.0 / 64);
    EXPECT_DOUBLE_EQ(line.at(2).real() - line.at(0).real(), 512.0 / 64 - 1);
    EXPECT_EQ(line.at(4).real(), 2);
    bool zeroSized = false;
    // Looks for a filled rectangle (last argument 0) whose left and right sides coincide at 3000 /
    // 64 = 46.875 from the map's origin.
    for (const CallSpy::Args& r : spy.Calls("draw_rectangle"))
        if (r.at(0).real() == ox + 3000.0 / 64 && r.at(2).real() == r.at(0).real() && r.at(4).real() == 0)
            zeroSized = true;
    EXPECT_TRUE(zeroSized);
}

TEST_F(WorldMapScreenTest, BossIconsByFlagAndExitArrowsWithTheExplorerSkill) {
    PlaceStage(5, 3072, 0);    // Road Hunter, boss 2
    PlaceStage(93, 4096, 0);   // Spike Canyon, by unlock flag 2
    PlaceStage(40, 5120, 0);   // Dronetek HQ: boss 11 and a second icon
    CallSpy spy({"draw_sprite", "draw_sprite_ext"});
    Print();
    // Collects frame and alpha of each boss icon. Argument 8 exists only in draw_sprite_ext, so
    // the icons must be drawn with that call.
    auto frames = [&] {
        std::vector<std::pair<double, double>> out;
        for (const CallSpy::Args& a : Sprites(spy, spr::spr_1569)) out.emplace_back(a.at(1).real(), a.at(8).real());
        return out;
    };
    using Icons = std::vector<std::pair<double, double>>;
    // Four icons come from three stages: one each for 5 and 93, two for 40. Setting the four flags
    // below turns every one from frame 21 at 0.5 to frame 22 at 0.8.
    EXPECT_EQ(frames(), (Icons{{21, 0.5}, {21, 0.5}, {21, 0.5}, {21, 0.5}}));
    SetAt("stage_boss", 2, 1);
    SetAt("stage_unlock", 93, 2, 1);
    SetAt("stage_boss", 11, 1);
    SetAt("stage_unlock", 40, 3, 1);
    spy.Clear();
    Print();
    EXPECT_EQ(frames(), (Icons{{22, 0.8}, {22, 0.8}, {22, 0.8}, {22, 0.8}}));

    Exit(1000, 300, 0, -1);
    spy.Clear();
    Print();
    // Other frames of this sprite may be drawn; only frame 9, the exit arrow, must be absent
    // without the skill.
    for (const CallSpy::Args& a : Sprites(spy, spr::spr_1452)) EXPECT_NE(a.at(1).real(), 9);
    SetAt("skill", 60, 1);
    spy.Clear();
    Print();
    int arrows = 0;
    for (const CallSpy::Args& a : Sprites(spy, spr::spr_1452))
        if (a.at(1).real() == 9) {
            ++arrows;
            // The arrow takes over the exit's horizontal scale of -1.
            EXPECT_EQ(a.at(4).real(), -1);
            EXPECT_DOUBLE_EQ(a.at(8).real(), 0.5);
        }
    EXPECT_EQ(arrows, 1);
}

TEST_F(WorldMapScreenTest, PortalStagesFrameOrangeAndCitiesCyan) {
    auto countColour = [&](double colour) {
        CallSpy spy({"draw_set_colour"});
        Print();
        int count = 0;
        for (const CallSpy::Args& a : spy.Calls("draw_set_colour")) count += a.at(0).real() == colour ? 1 : 0;
        return count;
    };
    struct Case {
        int32_t stage;
        double colour;
    };
    for (const Case& c : {Case{100, 4235519}, Case{94, 16776960}, Case{109, 16776960}}) {
        // The colour may already be set elsewhere on the screen, so the test counts the increase
        // from placing one stage.
        const int before = countColour(c.colour);
        PlaceStage(c.stage, 4096, 0);
        EXPECT_EQ(countColour(c.colour), before + 1) << c.stage;
        // Planet 0 takes the stage off the current planet's map before the next one is placed at
        // the same spot.
        SetAt("worldMap", c.stage, 0, 0);
    }
}

TEST_F(WorldMapScreenTest, PlanetEmblemCursorAndNoRectangleForAnUnplacedPlanet) {
    SetGlobal("planet_id", 2);
    CallSpy spy({"draw_sprite", "draw_sprite_ext", "draw_rectangle"});
    Print();
    const auto emblem = Sprites(spy, spr::spr_1582);
    ASSERT_EQ(emblem.size(), 1u);
    // The frame is the planet's id less one: planet 2 gives frame 1.
    EXPECT_EQ(emblem[0].at(1).real(), 1);
    EXPECT_EQ(emblem[0].at(2).real(), 48);
    EXPECT_EQ(emblem[0].at(3).real(), 172);
    EXPECT_EQ(Sprites(spy, spr::spr_927).size(), 1u);
    EXPECT_EQ(spy.Count("draw_rectangle"), 2u) << "the two bands only";
}

}  // namespace
