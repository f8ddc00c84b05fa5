// Defenders over a stage room: riding on the published player position, their
// start frames on the blink, freezing, and the markers, sounds and flips of
// enemy touches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Runs defenders in a real stage room with the player removed, so that the published globals alone
// steer them. The fixture sets those globals, fixes the random seed and spies on the sound script;
// the tests then advance the game by exact step counts and read instance variables, sound counts
// and the number of markers. Blink() gives the phase on which the animations start, and Enemy()
// puts a block where a defender rides. The expected values depend on the step counts, so an extra
// Run shifts the checks after it.
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_image_index("image_index");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_xscale("image_xscale");
const BuiltinName b_sprite_index("sprite_index");

class DefenderTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked before the room is entered.
        if (HasFatalFailure()) return;
        m_control = Enter(rm::rm_stage_cave);
        RemovePlayer();
        ASSERT_NE(m_control, nullptr);
        for (const char* name : {"hardmode", "inventory", "pause", "stop", "blink"}) SetGlobal(name, 0);
        SetGlobal("playerx", 600);
        SetGlobal("playery", 100);
        CallBuiltin("random_set_seed", {7});
        // Created last, so sounds made while the room is entered are not counted.
        m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{"scr_sfx"});
    }
    void TearDown() override {
        // The spy goes first: its destructor writes to the script's table entry, which belongs to
        // the running game.
        m_spy.reset();
        RunningGameTest::TearDown();
    }
    // The blink phase at 1 for the next step: rising, so the controller's timer keeps it there.
    void Blink() {
        SetGlobal("blink", 1);
        SetInstanceValue(m_control, "blinkset", 0);
    }
    static ZMObjectBase* Make(int32_t object, double x, double y, double depth) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, depth, object}).toInt());
    }
    static double Get(ZMObjectBase* i, const BuiltinName& name) { return Builtin(i, name).get().real(); }
    int Sounds(double sound) const {
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_sfx")) n += args.at(0).real() == sound;
        return n;
    }
    // An enemy block under the player's position.
    static ZMObjectBase* Enemy(int32_t object) {
        // Half of the 16 x 16 block added to its position gives (600, 86), the spot where a
        // defender rides while the player is at (600, 100).
        ZMObjectBase* e = Make(object, 592, 78, 0);
        Builtin(e, b_sprite_index) = spr::spr_block;
        return e;
    }

    ZMObjectBase* m_control = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};

TEST_F(DefenderTest, DefendersRideOnThePlayerAndStartOnTheBlinkAtTheirFrames) {
    ZMObjectBase* d[5];
    // The starting x differs per defender (0 to 40), so the shared position checked below can only
    // come from the player.
    for (int k = 0; k < 5; ++k) d[k] = Make(obj::o_player_defender, 10 * k, 0, 730);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(InstanceValue(d[k], "iamNo").real(), k + 1);
    Run(3);
    for (ZMObjectBase* x : d) {
        EXPECT_EQ(Get(x, b_x), 600);
        // 14 pixels above the published playery: 100 - 14 = 86.
        EXPECT_EQ(Get(x, b_y), 86);
        EXPECT_EQ(Get(x, b_image_speed), 0) << "not started before the blink";
    }
    SetGlobal("playerx", 640);
    Blink();
    Run(1);
    const double start[] = {0, 13, 6, 19, 0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Get(d[k], b_x), 640);
        EXPECT_EQ(Get(d[k], b_image_speed), 1);
        // All started in the same step, so they keep the distance of their start frames.
        EXPECT_EQ(Get(d[k], b_image_index) - Get(d[0], b_image_index), start[k]) << "defender " << k + 1;
    }
}

