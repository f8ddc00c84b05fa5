// The interface composition's corner fades, the hit-point, psi and oxygen
// bars, the energy counter, the minimap window, and the
// overlays drawn around them: low-health frame, brightness, copyright line,
// timed-mode and speed-run clocks and the letterbox frames; the pointer object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"
#include "tests/support/input_provider_forward.h"

namespace {

// The position that the input provider in the last test reports. The lambdas handed to it capture
// nothing, so what they read has to live at file scope.
int32_t g_pointerX = 0;
int32_t g_pointerY = 0;

constexpr double kWhite = 16777215;

// Tests start in a stage with inventory at 0 and no player. Fades, delayed parts and countdowns
// stay on the controller between calls, so calling a script again acts as its next frame, and a
// test that loops over cases must reset what the last case left.
class HudInterfaceTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a game that is not ready.
        if (HasFatalFailure()) return;
        SetGlobal("stage", 1);
        SetGlobal("inventory", 0);
        SetGlobal("player_exists", 0);
    }
    std::vector<Quad> Draw(const char* script, std::initializer_list<CValue> args = {}) {
        CallSpy spy({HUD_DRAWS});
        Ui(script, args);
        return Quads(spy);
    }
    double Own(const char* name) { return InstanceValue(Controller(), name).real(); }
    // The player standing at a point of the interface (the view at the room's origin).
    static void PlayerAt(double x, double y) {
        // Writes the globals the interface reads and makes no o_player instance. With the view's
        // corner at 0, room and interface coordinates are the same numbers, so x and y can be
        // chosen directly from screen positions.
        SetGlobal("player_exists", 1);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    // The texts draw_text_pixel was given.
    static std::vector<std::string> Texts(const CallSpy& spy) {
        std::vector<std::string> texts;
        // A first argument that is not a string is kept as an empty text, so the list still has
        // one entry per call.
        for (const CallSpy::Args& a : spy.Calls("draw_text_pixel")) texts.push_back(a[0].isString() ? a[0].text() : "");
        return texts;
    }
};

TEST_F(HudInterfaceTest, CornersFadeInAndFadeDownWhileThePlayerStandsBehindThem) {
    // The order matters: behind in the cases is an index into this array.
    const char* corners[] = {"alpha_top_left", "alpha_top_right", "alpha_bot_right", "alpha_bot_left"};
    struct Case {
        bool player;
        double x, y;
        int behind;  // index of the corner the player is behind, -1 for none
    };
    const Case cases[] = {
        {false, 0, 0, -1}, {true, 192, 108, -1}, {true, 20, 10, 0},  {true, 350, 20, 1},
        {true, 340, 200, 2}, {true, 40, 200, 3},  {true, 120, 20, -1},
    };
    for (const Case& c : cases) {
        for (const char* corner : corners) SetInstanceValue(Controller(), corner, 0);
        if (c.player) PlayerAt(c.x, c.y);
        else SetGlobal("player_exists", 0);
        CallSpy quiet({"scr_ui_minimap"});
        quiet.Answer("scr_ui_minimap", [](const CallSpy::Args&) { return CValue(); });
        Ui("scr_ui_main");
        for (const char* corner : corners) EXPECT_NEAR(Own(corner), 0.05, 1e-9) << corner << " fades in by 0.05";
        // From 0, steps of 0.05 take 20 calls to reach 1 and 6 to reach 0.3, so 40 calls also show
        // that the fade holds there. The corner over the player rises like the others at first and
        // then stops at 0.3.
        for (int frame = 1; frame < 40; ++frame) Ui("scr_ui_main");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Own(corners[i]), i == c.behind ? 0.3 : 1, 1e-9) << corners[i] << " at " << c.x << ", " << c.y;
    }
    // Stepping out from behind a corner brings it back up in steps.
    PlayerAt(192, 108);
    Ui("scr_ui_main");
    EXPECT_NEAR(Own("alpha_top_right"), 1, 1e-9);
    EXPECT_NEAR(Own("alpha_top_left"), 1, 1e-9);
}

