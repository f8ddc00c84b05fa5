// The switch-fired boss gun: each raise of its unlock flag fires one laser
// shot 41 frames later and lowers the flag; the tank boss reaching the gun
// while the flag is up disarms it and ends a live shot; the firing sprite
// shows while the shot lives; frozen, nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

constexpr int32_t kSlot = 6;

class BossGunTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_sfx", "scr_create"});
        m_gun = Fresh(obj::o_boss_trigun, 200, 100);
        ASSERT_NE(m_gun, nullptr);
        SetInstanceValue(m_gun, "unlockid", kSlot);
    }
    // The gun's Draw only, so that nothing else moves.
    void Draw(int n = 1) {
        for (int i = 0; i < n; ++i) Event_Perform(m_gun, m_gun, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    // Draws until the gun makes a shot; the Draw that made it (0: none in `limit`).
    int DrawUntilShot(int limit) {
        for (int i = 1; i <= limit; ++i) {
            const size_t before = m_spy->Count("scr_create");
            Draw();
            if (m_spy->Count("scr_create") > before) return i;
        }
        return 0;
    }
    ZMObjectBase* Shot() const { return LiveOne(obj::obj_44); }
    // A tank boss body over the gun (its own events never run: only the gun is drawn).
    ZMObjectBase* TankOnTheGun() { return Make(obj::o_enemy_tankboss, 196, 98); }

    ZMObjectBase* m_gun = nullptr;
};

TEST_F(BossGunTest, CreateLeavesItIdleWithItsCountdownAndNoShot) {
    EXPECT_EQ(Number(m_gun, "lacd"), 40);
    EXPECT_EQ(Number(m_gun, "mylas"), -1);
    EXPECT_EQ(Number(m_gun, "iDestroy"), 0);
    EXPECT_FLOAT_EQ(Get(m_gun, "image_speed"), 0.2);
    // Its row gives it one sprite for idling and firing.
    EXPECT_EQ(Number(m_gun, "sprite"), spr::spr_664);
    EXPECT_EQ(Number(m_gun, "sprite_fire"), spr::spr_664);
    Draw(100);
    EXPECT_EQ(m_spy->Count("scr_create"), 0u);
    EXPECT_EQ(Number(m_gun, "firing"), 0);
}

TEST_F(BossGunTest, EachRaiseOfTheFlagFiresOneShot41FramesLaterAndLowersIt) {
    for (int raise = 0; raise < 3; ++raise) {
        SCOPED_TRACE(raise);
        SetStageSlot(kSlot, 1);
        EXPECT_EQ(DrawUntilShot(100), 41);
        EXPECT_EQ(StageSlot(kSlot), 0);
        EXPECT_EQ(Number(m_gun, "lacd"), 40);
        ZMObjectBase* shot = Shot();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(Number(m_gun, "mylas"), Id(shot));
        EXPECT_EQ(Get(shot, "x"), 200);
        EXPECT_EQ(Get(shot, "y"), 100);
        EXPECT_EQ(Get(shot, "depth"), 0);
        EXPECT_EQ(DrawUntilShot(100), 0);  // the flag stays down
        Kill(obj::obj_44);
    }
    EXPECT_EQ(m_spy->Count("scr_create"), 3u);
}

TEST_F(BossGunTest, TheCountdownGoesOnFromWhereItStoppedWhenTheFlagComesBack) {
    SetStageSlot(kSlot, 1);
    Draw(15);
    SetStageSlot(kSlot, 0);
    Draw(30);
    EXPECT_EQ(Number(m_gun, "lacd"), 25);
    SetStageSlot(kSlot, 1);
    EXPECT_EQ(DrawUntilShot(100), 26);
}

TEST_F(BossGunTest, TheFiringSpriteShowsFromTheFrameAfterTheShotUntilTheFrameAfterItEnds) {
    SetInstanceValue(m_gun, "sprite_fire", spr::spr_665);  // a firing sprite of its own
    SetStageSlot(kSlot, 1);
    ASSERT_EQ(DrawUntilShot(100), 41);
    EXPECT_EQ(Get(m_gun, "sprite_index"), spr::spr_664);  // the frame that made the shot
    Draw();
    EXPECT_EQ(Get(m_gun, "sprite_index"), spr::spr_665);
    EXPECT_EQ(Number(m_gun, "firing"), 1);
    Kill(obj::obj_44);
    Draw();
    EXPECT_EQ(Get(m_gun, "sprite_index"), spr::spr_664);
    EXPECT_EQ(Number(m_gun, "firing"), 0);
}

TEST_F(BossGunTest, TheTankOnARaisedGunLowersTheFlagWithSound94AndEndsALiveShot) {
    // No shot yet: the flag goes down with the sound, no shot is touched.
    ZMObjectBase* tank = TankOnTheGun();
    ASSERT_NE(tank, nullptr);
    SetStageSlot(kSlot, 1);
    Draw();
    EXPECT_EQ(StageSlot(kSlot), 0);
    EXPECT_EQ(CountSound(*m_spy, 94), 1);
    EXPECT_EQ(Number(m_gun, "lacd"), 39);
    // A live shot is told to end; the next frame it is gone (object 44 ends on its iDestroy).
    Set(tank, "x", 600);
    SetStageSlot(kSlot, 1);
    ASSERT_GT(DrawUntilShot(100), 0);
    ZMObjectBase* shot = Shot();
    ASSERT_NE(shot, nullptr);
    const double id = Id(shot);
    Set(tank, "x", 196);
    SetStageSlot(kSlot, 1);
    Draw();
    EXPECT_EQ(Number(shot, "iDestroy"), 1);
    EXPECT_EQ(StageSlot(kSlot), 0);
    EXPECT_EQ(CountSound(*m_spy, 94), 2);
    Run(1);
    EXPECT_FALSE(Exists(id));
    // With the flag down the tank does nothing, and no sound plays.
    Draw(5);
    EXPECT_EQ(CountSound(*m_spy, 94), 2);
}

TEST_F(BossGunTest, AFlagOtherThanZeroOrOneNeitherFiresNorDisarms) {
    TankOnTheGun();
    for (double flag : {2.0, 0.5, -1.0}) {
        SCOPED_TRACE(flag);
        SetStageSlot(kSlot, flag);
        Draw(60);
        EXPECT_EQ(StageSlot(kSlot), flag);
        EXPECT_EQ(Number(m_gun, "lacd"), 40);
    }
    EXPECT_EQ(m_spy->Count("scr_create"), 0u);
    EXPECT_EQ(CountSound(*m_spy, 94), 0);
}

TEST_F(BossGunTest, FrozenItStillDrawsButNothingChanges) {
    SetStageSlot(kSlot, 1);
    Draw(10);
    SetGlobal("stop", 1);
    Draw(100);
    EXPECT_EQ(Number(m_gun, "lacd"), 30);
    EXPECT_EQ(Get(m_gun, "image_speed"), 0);
    EXPECT_EQ(StageSlot(kSlot), 1);
    EXPECT_EQ(m_spy->Count("scr_create"), 0u);
    SetGlobal("stop", 0);
    Draw();
    EXPECT_FLOAT_EQ(Get(m_gun, "image_speed"), 0.2);
    EXPECT_EQ(Number(m_gun, "lacd"), 29);
}

}  // namespace
