// The hazards in the running game: on the test area's floor stand pools, spikes,
// a barrier linked to flag 1 with its switch, a fire pillar and a saw blade,
// placed as a stage's terrain places them; the real player walks and jumps
// through them for 3,000 frames without a script error, the barrier opens
// once flag 1 is set, and the pillar, the lava pool, the toxic pool and the
// saw blade each cost the player hit points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/host/frame_step.h"
#include "tests/game/utility_fixture.h"

namespace {

class HazardStageTest : public UtilityTest {
protected:
    // The test area with its hazards on the floor (its top at 544), left to right:
    // two spikes, a lava pool between two blocks, the switch, a barrier three cells
    // high that opens by flag 1, a fire pillar, a toxic pool between two blocks and
    // a saw blade; the step of the floor (x 480-543) stands between the switch and
    // the barrier.
    void EnterHazards() {
        Enter(rm::rm_stage_test);
        ClearTestArea();
        for (const char* name : {"loading", "pause", "mouselock", "stop", "stoptime", "playIntro"}) SetGlobal(name, 0);
        for (double x : {160, 176}) Place(obj::objStageSpikes, x + 8, 536);
        for (double x : {224, 288, 656, 720}) Place(obj::o_blockmetal16, x + 8, 536);
        for (double x : {240, 256, 272}) Place(obj::o_lava, x, 528);
        Place(obj::o_stage_switch, 440 + 8, 536);
        for (double y : {496, 512, 528}) SetOwn(Place(obj::o_laserbarrier, 576, y), "unlockid", 1);
        Place(obj::o_stage_firepa, 624 + 8, 528);
        for (double x : {672, 688, 704}) Place(obj::o_toxic, x, 528);
        Place(obj::o_stage_spikes, 768 + 8, 536);
    }
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static void SetOwn(ZMObjectBase* instance, const char* name, double value) {
        SetInstanceValue(instance, name, CValue(value));
    }
    static void SetStageFlag(int n, double value) {
        const CValue stage = GlobalValue("stage_id");
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[stage.toInt()];
        if (!row.isArray() || row.length() <= n) {
            CValue grown = CallBuiltin("array_create", {n + 1, 0});
            for (int i = 0; row.isArray() && i < row.length(); ++i) grown[i] = row[i];
            row = grown;
        }
        row[n] = value;
        table[stage.toInt()] = row;
        SetGlobal("stage_unlock", table);
    }
};

TEST_F(HazardStageTest, TheHazardsStandOnTheFloorAndThePlayerWalksThroughThem) {
    EnterHazards();
    SetStageFlag(1, 0);
    EXPECT_EQ(Live(obj::o_lava), 3);
    EXPECT_EQ(Live(obj::o_toxic), 3);
    EXPECT_EQ(Live(obj::objStageSpikes), 2);
    EXPECT_EQ(Live(obj::o_laserbarrier), 3);
    EXPECT_EQ(Live(obj::o_stage_switch), 1);
    EXPECT_EQ(Live(obj::o_stage_firepa), 1);
    EXPECT_EQ(Live(obj::o_stage_spikes), 1);
    for (int i = 0; i < Live(obj::o_laserbarrier); ++i) {
        ZMObjectBase* b = Instance_Find(CallBuiltin("instance_find", {obj::o_laserbarrier, i}).toInt());
        EXPECT_EQ(Number(b, "unlockid"), 1);
    }
    Run(30);
    ASSERT_NE(FirstInstance(obj::o_player), nullptr);
    // Walk right, jumping now and then; the hit points are topped up so that
    // the walk goes on (a death and respawn on the way is part of the run).
    // It turns back before the exit in the right wall and the left wall.
    bool right = true;
    SetGlobal("move_right", 1);
    int turns = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        if (frame % 40 == 0) SetGlobal("move_jump", 1), SetGlobal("move_jump_press", 1);
        if (frame % 40 == 20) SetGlobal("move_jump", 0), SetGlobal("move_jump_press", 0);
        if (frame % 100 == 0) SetGlobal("player_hp", GlobalValue("player_hpmax"));
        if (ZMObjectBase* player = FirstInstance(obj::o_player)) {
            const double x = Get(player, "x");
            if (right ? x > 780 : x < 140) {
                right = !right;
                ++turns;
                SetGlobal("move_right", right ? 1 : 0);
                SetGlobal("move_left", right ? 0 : 1);
            }
        }
        Run(1);
        ASSERT_EQ(Errors(), "") << "frame " << frame;
        ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_stage_test) << "frame " << frame;
    }
    EXPECT_GE(turns, 1) << "it got past every hazard to the far side";
    SetGlobal("move_left", 0);
    SetGlobal("move_right", 0);
    SetGlobal("move_jump", 0);
    EXPECT_EQ(Live(obj::o_laserbarrier), 3) << "closed while flag 1 is clear";
    SetStageFlag(1, 1);
    Run(120);
    EXPECT_EQ(Live(obj::o_laserbarrier), 0) << "open after the flag";
    EXPECT_GE(Live(obj::o_laserbarrier_off), 3);
}

