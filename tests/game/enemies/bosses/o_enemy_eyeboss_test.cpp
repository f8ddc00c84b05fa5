// The eye boss and its fight: the eye's pause counts on two clocks before its
// first burst, a burst is three aimed volleys (five shots each below 30 %),
// the pause after it shortens as the eye weakens, and in the hard modes a
// bounded reinforcement comes every fourth tick below half health; its pupil
// turns to the player. The gun emplacements patrol, fire down at a slant on a
// fixed interval, freeze under fire and outlive the eye by a second in its
// rooms; the shield pieces circle the eye and blow up with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Drives one object at a time by performing its draw or animation-end event directly, so no room
// frame runs in between and every countdown can be checked to the exact call. Each case puts an
// object in place, starts a fresh spy, performs events and reads instance variables or recorded
// calls. Later cases rely on the Kill at the end of the one before, because the counts of live
// instances cover the whole room.
class EyeBossTest : public BossTest {
protected:
    static constexpr double kEyeX = 200, kEyeY = 100;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
        PlayerPoint(kEyeX + 100, kEyeY);  // straight to the right: 0 degrees
    }
    // With holdStep the common enemy step is answered with an empty value instead of running,
    // which leaves the animation-end event as the one clock moving the eye's pause. Passing false
    // lets the real step run, so draws count as well.
    void Watch(bool holdStep = true) {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_enemy_step", "scr_sfx", "draw_sprite_ext", "irandom_range"});
        if (holdStep) m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    }
    // Performs the draw event n times on this instance alone. The guns, the shield pieces and the
    // pupil do their per-frame work in this event, so n calls stand for n frames while shots and
    // other objects stay where they are.
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // Performs the animation-end event, the one in which the eye fires volleys, sets its pause and
    // calls reinforcements. One call is one tick in the tests below.
    static void Tick(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
    }
    // An eye ready to fire (no pause left) at a share of its hit points.
    ZMObjectBase* Eye(double share = 1) {
        ZMObjectBase* eye = Boss(obj::o_enemy_eyeboss, kEyeX, kEyeY);
        // The share is taken of the hpmax that creation gave this eye, so the thresholds are
        // tested as fractions and hold for any hit point total.
        SetInstanceValue(eye, "hp", Number(eye, "hpmax") * share);
        SetInstanceValue(eye, "fireHold", 0);
        // The spy is renewed last, so calls made while the eye was created, or by an earlier case,
        // do not count towards Created and FirstCreated.
        Watch();
        return eye;
    }
    // The directions of the live enemy shots, oldest first; they are removed.
    static std::vector<double> Shots() {
        std::vector<double> directions;
        const CObject* record = Object_GetByIndex(obj::obj_494);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next) {
            // Destroyed instances can still be linked in the object's list, so they are skipped by
            // flag.
            if (node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) continue;
            directions.push_back(Get(node->instance, "direction"));
            EXPECT_EQ(Get(node->instance, "speed"), 2);
            EXPECT_EQ(Get(node->instance, "depth"), -400);
        }
        // Removal waits until the walk is over, so the list is not changed under the loop. It also
        // means that the next call returns just the shots fired since this one.
        Kill(obj::obj_494);
        return directions;
    }
    using Dirs = std::vector<double>;
};

TEST_F(EyeBossTest, CreateSetsTheEyeUpWithItsFirstPause) {
    ZMObjectBase* eye = Fresh(obj::o_enemy_eyeboss, kEyeX, kEyeY);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(Number(eye, "ex"), kEyeX);
    EXPECT_EQ(Number(eye, "ey"), kEyeY);
    EXPECT_EQ(Number(eye, "fireHold"), 200);
    EXPECT_EQ(Number(eye, "kitype"), 41);
    EXPECT_EQ(Number(eye, "iamboss"), 12);
    EXPECT_EQ(Number(eye, "canShoot"), 0);
    EXPECT_EQ(Get(eye, "image_speed"), 1);
    // With slot 12 of stage_boss set, matching the iamboss value checked above, a new eye must
    // already be gone when the create call returns.
    SetItem("stage_boss", 12, 1);
    const double beaten = CallBuiltin("instance_create_depth", {kEyeX, kEyeY, 0, obj::o_enemy_eyeboss}).real();
    EXPECT_FALSE(Exists(beaten));
}

