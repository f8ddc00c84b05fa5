// The Enigma boss's head and shield: the head's Create lowers it and makes
// its blades and shield; its Draw fires paired shots, triple shots, spikes,
// the ground attack or two beams by its gun cycle, and at its death takes the
// body and every blade with it. The shield rides on the head and goes after it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Drives the head one Draw at a time. With the common step answered by the spy, phase, health and
// position stay as a test sets them, and the recorded calls show what the head's own Draw fired.
// Counts in these tests are therefore Draw events, except where Run plays whole frames.
class EnigmaHeadTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        // A fatal failure in the base SetUp ends just that function, so without this check the spy
        // would be set up on a room that never came up.
        if (HasFatalFailure()) return;
        Watch();
    }
    // The spy; the common step (with the phase script) held, so that the
    // head's own Draw work runs on the phase a test gives it.
    void Watch(double laser = 0) {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_enemy_step", "scrAttackTripple", "scrLaser", "choose", "draw_sprite"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        // The lambda takes laser by value because it is called long after Watch has returned. 0
        // stands for beams that miss, 1 for a beam on the player.
        m_spy->Answer("scrLaser", [laser](const CallSpy::Args&) { return CValue(laser); });
    }
    // Returns a head ready to attack, with share as its part of full health. Create lowers it by
    // 64, so the default y of 100 leaves it at 164; tests read x and y back from the head. The
    // closing Watch drops the calls made during creation and sets the beams to miss, so a test
    // that wants a hit must call Watch(1) afterwards.
    ZMObjectBase* Head(double phase, double share = 1, double x = 300, double y = 100) {
        ZMObjectBase* head = Boss(obj::objBossEnigma, x, y);
        SetInstanceValue(head, "phase", phase);
        SetInstanceValue(head, "hp", Number(head, "hpmax") * share);
        Kill(obj::objBossEnigmaShield);
        Watch();
        return head;
    }
    // Performs the Draw event alone: no step, movement or alarm countdown happens between two
    // calls, so shots stay where they were made.
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // The (x, y, depth) of each scr_create_depth call for the object.
    std::vector<std::vector<double>> Made(int32_t object) const {
        // These are recorded calls, not live instances: killing a shot does not lower the count,
        // and just a new Watch starts it again from zero.
        std::vector<std::vector<double>> made;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == object) made.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real()});
        return made;
    }
};
using Rows = std::vector<std::vector<double>>;

TEST_F(EnigmaHeadTest, CreateLowersTheHeadAndMakesBladesBehindAndTheShieldInFront) {
    ZMObjectBase* head = Fresh(obj::objBossEnigma, 300, 100);
    ASSERT_NE(head, nullptr);
    const double depth = Get(head, "depth");
    EXPECT_EQ(Get(head, "y"), 164);
    EXPECT_EQ(Number(head, "yyy"), 164);
    EXPECT_EQ(Number(head, "iPhase"), 90);
    EXPECT_EQ(Number(head, "kitype"), 57);
    // Blades sit 32 px to each side and 12 px below the lowered head: 300 - 32 = 268, 300 + 32 =
    // 332, 164 + 12 = 176. A larger depth draws further back, hence +100 for the blades and -100
    // for the shield.
    EXPECT_EQ(Made(obj::o_stage_spikes), (Rows{{268, 176, depth + 100}, {332, 176, depth + 100}}));
    EXPECT_EQ(Made(obj::objBossEnigmaShield), (Rows{{300, 164, depth - 100}}));
    EXPECT_TRUE(Exists(Number(head, "mySwingL")));
    EXPECT_TRUE(Exists(Number(head, "mySwingR")));
}

TEST_F(EnigmaHeadTest, ABeatenHeadGoesYetItsBladesStayAndItsShieldLeavesOnItsFirstStep) {
    SetItem("stage_boss", 19, 1);
    // The id is kept as a number because the head is already gone when the call returns, so there
    // is no instance left to point to.
    const double id = CallBuiltin("instance_create_depth", {300, 100, 0, obj::objBossEnigma}).real();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Made(obj::o_stage_spikes).size(), 2u);
    EXPECT_EQ(Made(obj::objBossEnigmaShield).size(), 1u);
    EXPECT_EQ(InstanceCount(obj::objBossEnigmaShield), 1);
    Run(1);
    EXPECT_EQ(LiveOne(obj::objBossEnigmaShield), nullptr);
    EXPECT_EQ(InstanceCount(obj::o_stage_spikes), 2);
}

