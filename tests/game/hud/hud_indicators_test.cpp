// The key icon, the damage and heal flashes, the oxygen icon, the interface
// composition, the save icon and the debug overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

constexpr double kWhite = 16777215;

class HudIndicatorsTest : public HudTest {
protected:
    // The fades are kept on the controller, so each call counts as one more frame. The spy is new
    // each time and returns the quads of that frame alone.
    std::vector<Quad> Draw(const char* script, std::initializer_list<CValue> args = {}) {
        CallSpy spy({HUD_DRAWS});
        Ui(script, args);
        return Quads(spy);
    }
};

TEST_F(HudIndicatorsTest, TheKeyIconShowsOnlyInAStageWithNothingInTheWay) {
    struct Case {
        double inventory, stage, loading;
        const char* dialog;
        double key;
        bool shown;
    };
    // Each hidden case changes one thing from the first: the inventory value, the stage, loading,
    // the dialog or the key. Inventory values 1 and 4 keep the icon. player_key also picks the
    // picture, so 3 draws frame 3.
    const Case cases[] = {
        {0, 1, 0, "", 3, true},  {1, 1, 0, "", 3, true},  {4, 1, 0, "", 3, true},   {2, 1, 0, "", 3, false},
        {3, 1, 0, "", 3, false}, {5, 1, 0, "", 3, false}, {0, 0, 0, "", 3, false},  {0, 1, 1, "", 3, false},
        {0, 1, 0, "HI", 3, false}, {0, 1, 0, "", 0, false},
    };
    for (const Case& c : cases) {
        SetGlobal("inventory", c.inventory);
        SetGlobal("stage", c.stage);
        SetGlobal("loading", c.loading);
        SetGlobal("dialog", c.dialog);
        SetGlobal("player_key", c.key);
        const std::vector<Quad> quads = Draw("scrUiKeys", {0.7});
        if (!c.shown) {
            EXPECT_TRUE(quads.empty()) << c.inventory << " " << c.stage << " " << c.loading << " " << c.dialog;
            continue;
        }
        EXPECT_EQ(quads, (std::vector<Quad>{{spr::spr_1416, 3, 344, 211, 8, 8, kWhite, 0.7, 0}})) << c.inventory;
    }
}

TEST_F(HudIndicatorsTest, LossAndGainStartFlashesThatFadeOver100Frames) {
    SetGlobal("player_hp", GlobalValue("player_hp"));
    // A change is found by comparing player_hp with the controller's hp_temp, so both must be 20
    // for the first call to stay without a flash.
    SetInstanceValue(Controller(), "hp_temp", 20);
    SetGlobal("player_hp", 20);
    EXPECT_TRUE(Draw("scr_ui_damage").empty()) << "no change, no flash";

    SetGlobal("player_hp", 15);
    std::vector<Quad> quads = Draw("scr_ui_damage");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0], (Quad{spr::spr_880, 0, 0, 0, 416, 224, kWhite, 0.8, 0}));
    quads = Draw("scr_ui_damage");
    ASSERT_EQ(quads.size(), 1u);
    // The first draw shows the full 0.8 and the fade then takes 0.008 per frame, which uses it up
    // in 100 frames.
    EXPECT_NEAR(quads[0].alpha, 0.792, 1e-9);

    SetGlobal("player_hp", 18);
    quads = Draw("scr_ui_damage");
    ASSERT_EQ(quads.size(), 2u) << "both at once, the heal over the damage";
    EXPECT_EQ(quads[1].sprite, spr::spr_881);
    EXPECT_EQ(quads[1].alpha, 0.6);

    // Three damage draws and one heal draw have happened so far. Two and none are counted here,
    // and the + 1 in the checks adds the remaining one of each, so the loop has to supply 97 and
    // 99. Its 120 frames leave room to see both flashes end.
    int damageFrames = 2, healFrames = 0;
    for (int frame = 0; frame < 120; ++frame)
        for (const Quad& q : Draw("scr_ui_damage")) ++(q.sprite == spr::spr_880 ? damageFrames : healFrames);
    EXPECT_EQ(damageFrames + 1, 100);
    EXPECT_EQ(healFrames + 1, 100);
}

TEST_F(HudIndicatorsTest, TheOxygenIconShowsBetweenOneAndTheMaximum) {
    SetGlobal("player_oxygen_max", 360);
    struct Case {
        double oxygen;
        bool shown;
    };
    // Both bounds are exclusive: 1.5 shows the icon, but 1 and 360 do not.
    for (const Case& c : {Case{200, true}, Case{1.5, true}, Case{360, false}, Case{1, false}, Case{0, false}}) {
        SetGlobal("player_oxygen", c.oxygen);
        const std::vector<Quad> quads = Draw("scr_ui_oxygen");
        if (c.shown) EXPECT_EQ(quads, (std::vector<Quad>{{spr::spr_932, 0, 156, 2, 16, 16, kWhite, 1, 0}}));
        else EXPECT_TRUE(quads.empty()) << c.oxygen;
    }
}