TEST_F(EyeBossTest, ThePauseRuns200TicksAloneAndFasterWithTheCommonStepCountingFramesToo) {
    ZMObjectBase* eye = Boss(obj::o_enemy_eyeboss, kEyeX, kEyeY);
    Watch();
    Tick(eye, 200);
    EXPECT_EQ(Shots(), Dirs{});
    // The 200 ticks bring the pause from 200 to 0 without firing; the tick that finds it at 0
    // fires. That makes the 201st tick the first volley.
    Tick(eye);
    EXPECT_EQ(Shots().size(), 3u);
    // With the real step a frame counts too: ten frames per animation cycle.
    Kill(obj::o_enemy_eyeboss);
    ZMObjectBase* second = Boss(obj::o_enemy_eyeboss, kEyeX, kEyeY);
    Watch(false);
    int first = 0;
    for (int frame = 1; frame <= 300 && first == 0; ++frame) {
        DrawOnce(second);
        if (frame % 10 == 0) Tick(second);
        if (!Shots().empty()) first = frame;
    }
    // Each draw takes one off the pause and each tenth frame's tick takes another. After the draw
    // of frame 182 that is 182 + 18 = 200, so the pause is over, but firing waits for the next
    // tick, at frame 190.
    EXPECT_EQ(first, 190);
}