TEST_F(EnigmaHeadTest, TheGunsRest262AttackFramesThenFireForTheirPeriodByDifficulty) {
    struct Case {
        double hardmode, hardcore, period;
    };
    for (const Case& c : {Case{0, 0, 190}, Case{1, 0, 200}, Case{1, 1, 210}}) {
        SCOPED_TRACE(c.period);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* head = Head(2);
        // The 262nd Draw ends the rest by loading holdFire with the firing period, and the 263rd
        // is the first to fire. Each difficulty flag adds 10 frames to the base of 190.
        DrawOnce(head, 262);
        EXPECT_EQ(Number(head, "holdFire"), c.period);
        EXPECT_EQ(Made(obj::obj_101).size(), 0u);
        DrawOnce(head);
        const double x = Get(head, "x");
        const double y = Get(head, "y");
        EXPECT_EQ(Made(obj::obj_101), (Rows{{x - 12, y, 0}, {x + 12, y, 0}}));
        // At half health or below the ground attack is the other object.
        SetInstanceValue(head, "hp", Number(head, "hpmax") * 0.5);
        DrawOnce(head);
        EXPECT_EQ(Made(obj::obj_120).size(), 2u);
        EXPECT_EQ(Made(obj::obj_101).size(), 2u);  // one of each still about
        CallBuiltin("instance_destroy", {obj::objBossEnigma});
        // Shots left alive would carry over into the next case, where a live pair of obj_33 keeps
        // the head from firing another.
        for (int32_t o : {obj::obj_101, obj::obj_120, obj::obj_33, obj::o_stage_spikes}) Kill(o);
    }
}

TEST_F(EnigmaHeadTest, PairedShotsOnlyWhenNoneIsLeftEvery30FramesAndTriplesEvery91) {
    ZMObjectBase* head = Head(2);
    std::vector<int> pairs;
    for (int frame = 1; frame <= 183; ++frame) {
        const size_t before = Made(obj::obj_33).size();
        DrawOnce(head);
        if (Made(obj::obj_33).size() > before) pairs.push_back(frame);
        // Pairs up to frame 91 are removed at once, so the next comes 30 frames later. The pair of
        // frame 121 stays alive and blocks those due at 151 and 181. All 183 frames lie within the
        // 262-frame rest, so no ground attack mixes in.
        if (frame < 100) Kill(obj::obj_33);  // later a live pair blocks the next
    }
    EXPECT_EQ(pairs, (std::vector<int>{1, 31, 61, 91, 121}));
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 3u);  // frames 1, 92 and 183
    const double x = Get(head, "x");
    const double y = Get(head, "y");
    EXPECT_EQ(Made(obj::obj_33)[0], (std::vector<double>{x - 12, y, 0}));
    EXPECT_EQ(Made(obj::obj_33)[1], (std::vector<double>{x + 12, y, 0}));
}

TEST_F(EnigmaHeadTest, BelowFortyPercentEverythingLeavesFromTheCentre) {
    ZMObjectBase* head = Head(2, 0.39);
    DrawOnce(head);
    const double x = Get(head, "x");
    const double y = Get(head, "y");
    // Above this health the two shots leave 12 px to either side; here the offset is 0, yet two
    // are still made, one on top of the other.
    EXPECT_EQ(Made(obj::obj_33), (Rows{{x, y, 0}, {x, y, 0}}));
    ASSERT_EQ(m_spy->Count("scrAttackTripple"), 1u);
    EXPECT_EQ(m_spy->Calls("scrAttackTripple")[0].at(0).real(), x);
}