TEST_F(HudInterfaceTest, HitPointPsiAndOxygenBarsTopLeft) {
    PlayerAt(192, 108);
    SetGlobal("player_hpmax", 20);
    SetGlobal("player_hp", 10);
    SetGlobal("player_psimax", 400);
    SetGlobal("player_psi", 100);
    SetGlobal("player_oxygen_max", 360);
    SetGlobal("player_oxygen", 360);
    SetGlobal("player_poison", 0);
    CallSpy spy({HUD_DRAWS, "draw_number"});
    // The inside of a bar is 64 wide, so 10 of 20 fills 32 and 100 of 400 fills 16. The
    // backgrounds have 0.6 of the alpha passed in, here 0.3. Oxygen is at its maximum and adds no
    // bar.
    Ui("scr_ui_bars", {0.5});
    EXPECT_EQ(QuadsOf(spy, spr::spr_886), (std::vector<Quad>{
                              {spr::spr_886, 0, 8, 6, 66, 6, kWhite, 0.3, 0},
                              {spr::spr_886, 2, 9, 7, 32, 4, kWhite, 0.5, 0},
                              {spr::spr_886, 1, 9, 7, 32, 4, kWhite, 0.5, 0},
                              {spr::spr_886, 0, 8, 13, 66, 4, kWhite, 0.3, 0},
                              {spr::spr_886, 3, 9, 14, 16, 2, kWhite, 0.5, 0},
                          }));
    ASSERT_EQ(spy.Count("draw_number"), 1u);
    EXPECT_EQ(spy.Calls("draw_number")[0][0], CValue(10));

    // A loss shows at once; the trailing part closes a tenth of the gap per frame.
    SetGlobal("player_hp", 5);
    spy.Clear();
    Ui("scr_ui_bars", {1});
    std::vector<Quad> quads = QuadsOf(spy, spr::spr_886);
    ASSERT_GE(quads.size(), 3u);
    // The delayed value goes from 10 to 10 - (10 - 5) / 10 = 9.5, which is 30.4 of the 64 pixels,
    // while the current part is already at 5 / 20 x 64 = 16.
    EXPECT_NEAR(quads[1].w, 64 * 9.5 / 20, 1e-9);
    EXPECT_NEAR(quads[2].w, 16, 1e-9);

    // Poison tints the current part; short of air adds the oxygen bar.
    SetGlobal("player_poison", 3);
    SetGlobal("player_oxygen", 90);
    spy.Clear();
    Ui("scr_ui_bars", {1});
    quads = QuadsOf(spy, spr::spr_886);
    // The five quads from before plus the oxygen bar's background and fill. Oxygen is drawn last,
    // so the earlier indices still hold, and 90 / 360 x 64 = 16 is its fill.
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[2].frame, 5);
    EXPECT_EQ(quads[5], (Quad{spr::spr_886, 0, 8, 18, 66, 3, kWhite, 0.6, 0}));
    EXPECT_EQ(quads[6], (Quad{spr::spr_886, 4, 9, 19, 16, 1, kWhite, 1, 0}));

    // Values past the maximum stay within the bar; none at all draws no fill.
    SetGlobal("player_hp", 30);
    SetGlobal("player_psi", 0);
    spy.Clear();
    Ui("scr_ui_bars", {1});
    quads = QuadsOf(spy, spr::spr_886);
    // Unlimited, 30 of 20 would be 96 pixels wide.
    EXPECT_EQ(quads[2].w, 64);
    for (const Quad& q : quads) EXPECT_NE(q.frame, 3) << "no psi fill at 0";

    SetGlobal("player_exists", 0);
    spy.Clear();
    Ui("scr_ui_bars", {1});
    EXPECT_TRUE(Quads(spy).empty());
}