TEST_F(DefenderTest, FreezesStopThemAndTheirAnimationRestartsAtTheStartFrame) {
    struct Case {
        const char* name;
        double hardmode;
        bool frozen;
    };
    // An open inventory freezes them with hardmode 0 but not with 1, while pause and stop freeze
    // them with hardmode 1 as well.
    const Case cases[] = {{"inventory", 0, true}, {"inventory", 1, false}, {"pause", 1, true}, {"stop", 1, true}};
    for (const Case& c : cases) {
        ZMObjectBase* d = Make(obj::o_player_defender, 0, 0, 730);
        // Gives a reference for the restart: two defenders starting at their own frames in the
        // same step are 13 frames apart.
        ZMObjectBase* second = Make(obj::o_player_defender, 0, 0, 730);
        SetGlobal("hardmode", 0);
        Blink();
        Run(1);
        ASSERT_EQ(Get(d, b_image_speed), 1) << c.name;
        SetGlobal("hardmode", c.hardmode);
        SetGlobal(c.name, 1);
        // An unfrozen defender follows to 300 - 14 = 286; a frozen one keeps its old y.
        SetGlobal("playery", 300);
        Run(1);  // one step: the controller's own handling of an open inventory follows later
        EXPECT_EQ(Get(d, b_y) == 286, !c.frozen) << c.name << " hard " << c.hardmode;
        EXPECT_EQ(Get(d, b_image_speed) == 0, c.frozen) << c.name;
        SetGlobal(c.name, 0);
        SetGlobal("playery", 100);
        if (c.frozen) {
            // The freeze is over but the phase is not 1, so the animation must still stand.
            SetGlobal("blink", 0.5);
            Run(1);
            EXPECT_EQ(Get(d, b_image_speed), 0) << "waits for the blink";
            Blink();
            Run(1);
            EXPECT_EQ(Get(second, b_image_index) - Get(d, b_image_index), 13) << c.name;
        }
        // Given an object index, this destroys both defenders, so the next case begins with its
        // own pair.
        CallBuiltin("instance_destroy", {obj::o_player_defender});
        Run(1);
    }
}

TEST_F(DefenderTest, TouchingAnEnemyMarksItEverySecondAndFlipsAtTheNextAnimationEnd) {
    Enemy(obj::obj_192);
    ZMObjectBase* d = Make(obj::o_player_defender, 0, 0, 730);
    Blink();
    Run(60);  // invulnerable for room_speed steps
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 0);
    EXPECT_EQ(Sounds(73), 0);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 1) << "hit in its 61st step";
    EXPECT_EQ(Sounds(73), 1);
    EXPECT_NEAR(InstanceValue(d, "hit").real(), 1 - 0.067, 1e-9) << "set to 1, then lowered by the hit flash's draw";
    ZMObjectBase* marker = FirstInstance(obj::o_dronedmg);
    EXPECT_EQ(Get(marker, b_image_speed), 0);
    EXPECT_EQ(Get(marker, b_x), 600);
    EXPECT_EQ(Get(marker, b_y), 86);
    const double xscale = Get(d, b_image_xscale);
    Run(3);
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 0) << "a marker lasts 3 steps";
    Run(20);
    EXPECT_EQ(Get(d, b_image_xscale), -xscale) << "flipped at the next animation end";
    // 3 + 20 = 23 steps have passed since the hit, so this brings the count to 60; the step after
    // it is the 61st and sounds again.
    Run(60 - 23);
    EXPECT_EQ(Sounds(73), 1);
    Run(1);
    EXPECT_EQ(Sounds(73), 2) << "again every room_speed + 1 steps";
}

TEST_F(DefenderTest, SkillSixMakesMarkersLastSixSteps) {
    // The array is fetched, changed and stored back, so the new element reaches the global through
    // SetGlobal.
    CValue skill = GlobalValue("skill");
    skill[6] = 1;
    SetGlobal("skill", skill);
    ZMObjectBase* marker = Make(obj::o_dronedmg, 10, 10, 0);
    EXPECT_EQ(InstanceValue(marker, "dmg").real(), 6);
    // A marker with dmg 6 is still there after 5 steps and gone after the 6th.
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 1);
    Run(1);
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 0);
}

TEST_F(DefenderTest, TouchingAButtonPresserAndAnEnemyGivesTwoSoundsAndOneMarker) {
    Enemy(obj::obj_192);
    Enemy(obj::obj_185);
    Make(obj::o_player_defender, 0, 0, 730);
    // Both blocks lie on the same spot, so both touches fall in the 61st step; one of them sounds
    // without leaving a marker.
    Run(61);
    EXPECT_EQ(Sounds(73), 2);
    EXPECT_EQ(InstanceCount(obj::o_dronedmg), 1);
}

}  // namespace
