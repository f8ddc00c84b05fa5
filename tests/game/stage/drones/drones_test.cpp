// The stage drones: waking, steering and its jitter, coins, the burst, the
// look cycle, the healing drone's heal and the small drone's roll, and a long
// run that stays finite.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Drives the stage drones frame by frame and checks them through their instance variables and the
// script calls that a CallSpy records. SetUp fixes the random seed and parks the player at (1000,
// 1000), so a drone placed near (100, 100) stays in state 0 until a test brings playerx and
// playery close. Tests steer a drone by writing ki_state, ki_rng or the player globals, then call
// Run and read the result. The globals and the spy have to be in place before the Run that should
// see them.
class StageDroneTest : public TerminalTest {
protected:
    void SetUp() override {
        TerminalTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        CallBuiltin("random_set_seed", {61});
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
    }
    // The travelling steps between the steerings of a drone woken and then left alone.
    static std::vector<int> SteeringGaps(int32_t object, int frames) {
        // The player is brought within range for one frame to wake the drone, then moved off so
        // that it no longer influences the steering being timed.
        ZMObjectBase* drone = Place(object, 100, 100);
        // The small drone wakes only on a high enough roll: 96 leaves it asleep and 97 wakes it,
        // so 100 makes sure of the single waking frame below.
        if (object == obj::o_stage_dronesmall) SetInstanceValue(drone, "ki_rng", 100);
        SetGlobal("playerx", 120);
        SetGlobal("playery", 100);
        Run(1);  // wakes
        SetGlobal("playerx", 1000);
        // Far above the frames measured, so the stay cannot run out in the middle of the
        // measurement.
        SetInstanceValue(drone, "ki_stay_cd", 100000);
        CallSpy spy({"move_towards_point"});
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            // The call count and the destination are both read before the frame. A higher count
            // afterwards means the drone steered in it, and its aim is compared with the
            // destination it held on entry.
            const size_t before = spy.CountBy("move_towards_point", drone);
            const double dx = Number(drone, "ki_dest_x");
            const double dy = Number(drone, "ki_dest_y");
            Run(1);
            if (spy.CountBy("move_towards_point", drone) > before) {
                const CallSpy::Args a = spy.CallsBy("move_towards_point", drone).back();
                // The aim may miss the destination by 8 px across and 4 down for the healing
                // drone, 5 and 3 for the others. EXPECT is needed here because ASSERT cannot be
                // used in a function that returns a value.
                EXPECT_LE(std::abs(a.at(0).real() - dx), object == obj::o_stage_droneheal ? 8 : 5);
                EXPECT_LE(std::abs(a.at(1).real() - dy), object == obj::o_stage_droneheal ? 4 : 3);
                at.push_back(i);
            }
        }
        std::vector<int> gaps;
        for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
        // The first entry is the wait before the first steering, not a difference. Steerings at
        // frames 11, 52 and 93 give 41 and 41, and with 11 put in front the result is {11, 41,
        // 41}.
        if (!at.empty()) gaps.insert(gaps.begin(), at[0]);
        return gaps;
    }
};

TEST_F(StageDroneTest, ADroneWakesOnlyOnScreenWithThePlayerWithin128) {
    ZMObjectBase* shown = Place(obj::o_stage_drone, 100, 100);
    ZMObjectBase* hidden = Place(obj::o_stage_drone, 500, 100);
    // playery is still 1000 from SetUp, so the player is 200 px right and 900 px below, well out
    // of range.
    SetGlobal("playerx", 100 + 200);
    Run(3);
    EXPECT_EQ(Number(shown, "ki_state"), 0);
    SetGlobal("playerx", 100 + 100);
    SetGlobal("playery", 100);
    Run(1);
    EXPECT_EQ(Number(shown, "ki_state"), 1);
    // With playery at 100 the player now stands exactly on the hidden drone, so only its being off
    // screen can keep it in state 0.
    SetGlobal("playerx", 500);
    Run(3);
    EXPECT_EQ(Number(hidden, "ki_state"), 0) << "off screen, the player right there";
    const double dx = Number(shown, "ki_dest_x");
    (void)dx;
}

TEST_F(StageDroneTest, EachKindSteersByItsIntervalWithItsJitter) {
    // The lists fit into the 200 frames run below: the plain drone steers at 11, 52, 93, 134 and
    // 175, while the small one manages only 61, 122 and 183, so its list cannot be longer than
    // three.
    const std::map<int32_t, std::vector<int>> expected = {
        {obj::o_stage_drone, {11, 41, 41, 41}},
        {obj::o_stage_droneheal, {11, 31, 31, 31}},
        {obj::o_stage_dronesmall, {61, 61, 61}},
    };
    for (const auto& [object, gaps] : expected) {
        Enter(rm::rm_stats);
        Prepare();
        // SteeringGaps leaves playery at 100 and playerx at 1000, so only y has to be put back
        // before the next kind is placed.
        SetGlobal("playery", 1000);
        const std::vector<int> got = SteeringGaps(object, 200);
        ASSERT_GE(got.size(), gaps.size()) << object;
        for (size_t i = 0; i < gaps.size(); ++i) EXPECT_EQ(got[i], gaps[i]) << object << " steering " << i;
    }
}