// The hit-point figure reads what the bar shows: a living player, whose bar
// always has a fill, never reads 0, however small a poison tick left the
// hit points.
TEST_F(HudInterfaceTest, TheHitPointFigureOfALivingPlayerIsNeverZero) {
    struct Case {
        double hp, shown;
    };
    // Above 0 the figure is the rounded value but at least 1: 0.4 gives 1, yet 19.4 gives 19, so
    // it is not simply rounded up. At 0 and below it is 0, so -2 never shows as a negative number.
    const Case cases[] = {{0.4, 1}, {0.5, 1}, {1.6, 2}, {10, 10}, {19.4, 19}, {0, 0}, {-2, 0}};
    PlayerAt(192, 108);
    SetGlobal("player_hpmax", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        SetGlobal("player_hp", c.hp);
        CallSpy spy({HUD_DRAWS, "draw_number"});
        Ui("scr_ui_bars", {1});
        ASSERT_EQ(spy.Count("draw_number"), 1u);
        EXPECT_EQ(spy.Calls("draw_number")[0][0], CValue(c.shown));
    }
}

TEST_F(HudInterfaceTest, TheEnergyCounterTurnsBlueWhenALevelIsPaidFor) {
    // Colour numbers keep red in the lowest byte, so this is 255 x 65536 + 128 x 256: full blue,
    // half green and no red.
    constexpr double kBlue = 16744448;
    struct Case {
        int32_t room;
        double energy, reserve, req, inventory;
        bool shown;
        double colour;
        bool reserveShown;
    };
    // The number turns blue once energy and reserve together reach player_req, equality included:
    // 2386 alone does, and so does 2000 + 400 = 2400. An energy of 0 is shown in rm_stats but
    // hidden in rm_stage_ionStart, where 5 is enough to show it.
    const Case cases[] = {
        {rm::rm_stats, 100, 0, 2386, 0, true, kWhite, false},
        {rm::rm_stats, 2386, 0, 2386, 0, true, kBlue, false},
        {rm::rm_stats, 2000, 400, 2386, 0, true, kBlue, true},
        {rm::rm_stats, 0, 0, 2386, 0, true, kWhite, false},
        {rm::rm_stats, 100, 0, 2386, 1, false, 0, false},
        {rm::rm_stage_ionStart, 0, 0, 2386, 0, false, 0, false},
        {rm::rm_stage_ionStart, 5, 0, 2386, 0, true, kWhite, false},
    };
    for (const Case& c : cases) {
        // The room is entered before the globals are written, so that nothing set on entering
        // replaces the case's values.
        if (c.room != rm::rm_stats) m_controller = Enter(c.room);
        SetGlobal("player_energy", c.energy);
        SetGlobal("player_reserve", c.reserve);
        SetGlobal("player_req", c.req);
        SetGlobal("inventory", c.inventory);
        CallSpy spy({"draw_number"});
        Ui("scr_ui_souls", {0.8});
        if (!c.shown) {
            EXPECT_EQ(spy.Count("draw_number"), 0u) << c.energy;
            continue;
        }
        ASSERT_EQ(spy.Count("draw_number"), c.reserveShown ? 2u : 1u) << c.energy;
        const CallSpy::Args& number = spy.Calls("draw_number")[0];
        EXPECT_EQ(number[0], CValue(c.energy));
        EXPECT_EQ(number[1], CValue(380));
        EXPECT_EQ(number[3], CValue(c.colour)) << c.energy << " " << c.reserve;
        EXPECT_EQ(number[4], CValue(0.8));
        if (c.reserveShown) {
            EXPECT_EQ(spy.Calls("draw_number")[1][0], CValue(c.reserve));
            // Digits are 5 pixels wide, so the reserve ends 20 pixels left of 380 when the energy
            // is 2000. A number with more digits would push it further.
            EXPECT_EQ(spy.Calls("draw_number")[1][1], CValue(380 - 4 * 5)) << "left of the four digits";
        }
    }
}