TEST_F(EyeBossTest, AVolleyIsThreeAimedShotsAndACircleFiveBelowThirtyPercent) {
    struct Case {
        double share;
        Dirs directions;
    };
    // The player is at 0 degrees, so the directions are the offsets themselves: 5 degrees to
    // either side, then 15 to either side for the weak eye. The limit is strict: exactly 0.3 still
    // gives three shots. The order matters too, since the lists are compared oldest shot first.
    const Case cases[] = {{1, {355, 0, 5}}, {0.3, {355, 0, 5}}, {0.29, {355, 0, 5, 15, 345}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        ZMObjectBase* eye = Eye(c.share);
        Tick(eye);
        Dirs got = Shots();
        // A shot below the horizontal may be stored as a negative angle, so -5 and 355 are brought
        // to the same form before comparing.
        for (double& d : got) d = d < 0 ? d + 360 : d;
        EXPECT_EQ(got, c.directions);
        EXPECT_EQ(Created(obj::o_attack_circle), 1);
        EXPECT_EQ(FirstCreated(obj::o_attack_circle).at(2).real(), -400);
        EXPECT_EQ(Number(eye, "fireCount"), 1);
        Kill(obj::o_enemy_eyeboss);
    }
}

TEST_F(EyeBossTest, AfterThreeVolleysThePauseShortensAsTheEyeWeakens) {
    struct Case {
        double share, pause;
    };
    // The pairs sit on both sides of each limit: at exactly 0.5 and 0.2 the longer pause still
    // applies, and just under them the shorter one does.
    for (const Case& c : {Case{1, 240}, Case{0.5, 240}, Case{0.49, 160}, Case{0.2, 160}, Case{0.19, 80}}) {
        SCOPED_TRACE(c.share);
        ZMObjectBase* eye = Eye(c.share);
        Tick(eye, 3);
        EXPECT_EQ(Number(eye, "fireCount"), 3);
        // Called for its side effect: it removes the nine or more shots of the three volleys, so
        // the check after the fourth tick sees that tick's shots alone.
        Shots();
        Tick(eye);
        EXPECT_EQ(Shots(), Dirs{});
        EXPECT_EQ(Number(eye, "fireCount"), 0);
        // The fourth tick fires nothing and resets the volley count. The pause is read at its full
        // value, so its countdown starts with the tick after this one.
        EXPECT_EQ(Number(eye, "fireHold"), c.pause);
        Kill(obj::o_enemy_eyeboss);
    }
}

TEST_F(EyeBossTest, ReinforcementsComeEveryFourthTickBelowHalfOnlyInTheHardModes) {
    struct Case {
        double hardmode, hardcore, share;
        bool comes;
    };
    const Case cases[] = {{0, 0, 0.1, false}, {1, 0, 0.4, true}, {0, 1, 0.4, true}, {1, 0, 0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardmode << " " << c.hardcore << " " << c.share);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        ZMObjectBase* eye = Eye(c.share);
        // Volleys create an attack circle as well. Keeping them away lets the circle counted below
        // be the reinforcement's own.
        SetInstanceValue(eye, "fireHold", 1000);  // no volleys
        Tick(eye, 3);
        EXPECT_EQ(Created(obj::obj_501), 0);
        Tick(eye);
        EXPECT_EQ(Created(obj::obj_501), c.comes ? 1 : 0);
        // ei counts the ticks 1, 2, 3 and goes back to 0 when the fourth brings a reinforcement.
        // If the mode or the hit points do not allow one, it stays at 3 instead of counting on.
        EXPECT_EQ(Number(eye, "ei"), c.comes ? 0 : 3);
        if (c.comes) {
            EXPECT_EQ(FirstCreated(obj::obj_501).at(2).real(), 0);
            EXPECT_EQ(Created(obj::o_attack_circle), 1);
        } else {
            // Held at 3, it comes on the first tick the eye is low enough.
            SetGlobal("hardmode", 1);
            SetInstanceValue(eye, "hp", Number(eye, "hpmax") * 0.1);
            Tick(eye);
            EXPECT_EQ(Created(obj::obj_501), 1);
        }
        Kill(obj::obj_501);
        Kill(obj::o_enemy_eyeboss);
    }
}

TEST_F(EyeBossTest, NoMoreThanFourReinforcementsAreEverAbout) {
    SetGlobal("hardmode", 1);
    ZMObjectBase* eye = Eye(0.1);
    for (int frame = 1; frame <= 2000; ++frame) {
        Tick(eye);
        ASSERT_LE(Live(obj::obj_501), 4) << frame;
        // Volleys go on during the 2000 ticks, and nothing else here removes their shots, so they
        // are cleared each tick to keep them from piling up.
        Kill(obj::obj_494);
    }
    EXPECT_EQ(Live(obj::obj_501), 4);
    Kill(obj::obj_501);
    Tick(eye);
    // One tick is enough after the four are removed: the counter stood ready while the limit held
    // it back, so no new run of four ticks is needed.
    EXPECT_EQ(Live(obj::obj_501), 1);
}

TEST_F(EyeBossTest, ThePupilSits12PxTowardsThePlayerAndIsNotDrawnWhileStopped) {
    ZMObjectBase* eye = Eye();
    PlayerPoint(kEyeX, kEyeY + 100);  // straight below
    DrawOnce(eye, 30);
    EXPECT_NEAR(Number(eye, "ex"), kEyeX, 1e-9);
    // The pupil's position is the eye's centre plus 12 px along the line to the player. With the
    // player straight below, x stays at 200 and y becomes 112, as y grows downwards.
    EXPECT_NEAR(Number(eye, "ey"), kEyeY + 12, 1e-9);
    std::vector<double> frames;
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", eye))
        if (a.at(0).real() == spr::spr_815) frames.push_back(a.at(1).real());
    ASSERT_EQ(frames.size(), 30u);
    EXPECT_EQ(frames[0], 0);   // 0.05
    EXPECT_EQ(frames[18], 0);  // 0.95
    // The pupil's frame advances by 0.05 a draw and is passed on as a whole number. Entry 19 is
    // left out on purpose: twenty additions of 0.05 may land just beside 1.0, so its whole part is
    // not dependable.
    EXPECT_EQ(frames[20], 1);  // 1.05
    SetGlobal("stop", 1);
    m_spy->Clear();
    PlayerPoint(kEyeX + 100, kEyeY);
    DrawOnce(eye);
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", eye)) EXPECT_NE(a.at(0).real(), spr::spr_815);
    // The player has moved to the right, yet the pupil's stored position still points down, so a
    // stop holds the aim as well as the drawing.
    EXPECT_NEAR(Number(eye, "ey"), kEyeY + 12, 1e-9);
}

class EyeGunTest : public EyeBossTest {
protected:
    // The side is set after creation, so the gun must read image_xscale as it runs. Side 1 fires
    // down to the right but patrols to the left from its start; side -1 mirrors both.
    ZMObjectBase* Gun(double side, double x = 300, double y = 60) {
        ZMObjectBase* gun = Fresh(obj::o_enemy_eyeboss_las, x, y);
        Set(gun, "image_xscale", side);
        return gun;
    }
    std::vector<CallSpy::Args> GunShots() const {
        std::vector<CallSpy::Args> shots;
        // The recorded arguments are x, y, depth and object, so index 3 picks out the gun's shots
        // from whatever else was created.
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == obj::obj_495) shots.push_back(a);
        return shots;
    }
};

