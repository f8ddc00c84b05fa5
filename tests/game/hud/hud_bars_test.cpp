// Health, energy and oxygen bars over an instance: offsets by object, the
// delayed part closing on the value, tints, and the front interface object
// drawing the player's three bars.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

constexpr double kWhite = 16777215;

// The delayed part of a health bar is kept on the instance as temp_hp, so calling Bar repeatedly
// on one carrier acts like drawing successive frames. A test of a single state needs a new
// Carrier.
class HudBarsTest : public HudTest {
protected:
    // An instance of the object, readied for its bar with the given health.
    ZMObjectBase* Carrier(int32_t object, double hp = 100) {
        ZMObjectBase* instance = Make(object, 0, 0);
        // Set before scr_hpbar_init runs, because the init takes the starting temp_hp from hp.
        SetInstanceValue(instance, "hp", hp);
        Call(instance, "scr_hpbar_init");
        return instance;
    }
    static std::vector<Quad> Bar(ZMObjectBase* instance, const char* script, std::initializer_list<CValue> args) {
        CallSpy spy({HUD_DRAWS});
        Call(instance, script, args);
        return Quads(spy);
    }
};

// sph is how far above the instance's point the bar sits, so the negative values for
// o_enemy_spider and o_enemy_spimin put it below.
TEST_F(HudBarsTest, TheBarHeightDependsOnTheObject) {
    struct Case {
        int32_t object;
        double sph;
    };
    // The plain carrier shows the 16 x 16 block sprite: 16 x 1.2.
    for (const Case& c : {Case{obj::o_empty, 19.2}, Case{obj::o_stage_terminal, 36}, Case{obj::o_enemy_spider, -10},
                          Case{obj::o_enemy_spawn, 9}, Case{obj::o_enemy_creator, 9}, Case{obj::o_enemy_spimin, -16}}) {
        ZMObjectBase* instance = Carrier(c.object);
        EXPECT_NEAR(InstanceValue(instance, "sph").real(), c.sph, 1e-9) << c.object;
        EXPECT_EQ(InstanceValue(instance, "temp_hp"), CValue(100));
        EXPECT_EQ(InstanceValue(instance, "spw"), CValue(16));
    }
}

TEST_F(HudBarsTest, AHitShowsAtOnceWhileTheDelayedPartCloses) {
    ZMObjectBase* instance = Carrier(obj::o_empty, 20);
    // Replaces the 19.2 from the init with a whole number, which puts the bar at row 100 - 24 - 2
    // = 74. Its background is 16 + 2 = 18 wide.
    SetInstanceValue(instance, "sph", 24);
    std::vector<Quad> quads;
    for (int n = 1; n <= 3; ++n) {
        quads = Bar(instance, "scr_hpbar", {10, 20, 100, 100});
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(quads[0], (Quad{spr::spr_886, 0, 91, 74, 18, 3, kWhite, 0.6, 0}));
        EXPECT_EQ(quads[1].frame, 2);
        EXPECT_EQ(quads[1].x, 93);
        // temp_hp starts at 20 and loses a tenth of its gap to 10 per call: 19, 18.1, 17.29.
        // Scaled to 16 pixels for a maximum of 20, that is 15.2, 14.48 and 13.832. The current
        // part, 10 / 20 x 16 = 8, is drawn last and covers the left of it.
        EXPECT_NEAR(quads[1].w, 8 + 8 * std::pow(0.9, n), 1e-9) << n;
        EXPECT_EQ(quads[2], (Quad{spr::spr_886, 1, 93, 74, 8, 3, kWhite, 1, 0}));
    }
    // temp_hp is 17.29 here, so 19 counts as a gain. It jumps to 19 without easing, and 19 / 20 x
    // 16 = 15.2.
    quads = Bar(instance, "scr_hpbar", {19, 20, 100, 100});
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[1].w, 15.2, 1e-9) << "a gain past the delayed part moves it up at once";
}

TEST_F(HudBarsTest, FullEmptyAndZeroMaxBarsAreNotDrawn) {
    struct Case {
        int32_t object;
        double value, max;
        size_t draws;
    };
    // The plain object hides a full bar, while the enemies listed show theirs at 20 of 20. A
    // negative value hides an enemy's bar too.
    const Case cases[] = {
        {obj::o_empty, 20, 20, 0},          {obj::o_empty, 0, 20, 0},           {obj::o_empty, 5, 0, 0},
        {obj::o_enemy_spimin, 20, 20, 3},   {obj::o_enemy_spimax, 20, 20, 3},          {obj::o_enemy_spider, 20, 20, 3},
        {obj::o_enemy_spawn, 20, 20, 3},          {obj::o_enemy_creator, 20, 20, 3},          {obj::o_enemy_spider, -1, 20, 0},
    };
    for (const Case& c : cases) {
        // The 7 differs from each value passed below, so finding it again in temp_hp proves that
        // an undrawn bar leaves the delayed value alone.
        ZMObjectBase* instance = Carrier(c.object, 7);
        EXPECT_EQ(Bar(instance, "scr_hpbar", {c.value, c.max, 0, 0}).size(), c.draws) << c.object << " " << c.value;
        if (c.draws == 0) { EXPECT_EQ(InstanceValue(instance, "temp_hp"), CValue(7)) << "left unchanged"; }
    }
}