TEST_F(HudInterfaceTest, TheMinimapWaitsForTheFogAndHidesWhereItMust) {
    SetInstanceValue(Controller(), "mapData", CallBuiltin("array_create", {1, 0}));
    SetInstanceValue(Controller(), "mapFog", CallBuiltin("array_create", {1, 0}));
    SetInstanceValue(Controller(), "mapWait", 10);
    SetInstanceValue(Controller(), "minimap", 1);
    SetInstanceValue(Controller(), "mapCorX", 40.5);
    SetInstanceValue(Controller(), "mapCorY", 12.25);
    CallSpy spy({"scrMapDraw"});
    spy.Answer("scrMapDraw", [](const CallSpy::Args&) { return CValue(); });
    // mapWait loses one per call, so these ten use it up and the next call is the first to draw.
    // It stays used up for the cases below, which then depend on their own settings alone.
    for (int frame = 0; frame < 10; ++frame) Ui("scr_ui_minimap", {1});
    EXPECT_EQ(spy.Count("scrMapDraw"), 0u) << "ten frames for the fog to load";
    Ui("scr_ui_minimap", {0.5});
    ASSERT_EQ(spy.Count("scrMapDraw"), 1u);
    // 0.35 is 0.7 x the 0.5 passed in. The fractions in 40.5 and 12.25 show that the map position
    // is handed on without rounding.
    EXPECT_EQ(spy.Calls("scrMapDraw")[0],
              (CallSpy::Args{343, 188, 0.35, Own("mapSizeW"), Own("mapSizeH"), 40.5, 12.25}));

    struct Case {
        double shown, disable, inventory;
        bool player;
        double x, y;
        bool drawn;
    };
    // Half extents: the window reaches w to the left of 343 and h below 188. A player at w + 3
    // still hides it and at w + 5 no longer does, so the side margin ends between the two; below,
    // h + 2 is already clear.
    const double w = Own("mapSizeW"), h = Own("mapSizeH");
    const Case cases[] = {
        {1, 0, 0, false, 0, 0, true},           {0, 0, 0, false, 0, 0, false},
        {1, 1, 0, false, 0, 0, false},          {1, 0, 1, false, 0, 0, false},
        {1, 0, 0, true, 343, 188, false},       {1, 0, 0, true, 343 - w - 3, 188, false},
        {1, 0, 0, true, 343 - w - 5, 188, true}, {1, 0, 0, true, 343, 188 + h + 2, true},
        {1, 0, 0, true, 100, 100, true},
    };
    for (const Case& c : cases) {
        SetInstanceValue(Controller(), "minimap", c.shown);
        SetInstanceValue(Controller(), "disableMinimap", c.disable);
        SetGlobal("inventory", c.inventory);
        if (c.player) PlayerAt(c.x, c.y);
        else SetGlobal("player_exists", 0);
        spy.Clear();
        Ui("scr_ui_minimap", {1});
        EXPECT_EQ(spy.Count("scrMapDraw"), c.drawn ? 1u : 0u) << c.shown << " " << c.disable << " " << c.inventory << " " << c.x << ", "
                                                             << c.y;
    }
}

TEST_F(HudInterfaceTest, TheLowHealthFramePulsesAndBeatsEvery40Frames) {
    PlayerAt(192, 108);
    SetGlobal("player_hpmax", 40);
    SetGlobal("pause", 0);
    SetGlobal("loading", 0);
    SetGlobal("blink", 1);
    struct Case {
        double stage, hp;
        bool shown;
    };
    // With a maximum of 40 the frame shows at 10 but not at 11, so a quarter still counts as low.
    // At 0 it is hidden, and so it is outside a stage.
    const Case cases[] = {{1, 10, true}, {1, 1, true}, {1, 11, false}, {1, 0, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SetGlobal("stage", c.stage);
        SetGlobal("player_hp", c.hp);
        // The beat sounds when auaSound is 0, and the same call sets it to 40. Resetting it makes
        // a sound due in each case, whatever the previous one left behind.
        SetInstanceValue(Controller(), "auaSound", 0);
        CallSpy spy({"scrDrawRectangle", "scr_sfx"});
        Ui("scr_ui_dmgframe");
        if (!c.shown) {
            EXPECT_EQ(spy.Order().size(), 0u) << c.stage << " " << c.hp;
            continue;
        }
        ASSERT_EQ(spy.Count("scrDrawRectangle"), 4u);
        EXPECT_EQ(spy.Calls("scrDrawRectangle")[0], (CallSpy::Args{0, 0, 384, 4, 255, 0.6}));
        ASSERT_EQ(spy.Count("scr_sfx"), 1u);
        EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(176));
        EXPECT_EQ(Own("auaSound"), 40);
        Ui("scr_ui_dmgframe");
        EXPECT_EQ(spy.Count("scr_sfx"), 1u) << "the beat waits while auaSound counts";
    }
}