TEST_F(StageDroneTest, ACoinInRangeWinsOverThePlayerAndLeadsTheDroneToIt) {
    ZMObjectBase* drone = Place(obj::o_stage_drone, 100, 100);
    SetGlobal("playerx", 120);
    SetGlobal("playery", 100);
    Run(1);
    ASSERT_EQ(Number(drone, "ki_state"), 1);
    // The coin is about 151 px from the drone and the player only 20 px, so going for the coin
    // shows that it takes precedence and not that it is nearer.
    ZMObjectBase* coin = Make(obj::o_item_coin, 250, 120);
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 3);
    // State 3 lasts a single frame, in which the drone takes the coin's place as its destination
    // before returning to state 1.
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 1);
    // The orb drifts on by itself after the drone took its place.
    EXPECT_NEAR(Number(drone, "ki_dest_x"), Get(coin, "x"), 2);
    EXPECT_NEAR(Number(drone, "ki_dest_y"), Get(coin, "y"), 2);
    EXPECT_GE(Number(drone, "ki_stay_cd"), 29);
    EXPECT_LE(Number(drone, "ki_stay_cd"), 60);
}

TEST_F(StageDroneTest, AShotBurstsTheDroneButNotWhileFrozen) {
    int coins = 0;
    // The coin is left to chance, so the burst is repeated twelve times and the bounds at the end
    // ask for some rounds with a coin and some without.
    for (int round = 0; round < 12; ++round) {
        ZMObjectBase* drone = Place(obj::o_stage_drone, 100, 100);
        Freeze();
        ZMObjectBase* shot = Make(obj::obj_183, 96, 96);
        CallSpy spy({"scr_create_depth", "scr_light_destroy"});
        Run(2);
        EXPECT_EQ(Live(obj::o_stage_drone), 1);
        Thaw();
        Run(1);
        EXPECT_EQ(Live(obj::o_stage_drone), 0);
        // The burst's calls are checked in order, with the depth as argument 2 and the object as
        // argument 3. The explosion and obj_793 must be there; a third call, if made, must be the
        // coin.
        const std::vector<CallSpy::Args> made = spy.CallsBy("scr_create_depth", drone);
        ASSERT_GE(made.size(), 2u);
        EXPECT_EQ(made[0].at(3).real(), obj::o_fx_explosion);
        EXPECT_EQ(made[0].at(2).real(), -400);
        EXPECT_EQ(made[1].at(3).real(), obj::obj_793);
        EXPECT_EQ(made[1].at(2).real(), 0);
        if (made.size() == 3) {
            EXPECT_EQ(made[2].at(3).real(), obj::o_item_coin);
            EXPECT_EQ(made[2].at(2).real(), 50);
            ++coins;
        }
        EXPECT_EQ(spy.CountBy("scr_light_destroy", drone), 1u);
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        // A leftover coin could attract the next round's drone. The frame after each removal lets
        // the destroyed coin go before FirstInstance looks again.
        for (ZMObjectBase* c = FirstInstance(obj::o_item_coin); c; c = FirstInstance(obj::o_item_coin)) {
            CallBuiltin("instance_destroy", {Get(c, "id")});
            Run(1);
        }
        Run(1);
    }
    EXPECT_GT(coins, 0);
    EXPECT_LT(coins, 12);
}

