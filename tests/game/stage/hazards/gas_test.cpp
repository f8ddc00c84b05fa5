// Gas vents: harmless on the first planet at difficulty 0, poisonous elsewhere
// in every drawn frame of contact (also while stopped), a sound per puff.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Stands a vent over a held player, or away from him, and records its script calls to learn
// whether it poisons and how often it sounds. Toxicity follows from the stage's planet and from
// hardmode, so both globals are set before the vent is created.
class GasTest : public HazardTest {
protected:
    // The first stage id on the planet (-1 when none).
    static int StageOnPlanet(bool first) {
        // Asks the game's own planet script for each stage id in turn, so the tests need no fixed
        // id; the caller asserts that the result is not -1.
        for (int id = 0; id <= 123; ++id) {
            const double planet = CallScript("scrStageGetPlanet", {id}).real();
            if (first ? planet == 1 : planet > 1) return id;
        }
        return -1;
    }
    static ZMObjectBase* Vent(double x = 100, double y = 170) { return Make(obj::o_stage_gas, x, y, spr::spr_462); }
};

TEST_F(GasTest, PoisonByPlanetAndDifficulty) {
    ZMObjectBase* player = Spawn(100, kStand);
    struct Case {
        bool firstPlanet;
        double hardmode;
        bool toxic;
    };
    for (const Case& c : {Case{true, 0, false}, Case{true, 1, true}, Case{false, 0, true}}) {
        const int stage = StageOnPlanet(c.firstPlanet);
        ASSERT_GE(stage, 0);
        SetGlobal("stage_id", stage);
        SetGlobal("hardmode", c.hardmode);
        ZMObjectBase* vent = Vent();
        CallSpy spy({"scrDot"});
        // Three running steps and two stopped ones give a toxic vent 5 scrDot calls, one for each
        // step of contact; a harmless vent gives 0.
        RunWithPlayerAt(player, 100, 175, 3);
        Freeze(true);
        RunWithPlayerAt(player, 100, 175, 2);
        Freeze(false);
        EXPECT_EQ(Number(vent, "iToxic"), c.toxic ? 1 : 0);
        // The toxic vent also shows a different sprite, while the harmless one keeps the sprite it
        // was placed with.
        EXPECT_EQ(Get(vent, "sprite_index"), c.toxic ? spr::spr_1244 : spr::spr_462);
        const auto calls = spy.CallsBy("scrDot", vent);
        EXPECT_EQ(calls.size(), c.toxic ? 5u : 0u) << c.firstPlanet << " " << c.hardmode;
        for (const auto& a : calls) {
            EXPECT_EQ(a.at(0).real(), 0.1);
            EXPECT_EQ(a.at(1).real(), 0);
        }
        CallBuiltin("instance_destroy", {Get(vent, "id")});
        Run(1);
    }
    // Puts the difficulty global back to the value the harmless case uses.
    SetGlobal("hardmode", 0);
}

TEST_F(GasTest, OneSoundPerPuff) {
    ZMObjectBase* vent = Vent(200, 100);
    Set(vent, "image_index", 9);
    CallSpy spy({"scr_sfx"});
    int puffs = 0;
    double previous = Get(vent, "image_index");
    for (int i = 0; i < 200; ++i) {
        Run(1);
        const double now = Get(vent, "image_index");
        if (now < previous) ++puffs;  // the cycle wrapped into a new puff
        previous = now;
    }
    int sounds = 0;
    // Counts just the calls with sound code 86, so another sound from the vent would not hide a
    // missing puff.
    for (const auto& a : spy.CallsBy("scr_sfx", vent)) sounds += a.at(0).real() == 86;
    EXPECT_GE(puffs, 2);
    // Equal counts rule out both a silent puff and a sound repeated while one puff lasts; the
    // minimum of 2 keeps the test from passing with no puffs at all.
    EXPECT_EQ(sounds, puffs);
}

}  // namespace