TEST_F(HudInterfaceTest, BrightnessAboveOneAddsLight) {
    struct Case {
        double brightness;
        bool drawn;
        double alpha;
    };
    // The alpha is (brightness - 1) x 0.35 and stops at 0.35: 1.5 gives 0.175, and 3 gives no more
    // than 2. At 1 and below the blend mode is not touched either.
    const Case cases[] = {{1, false, 0}, {0.5, false, 0}, {1.5, true, 0.175}, {2, true, 0.35}, {3, true, 0.35}};
    for (const Case& c : cases) {
        SetGlobal("brightness", c.brightness);
        CallSpy spy({"scrDrawRectangle", "gpu_set_blendmode"});
        Ui("scr_ui_brightness");
        if (!c.drawn) {
            EXPECT_EQ(spy.Order().size(), 0u) << c.brightness;
            continue;
        }
        EXPECT_EQ(spy.Order(), (std::vector<std::string>{"gpu_set_blendmode", "scrDrawRectangle", "gpu_set_blendmode"}));
        // In GameMaker 1 is bm_add and 0 is bm_normal. The reset has to follow the rectangle, or
        // whatever is drawn next would be added as light too.
        EXPECT_EQ(spy.Calls("gpu_set_blendmode")[0][0], CValue(1));
        EXPECT_EQ(spy.Calls("gpu_set_blendmode")[1][0], CValue(0));
        const CallSpy::Args& rect = spy.Calls("scrDrawRectangle")[0];
        EXPECT_EQ(rect[2], CValue(384));
        EXPECT_EQ(rect[3], CValue(216));
        EXPECT_NEAR(rect[5].real(), c.alpha, 1e-9) << c.brightness;
    }
}

TEST_F(HudInterfaceTest, TheClocksAndTheCopyrightLineShowWhereTheyBelong) {
    SetGlobal("blink", 0);
    // The timed mode's clock, red in its last minute.
    struct Clock {
        double homerun, stage, time;
        const char* text;
        double colour;
    };
    // Times are in seconds: 3725 = 3600 + 2 x 60 + 5. The clock needs both homerun and stage, and
    // it still shows at 0. A null text marks a case that draws nothing.
    const Clock clocks[] = {
        {0, 1, 500, nullptr, 0}, {1, 0, 500, nullptr, 0}, {1, 1, 3725, "1:02:05", kWhite}, {1, 1, 30, "0:00:30", 255},
        {1, 1, 0, "0:00:00", 255},
    };
    for (const Clock& c : clocks) {
        SetGlobal("homerun", c.homerun);
        SetGlobal("stage", c.stage);
        SetGlobal("homerun_time", c.time);
        CallSpy spy({"draw_text_pixel"});
        Ui("scr_ui_homerun");
        if (c.text == nullptr) {
            EXPECT_EQ(spy.Count("draw_text_pixel"), 0u);
            continue;
        }
        EXPECT_EQ(Texts(spy), std::vector<std::string>{c.text});
        EXPECT_EQ(spy.Calls("draw_text_pixel")[0][5], CValue(c.colour)) << c.time;
    }

    // The speed-run clock only once asked for.
    SetGlobal("hardmode", 1);
    // The three entries are equal, so the text is 0:01:15 whichever one is read: 75 = 60 + 15.
    SetGlobal("time_mode", CallBuiltin("array_create", {3, 75}));
    {
        CallSpy spy({"draw_text_pixel"});
        Ui("scr_ui_speedrun");
        EXPECT_EQ(spy.Count("draw_text_pixel"), 0u);
        SetGlobal("speedrun", 1);
        Ui("scr_ui_speedrun");
        EXPECT_EQ(Texts(spy), std::vector<std::string>{"0:01:15"});
        SetGlobal("speedrun", 0);
    }

    // The copyright line: the title page of the menu room only.
    {
        CallSpy spy({"draw_text_pixel"});
        Ui("scr_ui_copyright");
        EXPECT_EQ(spy.Count("draw_text_pixel"), 0u) << "not in the statistics room";
    }
    m_controller = Enter(rm::rm_menu);
    ASSERT_NE(m_controller, nullptr);
    for (double page : {1, 2}) {
        SetGlobal("menu_group", page);
        CallSpy spy({"draw_text_pixel"});
        Ui("scr_ui_copyright");
        if (page != 1) {
            EXPECT_EQ(spy.Count("draw_text_pixel"), 0u);
            continue;
        }
        const std::vector<std::string> texts = Texts(spy);
        ASSERT_EQ(texts.size(), 2u);
        // The version comes from the game's own global, so a new number does not break the test.
        EXPECT_EQ(texts[0], "VANTOR V" + std::string(GlobalValue("version").text()));
        EXPECT_EQ(spy.Calls("draw_text_pixel")[0][2], CValue(208));
    }
}