TEST_F(HazardStageTest, ThePillarBurnsThePlayer) {
    EnterHazards();
    Run(30);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* pillar = FirstInstance(obj::o_stage_firepa);
    ASSERT_NE(pillar, nullptr);
    double lowest = 1e9;
    for (int frame = 0; frame < 300; ++frame) {
        SetGlobal("player_hp", 100);
        Set(player, "x", Get(pillar, "x"));
        Set(player, "y", 543);
        Set(player, "vspeed", 0);
        Run(1);
        lowest = std::min(lowest, GlobalValue("player_hp").real());
    }
    EXPECT_LT(lowest, 100);
}

// The player held at a place of the hazards' floor for some frames: the hit points,
// the poison and the burn as they stand afterwards.
struct Outcome {
    double hp;
    double poison;
    double burn;
};

TEST_F(HazardStageTest, TheLavaPoolTheToxicPoolAndTheSawBladeHurtThePlayer) {
    EnterHazards();
    Run(30);
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    SetGlobal("hardmode", 0);
    const double full = GlobalValue("player_hpmax").real();
    // Puts the player at (x, y) moving down at `fall` for `frames` frames, from
    // full hit points and no poison or burn unless it goes on from before.
    auto hold = [&](double x, double y, double fall, int frames, bool fresh = true) {
        if (fresh) {
            SetGlobal("player_hp", GlobalValue("player_hpmax"));
            SetGlobal("player_poison", 0);
            SetGlobal("player_burn", 0);
        }
        for (int frame = 0; frame < frames; ++frame) {
            Set(player, "x", x);
            Set(player, "y", y);
            Set(player, "vspeed", fall);
            Run(1);
            if (FirstInstance(obj::o_player) != player) break;
        }
        return Outcome{GlobalValue("player_hp").real(), GlobalValue("player_poison").real(),
                       GlobalValue("player_burn").real()};
    };
    // The middle of the middle cell of an object's three pool cells.
    auto middle = [](int32_t object) {
        double sum = 0;
        const int n = Live(object);
        for (int i = 0; i < n; ++i) sum += Get(Instance_Find(CallBuiltin("instance_find", {object, i}).toInt()), "x");
        return n > 0 ? sum / n + 8 : -1.0;
    };
    ZMObjectBase* blade = FirstInstance(obj::o_stage_spikes);
    ASSERT_NE(blade, nullptr);
    struct Case {
        const char* hazard;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"lava: standing in it costs hit points every step (and burns)",
         [&] {
             const Outcome o = hold(middle(obj::o_lava), 543, 0, 30);
             EXPECT_LT(o.hp, full - 10);
             EXPECT_GT(o.burn, 0);
         }},
        {"toxic: standing in it poisons, and the poison costs hit points once out of it",
         [&] {
             const Outcome in = hold(middle(obj::o_toxic), 543, 0, 220);
             EXPECT_GT(in.poison, 0);
             const Outcome out = hold(600, 543, 0, 90, false);
             EXPECT_LT(out.hp, in.hp) << "the poison's tick; poison " << in.poison << " then " << out.poison;
         }},
        {"saw blade: coming down on it from above costs hit points",
         [&] {
             const Outcome o = hold(Get(blade, "x"), Get(blade, "y") - 6, 1, 4);
             EXPECT_LT(o.hp, full);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hazard);
        c.check();
        ASSERT_EQ(Errors(), "");
    }
}

}  // namespace