TEST_F(EyeGunTest, CreateSetsThePatrolToTheMarkersWhenThereAreAny) {
    ZMObjectBase* gun = Gun(1);
    EXPECT_EQ(Number(gun, "pos_xleft"), 172);
    // Without markers the patrol reaches 128 px to either side of the start: 300 - 128 = 172 and
    // 300 + 128 = 428.
    EXPECT_EQ(Number(gun, "pos_xright"), 428);
    EXPECT_EQ(Number(gun, "firecd"), 280);
    EXPECT_EQ(Number(gun, "wait"), 60);
    EXPECT_EQ(Number(gun, "waitForBoss"), 60);
    Marker(obj::o_anker_dirleft, 100, 60);
    Marker(obj::o_anker_dirright, 500, 60);
    // The markers must be in place before the gun is created, as the limits are set then. Each
    // limit lies 32 px inside its marker: 100 + 32 = 132 and 500 - 32 = 468.
    ZMObjectBase* bounded = Gun(1);
    EXPECT_EQ(Number(bounded, "pos_xleft"), 132);
    EXPECT_EQ(Number(bounded, "pos_xright"), 468);
}

TEST_F(EyeGunTest, ItFiresDownAtASlantEvery281FramesAndStandsAfterEachShot) {
    struct Case {
        double side, direction;
    };
    for (const Case& c : {Case{1, 315}, Case{-1, 225}}) {
        SCOPED_TRACE(c.side);
        ZMObjectBase* gun = Gun(c.side);
        Watch();
        std::vector<int> shotFrames;
        for (int frame = 1; frame <= 900; ++frame) {
            const size_t before = GunShots().size();
            DrawOnce(gun);
            if (GunShots().size() > before) {
                shotFrames.push_back(frame);
                EXPECT_EQ(Number(gun, "wait"), 59);  // 60 frames standing, this one counted
            }
        }
        // The countdown of 280 reaches 0 and the following draw fires, giving a period of 281. The
        // 60 frames of standing after a shot do not lengthen it, so the countdown must go on while
        // the gun stands.
        EXPECT_EQ(shotFrames, (std::vector<int>{281, 562, 843}));
        for (const CallSpy::Args& a : GunShots()) EXPECT_EQ(a.at(2).real(), -400);
        EXPECT_EQ(CountSound(*m_spy, 125), 3);
        const CObject* record = Object_GetByIndex(obj::obj_495);
        int live = 0;
        // The spied call does not carry a direction or speed, so these are read from the shots
        // themselves. They are still alive because just the gun's event is performed.
        for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next) {
            if (node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) continue;
            const double d = Get(node->instance, "direction");
            EXPECT_GE(d, c.direction - 4);
            EXPECT_LE(d, c.direction + 4);
            EXPECT_EQ(Get(node->instance, "speed"), 2);
            ++live;
        }
        EXPECT_EQ(live, 3);
        for (const CallSpy::Args& a : m_spy->CallsBy("irandom_range", gun)) {
            EXPECT_EQ(a.at(0).real(), -4);
            EXPECT_EQ(a.at(1).real(), 4);
        }
        Kill(obj::obj_495);
        Kill(obj::o_enemy_eyeboss_las);
    }
}

