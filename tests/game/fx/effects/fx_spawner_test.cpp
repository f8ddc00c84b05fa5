// The explosion spawners: a scatter of explosions at once, and the spawner
// that fires nine over a given time.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Drives the explosion scripts and judges them by the scr_create_depth calls a CallSpy records, so
// an explosion counts at the moment it is made, whatever becomes of it later. Explosions() picks
// those calls out and checks their depth on the way. The scatter tests look right after the script
// returns, while the series tests must run steps first, because the spawner works over time.
class SpawnerTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stop", 0);
        SetGlobal("pause", 0);
        // A fixed seed makes the random positions and chances the same in each run of a test.
        CallBuiltin("random_set_seed", {5});
    }
    // The explosions the spy saw made, as (x, y) of each.
    static std::vector<std::pair<double, double>> Explosions(const CallSpy& spy) {
        std::vector<std::pair<double, double>> made;
        for (const CallSpy::Args& call : spy.Calls("scr_create_depth"))
            if (call[3] == CValue(obj::o_fx_explosion)) {
                // A wrong depth fails the running test without stopping it, so the rest of the
                // list is still gathered.
                EXPECT_EQ(call[2].real(), -400);
                made.push_back({call[0].real(), call[1].real()});
            }
        return made;
    }
};

TEST_F(SpawnerTest, AScatterMakesUpToFiveExplosionsByChance) {
    struct Case {
        double range;
        double chance;
        double count;
        size_t made;
    };
    // A count of 0 or 1 gives one explosion and a count of 7 is capped at five; a chance of 101
    // fires each time, a chance of 0 not at all.
    const Case cases[] = {
        {128, 101, 0, 1}, {128, 101, 1, 1}, {128, 101, 2, 2}, {128, 101, 4, 4},
        {128, 101, 7, 5}, {128, 0, 7, 0},   {0, 101, 3, 3},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            CallSpy spy({"scr_create_depth"});
            CallScript("scrExplosions", {500, 300, c.range, c.range, c.chance, c.count});
            const auto made = Explosions(spy);
            ASSERT_EQ(made.size(), c.made) << "count " << c.count << " chance " << c.chance;
            for (const auto& [x, y] : made) {
                EXPECT_LE(std::abs(x - 500), c.range);
                EXPECT_LE(std::abs(y - 300), c.range);
                if (c.range == 0) { EXPECT_TRUE(x == 500 && y == 300); }
            }
        }
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
        Run(1);
    }
}

TEST_F(SpawnerTest, AChanceOfOneInAHundredAndOneFiresRarely) {
    int fired = 0;
    // At one in 101, 1010 tries give about ten explosions, so the bounds of 1 to 29 leave wide
    // room for luck.
    for (int i = 0; i < 1010; ++i) {
        CallSpy spy({"scr_create_depth"});
        CallScript("scrExplosions", {500, 300, 0, 0, 1, 1});
        fired += int(Explosions(spy).size());
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
    }
    EXPECT_GT(fired, 0);
    EXPECT_LT(fired, 30);
}

TEST_F(SpawnerTest, ASeriesOfDurationZeroFiresAllNineInItsSecondStep) {
    CallSpy spy({"scr_create_depth"});
    const CValue spawner = CallScript("scrExplosionMulti", {500, 300, 96, 96, 0});
    ZMObjectBase* instance = Instance_Find(spawner.toInt());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Get(instance, "depth"), -420);
    EXPECT_EQ(Number(instance, "iRangeX"), 96);
    Run(1);
    EXPECT_EQ(Explosions(spy).size(), 0u);
    Run(1);
    EXPECT_EQ(Explosions(spy).size(), 9u);
    EXPECT_EQ(Live(obj::objFxExplosion), 0);
}

TEST_F(SpawnerTest, ASeriesFiresNineOverItsDurationAfterAQuietLeadIn) {
    for (double duration : {16.0, 160.5}) {
        CallSpy spy({"scr_create_depth"});
        CallScript("scrExplosionMulti", {500, 300, 96, 96, duration});
        // The cast drops the fraction: 160.5 gives 161 quiet steps, then 163 more in which all
        // nine must appear. The spy spans both runs.
        Run(int(duration) + 1);
        EXPECT_EQ(Explosions(spy).size(), 0u) << "lead-in of " << duration;
        Run(int(duration) + 3);
        const auto made = Explosions(spy);
        EXPECT_EQ(made.size(), 9u) << duration;
        for (const auto& [x, y] : made) {
            EXPECT_LE(std::abs(x - 500), 96);
            EXPECT_LE(std::abs(y - 300), 96);
        }
        EXPECT_EQ(Live(obj::objFxExplosion), 0) << "a fractional duration ends too: " << duration;
        CallBuiltin("instance_destroy", {obj::o_fx_explosion});
        CallBuiltin("instance_destroy", {obj::o_fx_explosion_mini});
        Run(1);
    }
}

}  // namespace