TEST_F(EnigmaHeadTest, BeamsOnlyWithThePlayerBelowAndNearAndBelowEightyPercent) {
    struct Case {
        double share, dx, dy;
        bool beams;
    };
    // The rows sit on the limits: health of exactly 0.8 and a player exactly 26 px below both
    // fail, while 0.79 and 27 px pass.
    const Case cases[] = {
        {0.79, 0, 60, true},   {0.8, 0, 60, false}, {0.79, 0, 26, false},
        {0.79, 160, 60, false}, {0.79, 0, 27, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.dx << " " << c.dy);
        ZMObjectBase* head = Head(2, c.share);
        // A holdFire above zero puts the head straight into its firing period without the 262
        // Draws of rest.
        SetInstanceValue(head, "holdFire", 50);
        SetInstanceValue(head, "extraFire", 500);
        const double x = Get(head, "x");
        const double y = Get(head, "y");
        PlayerPoint(x + c.dx, y + c.dy);
        DrawOnce(head);
        EXPECT_EQ(Number(head, "holdFire"), 49);
        EXPECT_EQ(m_spy->Count("scrLaser"), c.beams ? 2u : 0u);
        // A player in beam range also stops the ground attack, whatever the health. In the 0.8 row
        // the head thus fires neither beams nor obj_101.
        const bool near = c.dx == 0 && c.dy > 26;
        EXPECT_EQ(Made(obj::obj_101).size(), near ? 0u : 2u);
        CallBuiltin("instance_destroy", {obj::objBossEnigma});
        Kill(obj::obj_101);
        Kill(obj::obj_33);
    }
}

TEST_F(EnigmaHeadTest, TheBeamAngleEasesATenthTowardsThePlayerAndFreezesOnAHit) {
    ZMObjectBase* head = Head(2, 0.5);
    SetInstanceValue(head, "holdFire", 50);
    const double x = Get(head, "x");
    const double y = Get(head, "y");
    PlayerPoint(x + 60, y + 60);  // 315 degrees, eased as a plain number
    DrawOnce(head);
    const std::vector<CallSpy::Args> beams = m_spy->Calls("scrLaser");
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(beams[0].at(0).real(), 280);
    // The beams go out at the old angle of 90 and the easing follows in the same Draw, to 90 + 225
    // * 0.1 = 112.5, since whether it eases depends on what the beams hit.
    EXPECT_EQ(beams[0].at(1).real(), 90);
    EXPECT_EQ(beams[0].at(2).real(), x - 12);
    EXPECT_EQ(beams[1].at(2).real(), x + 12);
    EXPECT_NEAR(Number(head, "iPhase"), 90 + (315 - 90) * 0.1, 1e-9);
    // Replaces just the spy; the head keeps its angle and its place in the gun cycle.
    Watch(1);  // a beam on the player
    const double angle = Number(head, "iPhase");
    DrawOnce(head, 3);
    EXPECT_EQ(Number(head, "iPhase"), angle);
    EXPECT_EQ(Number(head, "laserCol1"), 1);
}

TEST_F(EnigmaHeadTest, SpikePairsEvery70FramesOnceTheHeadHasSunkInPhaseFour) {
    ZMObjectBase* head = Head(4);
    Set(head, "y", 495);
    DrawOnce(head, 5);
    EXPECT_EQ(Made(obj::objAttackSpike).size(), 0u);
    Set(head, "y", 496);
    const double depth = Get(head, "depth");
    // 141 Draws hold three pairs, at Draws 1, 71 and 141. Each spike starts 12 px to a side and 12
    // px below the head: 496 + 12 = 508.
    DrawOnce(head, 141);
    EXPECT_EQ(Made(obj::objAttackSpike),
              (Rows{{288, 508, depth + 20}, {312, 508, depth + 20}, {288, 508, depth + 20}, {312, 508, depth + 20},
                    {288, 508, depth + 20}, {312, 508, depth + 20}}));
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 0u);  // no attacks in phase 4
    ZMObjectBase* first = LiveOne(obj::objAttackSpike);
    ASSERT_NE(first, nullptr);
    // A scale of -1 mirrors the spike, which makes it slide left.
    EXPECT_EQ(Get(first, "image_xscale"), -1);
}