TEST_F(EyeGunTest, ItShuttlesBetweenItsStartAndItsEndStandingASecondAtEach) {
    struct Case {
        double side, far;
    };
    for (const Case& c : {Case{1, 172}, Case{-1, 428}}) {
        SCOPED_TRACE(c.side);
        ZMObjectBase* gun = Gun(c.side);
        // A shot would restart the stand and shift every frame count below, so firing is put far
        // out of reach.
        SetInstanceValue(gun, "firecd", 100000);
        DrawOnce(gun, 60);
        EXPECT_EQ(Get(gun, "x"), 300);
        DrawOnce(gun);
        EXPECT_EQ(Get(gun, "x"), 300 - c.side);
        DrawOnce(gun, 127);
        // After the first pixel, 127 more draws complete the 128 px to the far end. The turn then
        // takes a draw of its own, followed by 60 standing and 128 back.
        EXPECT_EQ(Get(gun, "x"), c.far);
        DrawOnce(gun);  // the turn
        EXPECT_EQ(Number(gun, "dir"), 1);
        DrawOnce(gun, 60);
        EXPECT_EQ(Get(gun, "x"), c.far);
        DrawOnce(gun, 128);
        EXPECT_EQ(Get(gun, "x"), 300);
        DrawOnce(gun);
        EXPECT_EQ(Number(gun, "dir"), 0);
        // A start at or past its end: it turns at each test and never moves.
        SetInstanceValue(gun, "pos_xleft", 300);
        // Both limits are moved onto the start because the side decides which of them is the far
        // end.
        SetInstanceValue(gun, "pos_xright", 300);
        DrawOnce(gun, 500);
        EXPECT_EQ(Get(gun, "x"), 300);
        Kill(obj::o_enemy_eyeboss_las);
    }
}

TEST_F(EyeGunTest, ShotsFreezeItTwelveFramesAFrameElevenInHardModeUpToAboutFiveSeconds) {
    for (double hard : {0.0, 1.0}) {
        SCOPED_TRACE(hard);
        SetGlobal("hardmode", hard);
        ZMObjectBase* gun = Gun(1);
        DrawOnce(gun);
        EXPECT_EQ(Get(gun, "sprite_index"), spr::spr_817);
        // The shot overlaps the gun and stays there, since its own events are not performed, so it
        // adds to the freeze on every draw until it is destroyed below.
        ZMObjectBase* shot = Make(obj::obj_183, 292, 52);
        DrawOnce(gun);
        EXPECT_EQ(Number(gun, "freeze"), 11 - hard);  // one added, one counted off
        EXPECT_EQ(Get(gun, "sprite_index"), spr::spr_819);
        const double firecd = Number(gun, "firecd");
        double most = 0;
        // The net gain is 11 a draw, or 10 in hard mode, so about 30 draws reach the ceiling near
        // 300. The rest show that the freeze hovers there, within one addition either way.
        for (int i = 0; i < 200; ++i) {
            DrawOnce(gun);
            most = std::max(most, Number(gun, "freeze"));
        }
        EXPECT_GE(most, 300 - 12);
        EXPECT_LE(most, 300 + 12);
        EXPECT_EQ(Number(gun, "firecd"), firecd);  // frozen: no countdown, no patrol
        // These draws far outlast the opening stand of 60, so a gun that was not frozen would have
        // left its start by now.
        EXPECT_EQ(Get(gun, "x"), 300);
        CallBuiltin("instance_destroy", {Id(shot)});
        const double left = Number(gun, "freeze");
        DrawOnce(gun, static_cast<int>(left));
        EXPECT_EQ(Number(gun, "freeze"), 0);
        // The draw that counts the freeze down to 0 still shows the frozen sprite; the normal one
        // returns a draw later.
        EXPECT_EQ(Get(gun, "sprite_index"), spr::spr_819);
        DrawOnce(gun);
        EXPECT_EQ(Get(gun, "sprite_index"), spr::spr_817);
        Kill(obj::o_enemy_eyeboss_las);
    }
}