TEST_F(HudInterfaceTest, LetterboxFramesSlideInAndOut) {
    SetGlobal("cinematic", 0);
    SetInstanceValue(Controller(), "cinemaBlend", 0);
    EXPECT_TRUE(Draw("scr_ui_windowframes").empty());
    SetGlobal("cinematic", 1);
    std::vector<double> bands;
    // The bands grow by 2.4 per frame up to 24, reached on the tenth frame at index 9. The two
    // frames after it show that they stop there. The lower band starts at 216 minus the height, so
    // both close in alike.
    for (int frame = 0; frame < 12; ++frame) {
        CallSpy spy({"scrDrawRectangle"});
        Ui("scr_ui_windowframes");
        ASSERT_EQ(spy.Count("scrDrawRectangle"), 2u);
        bands.push_back(spy.Calls("scrDrawRectangle")[0][3].real());
        EXPECT_EQ(spy.Calls("scrDrawRectangle")[1][1].real(), 216 - bands.back());
    }
    EXPECT_NEAR(bands[0], 2.4, 1e-9);
    EXPECT_NEAR(bands[9], 24, 1e-9);
    EXPECT_NEAR(bands[11], 24, 1e-9);
    // The controller's cinema blend holds them as well; without either they slide out.
    SetGlobal("cinematic", 0);
    // No draw may come between this and the line above: one with neither setting on would already
    // shorten the bands and change the count below.
    SetInstanceValue(Controller(), "cinemaBlend", 1);
    EXPECT_EQ(Draw("scr_ui_windowframes").size(), 2u);
    SetInstanceValue(Controller(), "cinemaBlend", 0);
    // The draws show 21.6 down to 2.4, which makes nine, and the tenth reaches 0 and draws
    // nothing. The limit of 20 ends the loop if the bands never close.
    int frames = 0;
    while (!Draw("scr_ui_windowframes").empty() && frames < 20) ++frames;
    EXPECT_EQ(frames, 9);
}

TEST_F(HudInterfaceTest, ThePointerObjectKeepsThePointerGlobalsOnTheMouse) {
    CPointerInput pointer{[] { return g_pointerX; }, [] { return g_pointerY; }};
    // Declared after pointer and so destroyed before it, which means the provider is still alive
    // for as long as this scope lasts.
    ProviderScope<IInputProvider> installed(Input_SetProvider, &pointer);
    ZMObjectBase* cursor = FirstInstance(obj::o_mouse);
    ASSERT_NE(cursor, nullptr);
    // Cleared so that the 1 found after the first frame must have been written during it. It is
    // not cleared between points, so the later ones check that it stays set.
    SetGlobal("control_mouse", 0);
    const int32_t points[][2] = {{10, 20}, {200, 150}, {383, 0}};
    for (const auto& p : points) {
        g_pointerX = p[0];
        g_pointerY = p[1];
        Run(1);
        EXPECT_EQ(GlobalValue("mousex").real(), p[0]);
        EXPECT_EQ(GlobalValue("mousey").real(), p[1]);
        EXPECT_EQ(Get(cursor, "x"), p[0]);
        EXPECT_EQ(Get(cursor, "y"), p[1]);
        EXPECT_EQ(GlobalValue("control_mouse").real(), 1);
    }
}

}  // namespace
