// The boss laser: it grows by 10 a frame to its reach (384 without a named
// direction, else the view's edge + 12), holds 40 frames, pulls back 20 a
// frame and goes; it sits on its boss in rooms 13 and 44, carries a laser ball
// found at its origin, lives one Draw without a player, and always releases
// its light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/enemies/boss_fixture.h"

namespace {

class BossLaserObjectTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerAt(300);  // the room's controller publishes whether a player exists
        Watch();
    }
    void Watch() {
        m_spy.reset();
        Spy({"scrLaser", "scr_light_create", "scr_light_destroy", "scr_debug_message"});
        m_spy->Answer("scrLaser", [](const CallSpy::Args&) { return CValue(); });
    }
    static ZMObjectBase* Laser(double x, double y, const char* budir = nullptr) {
        ZMObjectBase* laser = Fresh(obj::o_bosslaser, x, y);
        if (budir) SetInstanceValue(laser, "budir", budir);
        return laser;
    }
    struct Life {
        double longest = 0, last = 0;
        int frames = 0;  // Draws until it was gone
        bool gone = false;
    };
    static Life Follow(ZMObjectBase* laser, int limit = 400) {
        Life life;
        const double id = Id(laser);
        while (life.frames < limit) {
            Run(1);
            ++life.frames;
            if (!Exists(id)) {
                life.gone = true;
                break;
            }
            life.last = Number(laser, "lasdis");
            life.longest = std::max(life.longest, life.last);
        }
        return life;
    }
};

TEST_F(BossLaserObjectTest, WithoutADirectionItPointsDownGrowsTo390HoldsPullsBackAndGoes) {
    ZMObjectBase* laser = Laser(100, 50);
    EXPECT_EQ(m_spy->CountBy("scr_light_create", laser), 1u);
    EXPECT_EQ(Number(laser, "mylaba"), -2);
    for (int i = 1; i <= 39; ++i) Run(1);
    EXPECT_EQ(Number(laser, "lasdis"), 390);
    EXPECT_EQ(Number(laser, "come"), 0);
    Run(1);
    EXPECT_EQ(Number(laser, "come"), 1);
    Run(40);
    EXPECT_EQ(Number(laser, "come_cd"), 0);
    EXPECT_EQ(Number(laser, "lasdis"), 390);
    const size_t traced = m_spy->Count("scrLaser");
    EXPECT_EQ(traced, 80u);
    const CallSpy::Args beam = m_spy->Calls("scrLaser").back();
    EXPECT_EQ(beam.at(0).real(), 390);
    EXPECT_EQ(beam.at(1).real(), 270);
    EXPECT_EQ(beam.at(2).real(), 100);
    EXPECT_EQ(beam.at(3).real(), 50);
    const Life life = Follow(laser);
    ASSERT_TRUE(life.gone);
    // Frame 81 turns to pulling back; 20 frames take 390 to -10; the next goes.
    EXPECT_EQ(life.frames, 22);
    EXPECT_EQ(life.last, -10);
    // The beam was traced only while it had a length.
    EXPECT_EQ(m_spy->Count("scrLaser"), traced + 1 + 19);
    EXPECT_EQ(m_spy->CountBy("scr_light_destroy", laser), 1u);
    const std::vector<CallSpy::Args> lines = m_spy->CallsBy("scr_debug_message", laser);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::string(lines[0].at(0).text()), "BLASER CLASSIC: 1 LASDIR: 270 BUDIR: notSet");
}

TEST_F(BossLaserObjectTest, ANamedDirectionReachesTheViewsEdgePlus12) {
    struct Case {
        const char* budir;
        double lasdir, reach;  // the laser's box, its 16 x 80 sprite at scale 0.5 by 0.1, spans 96..104 x 46..54;
        // the view is 0..384 x 0..216
    };
    const Case cases[] = {
        {"up", 90, 46 + 12}, {"left", 180, 96 + 12}, {"down", 270, 162 + 12}, {"right", 0, 280 + 12},
        {"sideways", 270, 384},
    };
    for (const Case& c : cases) {
        ZMObjectBase* laser = Laser(100, 50, c.budir);
        const Life life = Follow(laser);
        EXPECT_TRUE(life.gone) << c.budir;
        EXPECT_EQ(life.longest, std::ceil(c.reach / 10) * 10) << c.budir;
        EXPECT_EQ(m_spy->Calls("scrLaser").back().at(1).real(), c.lasdir) << c.budir;
        m_spy->Clear();
    }
}

TEST_F(BossLaserObjectTest, ItCarriesALaserBallFoundAtItsOriginAndEndsWithIt) {
    ZMObjectBase* ball = Make(obj::o_enemy_lasball, 96, 40);  // covers the point 4 px above the origin
    ZMObjectBase* laser = Laser(100, 50);
    ASSERT_EQ(Number(laser, "mylaba"), Id(ball));
    Set(laser, "x", 140);
    Run(1);
    EXPECT_EQ(Get(ball, "x"), 140);
    EXPECT_EQ(Get(ball, "y"), 50);
    Kill(obj::o_enemy_lasball);
    const double id = Id(laser);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->CountBy("scr_light_destroy", laser), 1u);
    // A ball elsewhere is not carried, and the laser lives its full life.
    Make(obj::o_enemy_lasball, 300, 150);
    ZMObjectBase* free = Laser(100, 50);
    EXPECT_EQ(Number(free, "mylaba"), -2);
    Kill(obj::o_enemy_lasball);
    EXPECT_GT(Follow(free).frames, 100);
}

TEST_F(BossLaserObjectTest, WithoutAPlayerItLivesOneDraw) {
    RemovePlayer();
    Run(5);
    ASSERT_EQ(GlobalValue("player_exists").real(), 0);
    ZMObjectBase* laser = Laser(100, 50, "left");
    const double id = Id(laser);
    Run(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->CountBy("scrLaser", laser), 1u);
    EXPECT_EQ(m_spy->CountBy("scr_light_destroy", laser), 1u);
}

TEST_F(BossLaserObjectTest, InRooms13And44ItSitsOnItsBossPointingDownOrGoes) {
    struct Case {
        int32_t room, boss;
        double above;
    };
    const Case cases[] = {{rm::rm_stage_roboss, obj::o_enemy_rotaboss, 0},
                          {rm::rm_stage_emperor, obj::o_enemy_mirror2, 22}};
    for (const Case& c : cases) {
        Enter(c.room);
        if (!Player()) PlayerAt(300);
        Kill(c.boss);
        Run(1);
        Watch();
        const double lone = Id(Laser(300, 300, "left"));
        Run(1);
        EXPECT_FALSE(Exists(lone)) << c.room;
        ZMObjectBase* boss = Boss(c.boss, 500, 200);
        ASSERT_NE(boss, nullptr);
        ZMObjectBase* laser = Laser(300, 300, "left");
        Set(boss, "x", 500);
        Set(boss, "y", 200);
        Run(1);
        ASSERT_TRUE(Exists(Id(laser))) << c.room;
        EXPECT_EQ(Get(laser, "x"), Get(boss, "x")) << c.room;
        EXPECT_EQ(Get(laser, "y"), Get(boss, "y") - c.above) << c.room;
        EXPECT_EQ(std::string(InstanceValue(laser, "budir").text()), "down");
        EXPECT_EQ(Number(laser, "lasdir"), 270);
        Kill(c.boss);
        Run(1);
        EXPECT_FALSE(Exists(Id(laser))) << c.room;
    }
}

}  // namespace
