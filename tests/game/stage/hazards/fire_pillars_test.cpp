// Fire and ice pillars: the burning windows, contact harm also while stopped,
// the start sounds, the cryo freeze and the thaw back into the same kind.
#include <gtest/gtest.h>

#include "tests/game/stage/hazards/hazard_fixture.h"

namespace {

// Checks the two fire pillar kinds and their two ice kinds by setting animation frames and timers
// directly, then recording the scripts each pillar calls. Stopping the game is the main tool: it
// holds image_index still, so a chosen frame can be tested by itself. A cryo shot turns fire into
// the matching ice, whose freezetime counts down until the fire comes back. Tests that loop over
// kinds destroy their pillar before the next round, so the live counts start clean.
class FirePillarTest : public HazardTest {
protected:
    // The ice kinds get the ice sprite and the others the fire sprite. The default place at y 160
    // lets the pillar touch a player held at (100, 175).
    static ZMObjectBase* Pillar(int32_t object, double x = 100, double y = 160) {
        return Make(object, x, y, object == obj::o_stage_icepillar || object == obj::o_stage_icepb
                                      ? spr::spr_stage_icepillar
                                      : spr::spr_stage_firepillar);
    }
};

TEST_F(FirePillarTest, BurningWindowsByFrameEvenWhileStopped) {
    ZMObjectBase* player = Spawn(100, kStand);
    struct Case {
        double frame;
        bool a, b;  // o_stage_firepa, o_stage_firepb burn
    };
    // One kind burns from frame 12 to 27; the other burns up to 10 and again from 29. At 11 and 28
    // neither burns.
    const Case cases[] = {{10, false, true}, {11, false, false}, {12, true, false},
                          {27, true, false}, {28, false, false}, {29, false, true}};
    Freeze(true);
    for (int32_t object : {obj::o_stage_firepa, obj::o_stage_firepb}) {
        ZMObjectBase* pillar = Pillar(object);
        Run(1);  // the first stopped step holds the animation
        for (const Case& c : cases) {
            Set(pillar, "image_index", c.frame);
            // A new spy for each frame keeps the counts from adding up across cases.
            CallSpy spy({"scr_hpup", "scrDot"});
            RunWithPlayerAt(player, 100, 175);
            const bool burns = object == obj::o_stage_firepa ? c.a : c.b;
            ASSERT_EQ(Get(pillar, "image_index"), c.frame) << "stopped";
            EXPECT_EQ(spy.CountBy("scr_hpup", pillar), burns ? 1u : 0u) << object << " frame " << c.frame;
            if (burns) {
                EXPECT_EQ(spy.CallsBy("scr_hpup", pillar)[0].at(0).real(), -1);
                ASSERT_EQ(spy.CountBy("scrDot", pillar), 1u);
                EXPECT_EQ(spy.CallsBy("scrDot", pillar)[0].at(0).real(), 0.1);
                EXPECT_EQ(spy.CallsBy("scrDot", pillar)[0].at(1).real(), 1);
            }
        }
        CallBuiltin("instance_destroy", {Get(pillar, "id")});
    }
    Freeze(false);
}

TEST_F(FirePillarTest, EachBurningWindowStartsWithItsSound) {
    struct Case {
        int32_t object;
        double sound;
    };
    for (const Case& c : {Case{obj::o_stage_firepa, 102}, Case{obj::o_stage_firepb, 101}}) {
        ZMObjectBase* pillar = Pillar(c.object, 200, 100);
        CallSpy spy({"scr_sfx"});
        // 65 steps are two cycles and 5 steps over, so a window's start falls in them two or three
        // times, depending on where the animation begins.
        Run(65);  // two cycles of 30 frames, one a step
        int sounds = 0;
        for (const auto& a : spy.CallsBy("scr_sfx", pillar)) sounds += a.at(0).real() == c.sound;
        EXPECT_GE(sounds, 2) << c.object;
        EXPECT_LE(sounds, 3) << c.object;
        CallBuiltin("instance_destroy", {Get(pillar, "id")});
    }
}

TEST_F(FirePillarTest, ACryoShotFreezesAndTheIceThawsIntoTheSameKind) {
    struct Case {
        int32_t fire, ice;
    };
    for (const Case& c : {Case{obj::o_stage_firepa, obj::o_stage_icepillar},
                          Case{obj::o_stage_firepb, obj::o_stage_icepb}}) {
        ZMObjectBase* pillar = Pillar(c.fire, 200, 100);
        Set(pillar, "image_xscale", -1);
        Set(pillar, "depth", 77);
        // With the game stopped, the frame set to 20 below is still 20 when the ice takes it over.
        Freeze(true);
        Run(1);
        Set(pillar, "image_index", 20);
        ZMObjectBase* shot = Make(obj::o_bullet_charge, 200, 100);
        SetGlobal("player_cryo", 0);
        // The shot touches the pillar for two steps without the item, which must change nothing;
        // the same shot then works in one step once player_cryo is 1.
        Run(2);
        EXPECT_EQ(Live(c.ice), 0) << "no cryo item";
        SetGlobal("player_cryo", 1);
        Run(1);
        // The shot has to go before the thaw, or it could freeze the returning fire again.
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        Freeze(false);
        ASSERT_EQ(Live(c.ice), 1);
        ZMObjectBase* ice = FirstInstance(c.ice);
        EXPECT_EQ(Get(ice, "image_index"), 20);
        EXPECT_EQ(Get(ice, "image_xscale"), -1);
        EXPECT_EQ(Get(ice, "depth"), 77);
        EXPECT_EQ(Number(ice, "freezetime"), 300);
        // 125 less 4 steps is 121, still above 120; 3 more make 118, where the alpha must follow
        // blink2.
        SetInstanceValue(ice, "freezetime", 125);
        Run(4);
        EXPECT_EQ(Get(ice, "image_alpha"), 1) << "no pulse above 120";
        Run(3);
        EXPECT_NEAR(Get(ice, "image_alpha"), GlobalValue("blink2").real(), 1e-6);
        // Skips the rest of the wait: with 1 left, two steps are enough for the ice to go and the
        // fire to stand in its place, with the mirroring and depth carried back.
        SetInstanceValue(ice, "freezetime", 1);
        Run(2);
        EXPECT_EQ(Live(c.ice), 0);
        ZMObjectBase* fire = FirstInstance(c.fire);
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(Get(fire, "image_xscale"), -1);
        EXPECT_EQ(Get(fire, "depth"), 77);
        CallBuiltin("instance_destroy", {Get(fire, "id")});
        SetGlobal("player_cryo", 0);
        Run(1);
    }
}

TEST_F(FirePillarTest, Object185ThawsTheEndIceThreeFramesAFrame) {
    ZMObjectBase* ice = Pillar(obj::o_stage_icepb, 200, 100);
    Run(1);
    const double before = Number(ice, "freezetime");
    Make(obj::obj_185, 200, 100);
    // Five steps at three each take 15 off the timer.
    Run(5);
    EXPECT_EQ(Number(ice, "freezetime"), before - 15);
    EXPECT_EQ(Number(ice, "hit") > 0, true);
    // The other ice kind stands at the same spot beside obj_185 but loses just 1 a step, 5 in all,
    // so the faster thaw belongs to o_stage_icepb.
    ZMObjectBase* other = Pillar(obj::o_stage_icepillar, 200, 100);
    Run(1);
    const double otherBefore = Number(other, "freezetime");
    Run(5);
    EXPECT_EQ(Number(other, "freezetime"), otherBefore - 5);
}

}  // namespace
