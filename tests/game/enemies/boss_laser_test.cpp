// Boss beams: the trace stops at solid ground in 8 px samples, the end lies
// one sample inside it, a beam starting in ground keeps its last length,
// the stopped game draws without sound or harm, sparks come on the blink
// beats only, one end marker serves every beam, and the player is hurt on
// the line from the caller by the difficulty's amount.
#include <gtest/gtest.h>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class BossLaserTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("blink", 0.5);
        SetGlobal("indexAnim", 0);
        Spy({"scr_hpup", "scr_sfx", "scr_create_depth", "scrDraw_Laser", "draw_sprite_ext"});
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    }
    // An emitter that never steps, set up as an enemy (its `dis` starts at 0).
    static ZMObjectBase* Emitter(double x, double y) { return Placed(obj::objEnemyDummy, x, y); }
    static CValue Beam(ZMObjectBase* emitter, double length, double direction, double x0, double y0) {
        return Call(emitter, "scrLaser", {length, direction, x0, y0});
    }
    // The middle of the player's box.
    static double MidY(ZMObjectBase* player) { return (Get(player, "bbox_top") + Get(player, "bbox_bottom")) / 2; }
    static double MidX(ZMObjectBase* player) { return (Get(player, "bbox_left") + Get(player, "bbox_right")) / 2; }
};

TEST_F(BossLaserTest, TheBeamStopsOneSampleInsideTheGround) {
    Marker(obj::obj_184, 200, 96);
    ZMObjectBase* e = Emitter(100, 100);
    Beam(e, 290, 0, 100, 100);
    EXPECT_EQ(Number(e, "dis"), 96);
    EXPECT_EQ(Number(e, "xx2"), 204);
    EXPECT_EQ(Number(e, "yy2"), 100);
    // Free all the way: the last free sample is below the length.
    Beam(e, 60, 180, 100, 100);
    EXPECT_EQ(Number(e, "dis"), 56);
    EXPECT_NEAR(Number(e, "xx2"), 36, 1e-4);
    // Drawn from the origin to the end, stretched over the body sprite's width.
    ASSERT_EQ(m_spy->Count("scrDraw_Laser"), 2u);
    const CallSpy::Args& first = m_spy->Calls("scrDraw_Laser")[0];
    EXPECT_EQ(first.at(0).real(), 100);
    EXPECT_EQ(first.at(2).real(), 204);
    const CallSpy::Args& body = m_spy->Calls("draw_sprite_ext")[0];
    EXPECT_EQ(body.at(0).real(), spr::spr_1291);
    EXPECT_NEAR(body.at(4).real(), 104.0 / 16, 1e-9);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[1].at(0).real(), spr::spr_33);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[2].at(0).real(), spr::spr_53);
    EXPECT_EQ(m_spy->Calls("draw_sprite_ext")[2].at(2).real(), 204);
}

TEST_F(BossLaserTest, ABeamStartingInTheGroundOrWithoutLengthKeepsTheLastLength) {
    Marker(obj::obj_184, 100, 96);
    ZMObjectBase* e = Emitter(100, 100);
    Beam(e, 290, 0, 104, 100);  // its first sample lies in the block
    EXPECT_EQ(Number(e, "dis"), 0);
    EXPECT_EQ(Number(e, "xx2"), 112);
    SetInstanceValue(e, "dis", 40);
    Beam(e, 290, 270, 104, 100);
    EXPECT_EQ(Number(e, "dis"), 40);
    EXPECT_NEAR(Number(e, "yy2"), 148, 1e-4);
    Beam(e, 0, 0, 300, 20);
    EXPECT_EQ(Number(e, "dis"), 40);
    EXPECT_EQ(Number(e, "xx2"), 348);
}

TEST_F(BossLaserTest, EverySampleIsTestedAsItWouldBeOneByOne) {
    // Scattered blocks around the origin; beams in many directions and lengths.
    for (double x : {40.0, 150.0, 230.0, 300.0}) Marker(obj::obj_184, x, 40);
    for (double y : {0.0, 130.0}) Marker(obj::obj_184, 120, y);
    Marker(obj::obj_184, 60, 120);
    ZMObjectBase* e = Emitter(100, 80);
    for (double direction = 0; direction < 360; direction += 7.5) {
        for (double length : {0.0, 7.0, 8.0, 33.0, 100.0, 290.0}) {
            double expected = Number(e, "dis");
            for (double i = 0; i < length; i += 8) {
                const double px = 100 + CallBuiltin("lengthdir_x", {i, direction}).real();
                const double py = 80 + CallBuiltin("lengthdir_y", {i, direction}).real();
                if (CallBuiltin("collision_point", {px, py, obj::obj_184, true, true}).real() > 0) break;
                expected = i;
            }
            Beam(e, length, direction, 100, 80);
            EXPECT_EQ(Number(e, "dis"), expected) << direction << " " << length;
        }
    }
}