TEST_F(EnigmaHeadTest, StoppedTheHeadIsImmuneAndSilent) {
    ZMObjectBase* head = Head(2);
    SetGlobal("stop", 1);
    DrawOnce(head, 40);
    EXPECT_EQ(Number(head, "takeDamage"), 0);
    for (int32_t o : {obj::obj_33, obj::obj_101, obj::obj_120, obj::objAttackSpike}) EXPECT_EQ(Made(o).size(), 0u);
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 0u);
    EXPECT_EQ(m_spy->Count("scr_enemy_step"), 40u);  // the common step still runs first
    SetGlobal("stop", 0);
    DrawOnce(head);
    EXPECT_EQ(Number(head, "takeDamage"), 1);
    // In phase 3 above a third it shows its overlay and holds its fire.
    SetInstanceValue(head, "phase", 3);
    SetInstanceValue(head, "takeDamage", 0);
    // A fresh spy, so that calls from the phase 2 Draw above are not counted in phase 3.
    Watch();
    DrawOnce(head);
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 0u);
    int overlays = 0;
    for (const CallSpy::Args& a : m_spy->Calls("draw_sprite")) overlays += a.at(0).real() == spr::spr_1165;
    EXPECT_EQ(overlays, 1);
    // Below a third it attacks while immune.
    SetInstanceValue(head, "hp", Number(head, "hpmax") * 0.3);
    // At 0 the triple shot is due on the next Draw, rather than somewhere within its 91-frame
    // wait.
    SetInstanceValue(head, "extraFire", 0);
    DrawOnce(head);
    EXPECT_EQ(m_spy->Count("scrAttackTripple"), 1u);
}

TEST_F(EnigmaHeadTest, AtItsDeathTheBodysHitPointsGoAndEveryBladeGoes) {
    ZMObjectBase* body = Boss(obj::objBossEnigmaBody, 300, 300);
    ASSERT_NE(body, nullptr);
    ZMObjectBase* head = Head(2);
    EXPECT_EQ(InstanceCount(obj::o_stage_spikes), 4);  // the body's own two among them
    // Less than one hit point already counts as death. As the common step is held, the clearing up
    // seen here is done by the head's own Draw.
    SetInstanceValue(head, "hp", 0.5);
    DrawOnce(head);
    EXPECT_EQ(Number(body, "hp"), 0);
    EXPECT_EQ(LiveOne(obj::o_stage_spikes), nullptr);
}

TEST_F(EnigmaHeadTest, TheShieldRidesOnTheHeadChangesOnceASecondAndGoesAfterIt) {
    // Made with Boss, not Head, because Head removes the shield.
    ZMObjectBase* head = Boss(obj::objBossEnigma, 300, 100);
    ZMObjectBase* shield = LiveOne(obj::objBossEnigmaShield);
    ASSERT_NE(shield, nullptr);
    const double second = Get(shield, "room_speed");
    ASSERT_GT(second, 0);
    EXPECT_EQ(Builtin(shield, BuiltinName("alarm"), 0).get().real(), second);
    Watch();
    SetInstanceValue(head, "dontmove", 1);
    Set(head, "x", 250);
    // Whole frames are run here because the alarm has to count down: one frame short of a second
    // nothing is chosen, and the next frame brings the first choice. CountBy counts the shield's
    // own calls alone.
    Run(static_cast<int>(second) - 1);
    EXPECT_EQ(m_spy->CountBy("choose", shield), 0u);
    Run(1);
    EXPECT_EQ(m_spy->CountBy("choose", shield), 1u);
    EXPECT_EQ(Get(shield, "x"), Get(head, "x"));
    EXPECT_EQ(Get(shield, "y"), Get(head, "y"));
    // Stopped, the alarm re-arms but the frame stays.
    SetGlobal("stop", 1);
    Set(shield, "image_index", 2);
    Event_Perform(shield, shield, EVENT_ALARM, 0);
    EXPECT_EQ(m_spy->CountBy("choose", shield), 1u);
    EXPECT_EQ(Get(shield, "image_index"), 2);
    EXPECT_EQ(Builtin(shield, BuiltinName("alarm"), 0).get().real(), second);
    SetGlobal("stop", 0);
    Event_Perform(shield, shield, EVENT_ALARM, 0);
    EXPECT_EQ(m_spy->CountBy("choose", shield), 2u);
    const double id = Id(shield);
    CallBuiltin("instance_destroy", {obj::objBossEnigma});
    // Destroying the head does not take the shield along; the shield finds the head missing when
    // its own next frame runs.
    EXPECT_TRUE(Exists(id));
    Run(1);
    EXPECT_FALSE(Exists(id));
}

}  // namespace