TEST_F(HudIndicatorsTest, TheCompositionDrawsItsPartsInOrderInAStage) {
    // The list is both what the spy watches and the order expected. The erase below drops index 6,
    // which has to remain scr_ui_quickbar if parts are added or moved.
    const std::vector<const char*> parts = {"scr_ui_damage", "scr_ui_bars", "scr_ui_souls",   "scr_ui_minimap",
                                            "scrUiKeys",     "scr_ui_ammo", "scr_ui_quickbar", "scr_ui_crafting"};
    const std::vector<std::string> all(parts.begin(), parts.end());
    std::vector<std::string> noQuickbar = all;
    noQuickbar.erase(noQuickbar.begin() + 6);
    struct Case {
        int32_t room;
        double stage, hide;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {rm::rm_stats, 1, 0, all},
        {rm::rm_stats, 1, 1, {}},
        {rm::rm_stats, 0, 0, {}},
        {rm::rm_stage_ionIntro, 1, 0, noQuickbar},
    };
    for (const Case& c : cases) {
        // Entering another room brings another controller, so the pointer must be renewed before
        // hideUI is set on it. The cases that need the starting room come first for the same
        // reason.
        if (c.room != rm::rm_stats) m_controller = Enter(c.room);
        SetGlobal("stage", c.stage);
        SetInstanceValue(Controller(), "hideUI", c.hide);
        CallSpy spy(parts);
        Ui("scr_ui_main");
        EXPECT_EQ(spy.Order(), c.calls) << c.room << " " << c.stage << " " << c.hide;
        // With no calls recorded, the [0] below would read from an empty list.
        if (c.calls.empty()) continue;
        // Each corner's displays get that corner's fade.
        EXPECT_EQ(spy.Calls("scr_ui_bars")[0][0], InstanceValue(Controller(), "alpha_top_left"));
        // scr_ui_main steps the fades itself and they are read here after it returns, so the
        // displays must be handed the values as they stand after that frame's step.
        EXPECT_EQ(spy.Calls("scr_ui_souls")[0][0], InstanceValue(Controller(), "alpha_top_right"));
        EXPECT_EQ(spy.Calls("scr_ui_ammo")[0][0], InstanceValue(Controller(), "alpha_top_right"));
        EXPECT_EQ(spy.Calls("scr_ui_minimap")[0][0], InstanceValue(Controller(), "alpha_bot_right"));
        EXPECT_EQ(spy.Calls("scrUiKeys")[0][0], InstanceValue(Controller(), "alpha_bot_right"));
    }
}

TEST_F(HudIndicatorsTest, TheSaveIconTurnsAndFadesFor25Frames) {
    SetInstanceValue(Controller(), "salpha", 1);
    SetInstanceValue(Controller(), "simage", 0);
    std::vector<Quad> drawn;
    // Five frames more than the icon lasts, to see that it stops. Alpha falls by 0.04 before the
    // icon is drawn, so the first draw has 0.96 and the 25th is still made at 0.
    for (int frame = 0; frame < 30; ++frame)
        for (const Quad& q : Draw("scr_ui_saveicon")) drawn.push_back(q);
    ASSERT_EQ(drawn.size(), 25u);
    EXPECT_EQ(drawn[0].sprite, spr::spr_ui_saveicon);
    EXPECT_EQ(drawn[0].x, 208);
    EXPECT_EQ(drawn[0].y, 192);
    EXPECT_NEAR(drawn[0].alpha, 0.96, 1e-9);
    EXPECT_EQ(drawn[0].frame, 0);
    EXPECT_EQ(drawn[10].frame, 1);
    EXPECT_NEAR(drawn[24].alpha, 0, 1e-9);
}

TEST_F(HudIndicatorsTest, TheDebugOverlayPrintsTheStateLines) {
    // The overlay prints whole arrays: these two zeros appear as "[ 0,0 ]" and the single
    // achievement entry as "[ 5 ]".
    SetGlobal("boots", CallBuiltin("array_create", {2, 0}));
    SetGlobal("steam", 0);
    SetGlobal("achievements", CallBuiltin("array_create", {1, 5}));
    SetGlobal("rido", 3);
    SetGlobal("spawnx", 120);
    SetGlobal("spawny", 48);
    SetGlobal("hardmode", 0);
    SetGlobal("terminal", 0);
    SetGlobal("stage_next", 7);
    SetGlobal("stage_visited", 0);
    SetGlobal("rain", 2);
    struct Case {
        double zdebug, stage;
        std::string text;
    };
    // Mode 1 prints one line inside a stage and another outside it, both ending in rido and the
    // spawn point, 3 and 120 48. Mode 2 leaves those out, and mode 0 makes no text call.
    const Case cases[] = {
        {0, 1, ""},
        {1, 1, "[ 0,0 ] STEAM: 0 ACH: [ 5 ]##3#120 48"},
        {1, 0, "NX: 7 0# RAIN: 0 / 2##3#120 48"},
        {2, 1, "  DEBUG MODE 2 HM: 0 TRM: 0"},
    };
    for (const Case& c : cases) {
        SetGlobal("zdebug", c.zdebug);
        SetGlobal("stage", c.stage);
        CallSpy spy({"draw_text_pixel"});
        Ui("scr_ui_debug");
        if (c.text.empty()) {
            EXPECT_EQ(spy.Count("draw_text_pixel"), 0u);
            continue;
        }
        ASSERT_EQ(spy.Count("draw_text_pixel"), 1u);
        const CallSpy::Args& a = spy.Calls("draw_text_pixel")[0];
        EXPECT_EQ(std::string(a[0].text()), c.text);
        EXPECT_EQ(a[1], CValue(4));
        EXPECT_EQ(a[2], CValue(16));
        EXPECT_EQ(a[7], CValue(1)) << "left";
        EXPECT_EQ(a[8], CValue(0));
    }
}

}  // namespace