TEST_F(BossLaserTest, TheStoppedGameDrawsTheBeamSilentAndHarmless) {
    ZMObjectBase* player = PlayerAt(200);
    const double y = MidY(player);
    ZMObjectBase* e = Emitter(100, y);
    SetInstanceValue(e, "dis", 64);
    m_spy->Clear();
    SetGlobal("stop", 1);
    EXPECT_EQ(Beam(e, 290, 0, 100, y).real(), 0);
    EXPECT_EQ(Number(e, "dis"), 64);
    EXPECT_EQ(m_spy->Count("scrDraw_Laser"), 1u);
    EXPECT_EQ(m_spy->Count("scr_sfx"), 0u);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
    SetGlobal("stop", 0);
    EXPECT_EQ(Beam(e, 290, 0, 100, y).real(), 1);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{74});
    EXPECT_EQ(m_spy->Count("scr_hpup"), 1u);
}

TEST_F(BossLaserTest, TheHitDependsOnTheDifficultyAndTheTemple) {
    struct Case {
        double hardmode;
        bool temple;
        double change;
    };
    const Case cases[] = {{0, false, -2}, {0, true, -1}, {1, false, -1}, {1, true, 0},
                          {2, false, -1}, {2, true, -1}, {3, true, -1}};
    for (bool temple : {false, true}) {
        if (temple) Enter(rm::rm_stage_ionFinale);
        ZMObjectBase* player = ThePlayer(200, 100);
        Run(1);
        ThePlayer(200, Get(player, "y"));
        const double y = MidY(player);
        ZMObjectBase* e = Emitter(Get(player, "x") - 60, y);
        for (const Case& c : cases) {
            if (c.temple != temple) continue;
            SetGlobal("hardmode", c.hardmode);
            m_spy->Clear();
            EXPECT_EQ(Beam(e, 120, 0, Get(e, "x"), y).real(), 1) << c.hardmode << " " << temple;
            ASSERT_EQ(m_spy->Count("scr_hpup"), 1u) << c.hardmode << " " << temple;
            EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), c.change) << c.hardmode << " " << temple;
        }
        SetGlobal("hardmode", 0);
    }
}

TEST_F(BossLaserTest, TheDamageLineRunsFromTheCallerNotFromTheEmitter) {
    ZMObjectBase* player = PlayerAt(200);
    const double y = MidY(player);
    // The emitter fires high above the player; the caller stands on the player.
    ZMObjectBase* e = Emitter(MidX(player), y);
    EXPECT_EQ(Beam(e, 200, 0, 100, y - 80).real(), 1);
    // A caller high above, the beam passing through the player: no hit.
    Set(e, "y", y - 120);
    Set(e, "x", 100);
    m_spy->Clear();
    EXPECT_EQ(Beam(e, 200, 0, 100, y).real(), 0);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
}

TEST_F(BossLaserTest, SparksComeOnTheBlinkBeatsWhileFewExplosionsExist) {
    Marker(obj::obj_184, 200, 96);
    ZMObjectBase* e = Emitter(100, 100);
    struct Case {
        double blink;
        int sparks;
    };
    const Case cases[] = {{1, 1}, {0.8, 1}, {0.6000001, 1}, {0.4, 1}, {0.2, 1}, {0, 1}, {0.5, 0}, {0.61, 0}, {0.99, 0}};
    for (const Case& c : cases) {
        SetGlobal("blink", c.blink);
        m_spy->Clear();
        Beam(e, 290, 0, 100, 100);
        EXPECT_EQ(Created(obj::o_fx_explosion), c.sparks) << c.blink;
    }
    // No spark where the end lies in the open.
    SetGlobal("blink", 1);
    m_spy->Clear();
    Beam(e, 40, 180, 100, 100);
    EXPECT_EQ(Created(obj::o_fx_explosion), 0);
    // Nor with 9 explosions about, whoever made them.
    for (int i = 0; i < 9; ++i) Make(obj::o_fx_explosion, 20, 20);
    m_spy->Clear();
    Beam(e, 290, 0, 100, 100);
    EXPECT_EQ(Created(obj::o_fx_explosion), 0);
}

TEST_F(BossLaserTest, OneEndMarkerServesEveryBeam) {
    ZMObjectBase* e = Emitter(100, 100);
    SetInstanceValue(e, "dis", 0);
    Set(e, "depth", 50);
    Beam(e, 100, 0, 100, 100);
    Beam(e, 100, 90, 100, 100);
    ASSERT_EQ(Created(obj::obj_517), 1);
    EXPECT_EQ(FirstCreated(obj::obj_517).at(2).real(), 40);
    EXPECT_EQ(Sounds(*m_spy), (std::vector<double>{74, 74}));
}

}  // namespace