TEST_F(HudBarsTest, FlippedAndCraneBarsMoveBelowThePoint) {
    ZMObjectBase* flipped = Carrier(obj::o_empty);
    SetInstanceValue(flipped, "sph", 24);
    // With a negative image_yscale the offset is added: 100 + 24 - 2 = 122, where an upright
    // carrier has 74.
    Set(flipped, "image_yscale", -1);
    std::vector<Quad> quads = Bar(flipped, "scr_hpbar", {10, 20, 0, 100});
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].y, 122);

    ZMObjectBase* crane = Carrier(obj::o_enemy_spimax);
    // For 50 the upright rule would give row 48 and the mirrored rule 148, so the expected 122
    // follows neither.
    SetInstanceValue(crane, "sph", 50);
    quads = Bar(crane, "scr_hpbar", {10, 20, 0, 100});
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].y, 122);
}

TEST_F(HudBarsTest, TintsByObjectAndPoison) {
    struct Case {
        int32_t object;
        double poison;
        double frame;
    };
    // The last two cases pair the same poison with different objects: o_control_front changes to
    // frame 5, o_empty stays at 1.
    for (const Case& c : {Case{obj::o_empty, 0, 1}, Case{obj::obj_271, 0, 3}, Case{obj::o_stage_terminal, 0, 3},
                          Case{obj::o_control_front, 0, 1}, Case{obj::o_control_front, 2, 5},
                          Case{obj::o_empty, 2, 1}}) {
        SetGlobal("player_poison", c.poison);
        ZMObjectBase* instance = Carrier(c.object);
        const std::vector<Quad> quads = Bar(instance, "scr_hpbar", {10, 20, 0, 100});
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(quads[2].frame, c.frame) << c.object << " poison " << c.poison;
    }
}

TEST_F(HudBarsTest, EnergyAndOxygenBarsShowOnlyBetweenEmptyAndFull) {
    ZMObjectBase* instance = Carrier(obj::o_empty);
    SetInstanceValue(instance, "sph", 24);
    struct Case {
        const char* script;
        double value, max;
        std::vector<Quad> quads;
    };
    // These bars have no delayed part, hence two quads instead of three. Around the same point the
    // rows are 72 for oxygen, 74 for health and 76 for energy.
    const Case cases[] = {
        {"scr_epbar", 5, 10, {{spr::spr_886, 0, 91, 76, 18, 3, kWhite, 0.6, 0}, {spr::spr_886, 3, 93, 76, 8, 3, kWhite, 1, 0}}},
        {"scr_oxybar", 5, 10, {{spr::spr_886, 0, 91, 72, 18, 3, kWhite, 0.6, 0}, {spr::spr_886, 4, 93, 72, 8, 3, kWhite, 1, 0}}},
        {"scr_epbar", 10, 10, {}},
        {"scr_oxybar", 0, 10, {}},
        {"scr_epbar", 5, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Bar(instance, c.script, {c.value, c.max, 100, 100}), c.quads) << c.script;
}

TEST_F(HudBarsTest, TheFrontObjectDrawsThePlayersBarsInOrder) {
    ZMObjectBase* front = Make(obj::o_control_front, 0, 0, spr::spr_control_front);
    EXPECT_EQ(InstanceValue(front, "temp_hp"), CValue(0));
    EXPECT_EQ(InstanceValue(front, "bossName"), CValue(""));
    SetInstanceValue(front, "sph", 36);
    SetGlobal("playerx", 200);
    SetGlobal("playery", 150);
    // Health, oxygen and psi are each strictly between 0 and their maximum. A full or empty bar
    // would drop out and shift the indices checked below.
    SetGlobal("player_hp", 10);
    SetGlobal("player_hpmax", 20);
    SetGlobal("player_oxygen", 100);
    SetGlobal("player_oxygen_max", 360);
    SetGlobal("player_psi", 60);
    SetGlobal("player_psimax", 240);
    SetGlobal("player_poison", 0);

    Make(obj::o_player, 200, 150);  // the controller publishes whether the player exists
    CallSpy spy({HUD_DRAWS, "scr_hpbar", "scr_oxybar", "scr_epbar"});
    Run(1);
    std::vector<std::string> order;
    for (const std::string& name : spy.Order())
        if (name.rfind("scr_", 0) == 0) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"scr_hpbar", "scr_oxybar", "scr_epbar"}));
    // Health gives three quads, oxygen two and energy two, so they start at 0, 3 and 5. Health
    // lands on row 150 - 36 - 2 = 112.
    const std::vector<Quad> quads = QuadsOf(spy, spr::spr_886);
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[0].y, 112) << "health just above the player";
    EXPECT_EQ(quads[3].y, 110) << "oxygen above it";
    EXPECT_EQ(quads[5].y, 114) << "energy below it";

    CallBuiltin("instance_destroy", {Get(FirstInstance(obj::o_player), "id")});
    // Gives the controller a frame to publish that the player is gone. Whatever that frame draws
    // is cleared before the one that is checked.
    Run(1);
    spy.Clear();
    Run(1);
    EXPECT_TRUE(QuadsOf(spy, spr::spr_886).empty());
}

}  // namespace
