// The red lightning family, the red beam and the laser marker.
#include <gtest/gtest.h>

#include "tests/game/enemies/attacks/attack_fixture.h"

namespace {

// Measures how long the lightning animations, the beam and the laser marker last, and what they do
// to lights, sounds and the shield meanwhile. Flash gives each lightning the same sprite, so its
// lifetime follows from image_speed and can be compared with PassFrames. Difficulty and stage are
// globals and must be set before the instance is made. The spy is replaced or cleared within a
// test where only certain frames may count.
class LightningTest : public AttackTest {
protected:
    // A lightning with an eight-frame animation.
    static ZMObjectBase* Flash(int32_t object, double x = 100, double y = 60) {
        return Make(object, x, y, spr::spr_134);
    }
    // Steps until no instance of the object is left and returns limit if that never happens, so an
    // endless animation fails a comparison instead of hanging.
    static int FramesToEnd(int32_t object, int limit = 300) {
        int frames = 0;
        while (Live(object) > 0 && frames < limit) {
            Run(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(LightningTest, EachPlaysOnceAtItsModesSpeedAndIsGone) {
    struct Case {
        int32_t object;
        double hardmode, hardcore, stage, speed;
    };
    // Either hardmode or hardcore slows o_redlightning to 0.6. The bolt slows to 0.3 in hardmode
    // and at stage 21, but not at stage 20. The last row turns everything up to show that
    // o_redlightmin ignores it.
    const Case cases[] = {
        {obj::o_redlightning, 0, 0, 0, 1},         {obj::o_redlightning, 1, 0, 0, 0.6},
        {obj::o_redlightning, 0, 1, 0, 0.6},       {obj::o_redlightningBolt, 0, 0, 0, 0.5},
        {obj::o_redlightningBolt, 1, 0, 0, 0.3},   {obj::o_redlightningBolt, 0, 0, 21, 0.3},
        {obj::o_redlightningBolt, 0, 0, 20, 0.5},  {obj::o_redlightmin, 1, 1, 30, 1},
    };
    SetGlobal("allNew", 1);
    for (const Case& c : cases) {
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        SetGlobal("stage_id", c.stage);
        ZMObjectBase* l = Flash(c.object);
        EXPECT_NEAR(Get(l, "image_speed"), c.speed, 1e-6) << c.object;
        const int frames = FramesToEnd(c.object);  // before the probe's frames
        // One frame of tolerance either way. A lower image_speed stretches the same eight pictures
        // over more frames, so the lifetime checks the speed a second time.
        EXPECT_NEAR(frames, PassFrames(spr::spr_134, c.speed), 1) << c.object << " " << c.speed;
    }
}

TEST_F(LightningTest, FacingLeftItIsMirroredWithItsLightEightPixelsLeftMadeOnceAndNeverMoved) {
    SpyAttacks();
    ZMObjectBase* l = Flash(obj::o_redlightning, 100, 60);
    // dir is set after creation, and the light is made only in the first step. That is why no
    // light may exist yet, and why it can still take the facing into account.
    SetInstanceValue(l, "dir", -1);
    EXPECT_EQ(m_spy->Count("scr_light_create"), 0u);
    Run(1);
    EXPECT_EQ(Get(l, "image_xscale"), -1);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    const CallSpy::Args light = m_spy->Calls("scr_light_create")[0];
    EXPECT_EQ(light.at(0).real(), spr::spr_1442);
    EXPECT_EQ(light.at(1).real(), 92);
    EXPECT_EQ(light.at(4).real(), 255);
    const double id = Number(l, "mylight");
    // The lightning is moved to see whether its light follows. It stays at 100 - 8 = 92 and no
    // second one is made.
    Set(l, "x", 140);
    Run(2);
    EXPECT_EQ(m_spy->Count("scr_light_create"), 1u);
    EXPECT_EQ(Get(Instance_Find(static_cast<int32_t>(id)), "x"), 92);
    FramesToEnd(obj::o_redlightning);
    EXPECT_FALSE(Exists(id)) << "its light goes with it";
    EXPECT_EQ(CountSound(*m_spy, 75), 1);
}

TEST_F(LightningTest, FrozenTheBigOnesHoldButTheSmallOneAnimatesOn) {
    ZMObjectBase* big = Flash(obj::o_redlightning);
    ZMObjectBase* small = Flash(obj::o_redlightmin);
    Run(2);
    Frozen(true);
    // Longer than the eight pictures take at speed 1, so the small one plays to its end while the
    // big one waits at image_speed 0.
    Run(20);
    EXPECT_EQ(Live(obj::o_redlightning), 1);
    EXPECT_EQ(Get(big, "image_speed"), 0);
    EXPECT_EQ(Live(obj::o_redlightmin), 0);
    (void)small;
    Frozen(false);
    Run(1);
    EXPECT_EQ(Get(big, "image_speed"), 1) << "its saved speed comes back";
    const int frames = FramesToEnd(obj::o_redlightning);  // before the probe's frames
    // Two frames were played before the freeze, so what remains must be shorter than a full pass.
    // A restarted animation would not be.
    EXPECT_LT(frames, PassFrames(spr::spr_134, 1));
}

TEST_F(LightningTest, TheRaisedShieldStopsTheSmallOneAtTheBodyPart) {
    for (double shield : {0.0, 1.0}) {
        ZMObjectBase* player = PlayerAt(100);
        ZMObjectBase* body = LiveOne(obj::o_player_front);
        ASSERT_NE(body, nullptr);
        // The body part gets a known block mask and is moved onto the lightning below, so the
        // overlap does not depend on the player's pose.
        Set(body, "mask_index", spr::spr_block);
        SetGlobal("player_shield", shield);
        Flash(obj::o_redlightmin, Get(player, "x"), Get(player, "y") - 20);
        Set(body, "x", Get(player, "x"));
        Set(body, "y", Get(player, "y") - 20);
        SpyAttacks();
        Run(1);
        // The same overlap is tested with the shield down and up. Only the raised shield ends the
        // lightning, with one ping and one sound.
        EXPECT_EQ(Live(obj::o_redlightmin), shield > 0 ? 0 : 1);
        EXPECT_EQ(Created(obj::o_fx_ping), shield > 0 ? 1 : 0);
        if (shield > 0) { EXPECT_EQ(CreatedAt(obj::o_fx_ping).at(2).real(), -400); }
        EXPECT_EQ(CountSound(*m_spy, 11), shield > 0 ? 1 : 0);
        Kill(obj::o_redlightmin);
        Kill(obj::o_player);
        Kill(obj::o_player_front);
        SetGlobal("player_shield", 0);
        Run(1);
    }
}

TEST_F(LightningTest, TheBoltHumsEveryRunningStepAndStopsItsSoundAtTheEndOnlyWhenPlaying) {
    for (bool playing : {false, true}) {
        Flash(obj::o_redlightningBolt);
        Spy({"scr_sfx", "audio_stop_sound", "audio_is_playing"});
        // The answer is faked, so the test decides whether the sound counts as playing without any
        // audio running.
        m_spy->Answer("audio_is_playing", [playing](const CallSpy::Args&) { return CValue(playing ? 1 : 0); });
        Run(3);
        EXPECT_EQ(CountSound(*m_spy, 74), 3);
        Frozen(true);
        Run(3);
        EXPECT_EQ(CountSound(*m_spy, 74), 3) << "silent while frozen";
        Frozen(false);
        // The stops asked for in the frame of its end.
        for (int i = 0; i < 300 && Live(obj::o_redlightningBolt) > 0; ++i) {
            // Cleared before each frame, so after the loop only the calls of the bolt's final
            // frame are left.
            m_spy->Clear();
            Run(1);
        }
        int stops = 0;
        for (const CallSpy::Args& a : m_spy->Calls("audio_stop_sound")) stops += a.at(0).real() == snd::snd_161;
        if (playing)
            EXPECT_GE(stops, 1);
        else
            EXPECT_EQ(stops, 0);
        // Drops this pass's spy and its faked answer before the next pass installs its own.
        m_spy.reset();
    }
}

TEST_F(LightningTest, TheBeamFadesInGrowsAndEndsOnABlock) {
    Kill(obj::obj_184);  // room for the beam to grow
    ZMObjectBase* beam = Make(obj::o_redlaser, 100, 0);
    EXPECT_EQ(Get(beam, "image_alpha"), 0);
    EXPECT_NEAR(Get(beam, "image_yscale"), 0.1, 1e-6);
    // The beam gains 0.05 alpha a frame: 0.95 after 19 frames and 1 after 20.
    Run(19);
    EXPECT_LT(Get(beam, "image_alpha"), 1 - 1e-5);
    Run(1);
    EXPECT_NEAR(Get(beam, "image_alpha"), 1, 1e-5);
    // It also grows by 0.1 a frame from 0.1. After 20 + 78 = 98 frames it is at 9.9, and frame 99
    // reaches 10, where it stays.
    Run(78);
    EXPECT_LT(Get(beam, "image_yscale"), 10 - 1e-5);
    Run(1);
    EXPECT_NEAR(Get(beam, "image_yscale"), 10, 1e-4);
    Run(3);
    EXPECT_NEAR(Get(beam, "image_yscale"), 10, 1e-4);
    // The beam has reached full length by now, so the block lies within it and ends it in the next
    // frame.
    Make(obj::obj_184, 100, 100);
    Run(1);
    EXPECT_EQ(Live(obj::o_redlaser), 0);
}

TEST_F(LightningTest, ABeamOutOfViewLivesUntilItsFirstViewCheckElevenStepsOn) {
    Make(obj::o_redlaser, 1000, 60);
    // Counted to exactly 11, so the beam is neither removed at once nor left alive once the check
    // has run.
    EXPECT_EQ(FramesToEnd(obj::o_redlaser), 11);
}

TEST_F(LightningTest, TheLaserMarkerIsGoneAfterDmgLaserSteps) {
    // Set before the marker is made. Its lifetime in frames equals this value.
    SetGlobal("dmg_laser", 2);
    Make(obj::o_laserdamage, 100, 60);
    EXPECT_EQ(FramesToEnd(obj::o_laserdamage), 2);
}

}  // namespace