TEST_F(EyeGunTest, InTheEyesRoomsAGunBlowsUpASecondAfterTheEyeElsewhereItStays) {
    struct Case {
        int32_t room;
        bool goes;
    };
    for (const Case& c :
         {Case{rm::rm_stage_inside, true}, Case{rm::rm_stage_ionBoss, true}, Case{rm::rm_stats, false}}) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        SetGlobal("stop", 0);
        // The room entered may bring its own eye and guns. They are removed because another living
        // eye would keep the gun waiting.
        Kill(obj::o_enemy_eyeboss);
        Kill(obj::o_enemy_eyeboss_las);
        ZMObjectBase* eye = Eye();
        ZMObjectBase* gun = Gun(1);
        SetInstanceValue(gun, "firecd", 100000);
        DrawOnce(gun, 100);
        // While an eye lives, the wait stays at its full 60 however many draws pass.
        EXPECT_EQ(Number(gun, "waitForBoss"), 60);
        CallBuiltin("instance_destroy", {Id(eye)});
        // Cleared after the eye is destroyed, so explosions from its own end are not counted as
        // the gun's.
        m_spy->Clear();
        DrawOnce(gun, 59);
        EXPECT_TRUE(Exists(Id(gun)));
        DrawOnce(gun);
        EXPECT_EQ(Exists(Id(gun)), !c.goes);
        EXPECT_EQ(Created(obj::o_fx_explosion), c.goes ? 1 : 0);
        Kill(obj::o_enemy_eyeboss_las);
    }
}

TEST_F(EyeGunTest, WhileStoppedGunsAndShieldsAreDrawnButHold) {
    ZMObjectBase* eye = Eye();
    ZMObjectBase* gun = Gun(1);
    ZMObjectBase* shield = Fresh(obj::o_enemy_eyeboss_shield, kEyeX, kEyeY);
    // The 61st draw takes the gun past its opening stand and onto its first pixel, so an unchanged
    // x below is due to the stop and not to standing.
    DrawOnce(gun, 61);
    DrawOnce(shield);
    const double gx = Get(gun, "x"), firecd = Number(gun, "firecd"), sx = Get(shield, "x"), sy = Get(shield, "y");
    SetGlobal("stop", 1);
    DrawOnce(gun, 10);
    DrawOnce(shield, 10);
    EXPECT_EQ(Get(gun, "x"), gx);
    EXPECT_EQ(Number(gun, "firecd"), firecd);
    EXPECT_EQ(Get(shield, "x"), sx);
    EXPECT_EQ(Get(shield, "y"), sy);
    CallBuiltin("instance_destroy", {Id(eye)});
    DrawOnce(shield);
    // A shield piece without its eye blows up on its next draw, but not while the game is stopped.
    EXPECT_TRUE(Exists(Id(shield)));
}

TEST_F(EyeGunTest, ShieldPiecesCircleTheEyeAt32PxTwoDegreesAFrameAndBlowUpWithIt) {
    ZMObjectBase* eye = Eye();
    ZMObjectBase* ccw = Fresh(obj::o_enemy_eyeboss_shield, 0, 0);
    ZMObjectBase* cw = Fresh(obj::o_enemy_eyeboss_shield, 0, 0);
    Set(cw, "image_xscale", -1);
    // 45 draws of 2 degrees make a quarter turn from angle 0. The pieces were created at (0, 0),
    // so their places come from the eye and not from where they started.
    DrawOnce(ccw, 45);
    DrawOnce(cw, 45);
    EXPECT_NEAR(Get(ccw, "x"), kEyeX, 1e-6);
    EXPECT_NEAR(Get(ccw, "y"), kEyeY - 32, 1e-6);  // a quarter turn up the screen
    EXPECT_NEAR(Get(cw, "x"), kEyeX, 1e-6);
    EXPECT_NEAR(Get(cw, "y"), kEyeY + 32, 1e-6);
    // The eye moves: the circle goes with it.
    Set(eye, "x", kEyeX + 50);
    DrawOnce(ccw, 45);
    // Another 45 draws bring the angle to 180 degrees, which is 32 px left of the eye's new
    // centre: 250 - 32 = 218.
    EXPECT_NEAR(Get(ccw, "x"), kEyeX + 50 - 32, 1e-6);
    EXPECT_NEAR(Get(ccw, "y"), kEyeY, 1e-6);
    CallBuiltin("instance_destroy", {Id(eye)});
    m_spy->Clear();
    DrawOnce(ccw);
    DrawOnce(cw);
    EXPECT_FALSE(Exists(Id(ccw)));
    EXPECT_FALSE(Exists(Id(cw)));
    EXPECT_EQ(Created(obj::o_fx_explosion), 2);
}

}  // namespace