TEST_F(StageDroneTest, TheLookCyclesByItsTable) {
    // Maps a sprite to those that may follow it. Only changes are looked up, so spr_414 being
    // listed as its own successor merely documents that it may repeat.
    const std::map<int, std::set<int>> allowed = {
        {spr::spr_414, {spr::spr_414, spr::spr_419}},
        {spr::spr_420, {spr::spr_420, spr::spr_418}},
        {spr::spr_419, {spr::spr_420, spr::spr_418}},
        {spr::spr_418, {spr::spr_419, spr::spr_414}},
    };
    ZMObjectBase* drone = Place(obj::o_stage_drone, 100, 100);
    std::set<int> seen;
    std::set<int> phases;
    int last = int(Get(drone, "sprite_index"));
    for (int i = 0; i < 400; ++i) {
        Run(1);
        const int now = int(Get(drone, "sprite_index"));
        if (now != last) {
            ASSERT_TRUE(allowed.at(last).count(now)) << last << " -> " << now;
            // Changes at i = 3, 7 and 15 all leave remainder 3, so a single entry in the set means
            // that the changes keep to one four-frame beat.
            phases.insert(i % 4);
        }
        seen.insert(now);
        last = now;
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(phases.size(), 1u) << "changes only at the ends of the four-frame animation";
}

TEST_F(StageDroneTest, TheHealingDroneHealsWithin28PixelsOfThePlayersChestAndFliesToAHurtPlayer) {
    ZMObjectBase* drone = Place(obj::o_stage_droneheal, 100, 100);
    Run(1);
    const double max = GlobalValue("player_hpmax").real();
    SetGlobal("player_hp", max / 2);
    SetGlobal("playerx", 100);
    // The chest lies 16 px above the player's origin, at 143 - 16 = 127, which is 27 px below the
    // drone and just inside the 28. The later 60 px is clearly outside.
    SetGlobal("playery", 100 + 16 + 27);
    CallSpy spy({"scr_hpup"});
    Run(1);
    ASSERT_EQ(spy.CountBy("scr_hpup", drone), 1u);
    EXPECT_NEAR(spy.CallsBy("scr_hpup", drone)[0].at(0).real(), 0.1, 1e-12);
    EXPECT_EQ(Number(drone, "healPlayer"), 1);
    Run(1);
    EXPECT_NEAR(Get(drone, "image_speed"), 0.2, 1e-6) << "animates while it heals";
    SetGlobal("playery", 100 + 16 + 60);
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.CountBy("scr_hpup", drone), 0u);
    EXPECT_EQ(Number(drone, "healPlayer"), 0);
    // In state 3 it takes the hurt player's chest as its destination.
    ASSERT_NE(Spawn(200), nullptr);
    SetGlobal("player_hp", max / 2);
    SetInstanceValue(drone, "ki_state", 3);
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 1);
    // The chest is matched exactly, since the jitter belongs to the steering and not to the stored
    // destination.
    EXPECT_EQ(Number(drone, "ki_dest_x"), GlobalValue("playerx").real());
    EXPECT_EQ(Number(drone, "ki_dest_y"), GlobalValue("playery").real() - 16);
}

TEST_F(StageDroneTest, TheSmallDroneWakesOnItsRollAndIgnoresCoins) {
    ZMObjectBase* drone = Place(obj::o_stage_dronesmall, 100, 100);
    SetInstanceValue(drone, "ki_rng", 96);
    SetGlobal("playerx", 120);
    SetGlobal("playery", 100);
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 0) << "96 is no waking roll";
    SetInstanceValue(drone, "ki_rng", 97);
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 1);
    EXPECT_EQ(Number(drone, "ki_rng"), 97) << "not redrawn on waking";
    // At 50 px this coin is much nearer than the one that drew the plain drone, yet the small
    // drone must stay in state 1.
    Make(obj::o_item_coin, 150, 100);
    SetGlobal("playerx", 1000);
    Run(5);
    EXPECT_EQ(Number(drone, "ki_state"), 1);
    // Without a player, a drone in state 2 falls back to 0. The global is restored at the end of
    // the test.
    SetGlobal("player_exists", 0);
    SetInstanceValue(drone, "ki_state", 2);
    Run(1);
    EXPECT_EQ(Number(drone, "ki_state"), 0);
    SetGlobal("player_exists", 1);
}

TEST_F(StageDroneTest, ALongRunStaysFiniteTheLightsFollowAndNothingNewAppears) {
    ZMObjectBase* drones[3] = {Place(obj::o_stage_drone, 100, 100), Place(obj::o_stage_droneheal, 150, 100),
                               Place(obj::o_stage_dronesmall, 200, 100)};
    SetInstanceValue(drones[2], "ki_rng", 100);
    const int before = InstanceCount(obj::o_stage_drone) + InstanceCount(obj::o_stage_droneheal) +
                       InstanceCount(obj::o_stage_dronesmall);
    CallSpy spy({"scr_light_step", "scr_create_depth"});
    for (int i = 0; i < 2500; ++i) {
        // The player sways between x = 90 and 210, past the three drones. 2500 frames cover about
        // 1.3 periods, so it passes them in both directions.
        SetGlobal("playerx", 150 + 60 * std::sin(i / 300.0));
        SetGlobal("playery", 120);
        Run(1);
    }
    for (ZMObjectBase* d : drones) {
        EXPECT_TRUE(std::isfinite(Get(d, "x")));
        EXPECT_TRUE(std::isfinite(Get(d, "y")));
        EXPECT_TRUE(std::isfinite(Get(d, "speed")));
        const std::vector<CallSpy::Args> steps = spy.CallsBy("scr_light_step", d);
        ASSERT_FALSE(steps.empty());
        const CallSpy::Args& last = steps.back();
        // The 2 px leave room for movement between the light call and the reading at the end of
        // the frame.
        EXPECT_NEAR(last.at(1).real(), Get(d, "x"), 2);
        EXPECT_NEAR(last.at(2).real(), Get(d, "y"), 2);
    }
    EXPECT_EQ(spy.Count("scr_create_depth"), 0u);
    EXPECT_EQ(InstanceCount(obj::o_stage_drone) + InstanceCount(obj::o_stage_droneheal) +
                  InstanceCount(obj::o_stage_dronesmall),
              before);
}

}  // namespace
