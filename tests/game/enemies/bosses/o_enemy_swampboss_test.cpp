// The swamp boss and its parts: the boss waits 64 px below its placed point
// and draws its fading overlay; a fist hangs below it, swings across in 65
// frames, holds until its target (the player or a nearer breakable block) is
// up and off its column, strikes home at 4 px a frame with a shake, hurts
// the player and takes shots on every frame of contact, breaks blocks and
// leaves a wreck; the falling piece explodes twice and falls out of the room.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class SwampBossObjectTest : public BossTest {
protected:
    static constexpr double kBossX = 200, kBossY = 36;  // lowered to y 100

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = ThePlayer(-1000, kStand);  // out of reach until a test brings it in
        Watch();
        PlayerPoint(kBossX, 400);  // far below: a fist holds
    }
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_sfx", "scr_hpup", "draw_self", "draw_sprite_ext", "draw_text_pixel",
             "scr_enemy_move_swampboss"});
    }
    static void DrawOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL);
    }
    ZMObjectBase* TheBoss() { return Boss(obj::o_enemy_swampboss, kBossX, kBossY); }
    // A fist on the given side of the boss.
    static ZMObjectBase* Fist(double side) {
        ZMObjectBase* fist = Fresh(obj::o_enemy_swampboss_fists, kBossX, 140);
        Set(fist, "image_xscale", side);
        return fist;
    }
    // Frames until the fist's state becomes `state` (0 when not within `limit`).
    static int FramesUntil(ZMObjectBase* fist, double state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            DrawOnce(fist);
            if (Number(fist, "state") == state) return i;
        }
        return 0;
    }
    // A fist holding across the boss (swung out), placed where its next frame puts it.
    static ZMObjectBase* HoldingFist() {
        ZMObjectBase* fist = Fist(1);
        SetInstanceValue(fist, "state", 1);
        SetInstanceValue(fist, "load", 64);
        Set(fist, "x", kBossX + 32);
        Set(fist, "y", kBossY + 64 + 38);
        return fist;
    }
    // The player instance moved (its published position left as it is).
    void MovePlayer(double x, double y) {
        Set(m_player, "x", x);
        Set(m_player, "y", y);
    }
    ZMObjectBase* m_player = nullptr;
};

TEST_F(SwampBossObjectTest, TheBossWaits64PxLowerWithItsOverlayHiddenAndDrawsItThroughItsScript) {
    ZMObjectBase* boss = Fresh(obj::o_enemy_swampboss, kBossX, kBossY);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Get(boss, "y"), kBossY + 64);
    EXPECT_EQ(Number(boss, "yyy"), kBossY + 64);
    EXPECT_EQ(Get(boss, "image_alpha"), 0);
    EXPECT_EQ(Number(boss, "yini"), 0);
    EXPECT_EQ(Number(boss, "destrox"), 1);
    EXPECT_EQ(Number(boss, "kitype"), 29);
    EXPECT_EQ(Number(boss, "iamboss"), 9);
    Set(boss, "image_alpha", 0.25);
    DrawOnce(boss);
    const auto overlays = m_spy->CallsBy("draw_sprite_ext", boss);
    ASSERT_FALSE(overlays.empty());
    EXPECT_EQ(overlays[0].at(0).real(), spr::spr_723);
    EXPECT_EQ(overlays[0].at(1).real(), 0);
    EXPECT_EQ(overlays[0].at(2).real(), kBossX);
    EXPECT_EQ(overlays[0].at(3).real(), kBossY + 64);
    EXPECT_DOUBLE_EQ(overlays[0].at(8).real(), 0.25);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_move_swampboss", boss), 1u);
    EXPECT_EQ(m_spy->Count("draw_text_pixel"), 0u);
    // The debug drawing shows the arrival state above it.
    SetGlobal("zdebug", 1);
    DrawOnce(boss);
    ASSERT_EQ(m_spy->Count("draw_text_pixel"), 1u);
    EXPECT_EQ(m_spy->Calls("draw_text_pixel")[0].at(2).real(), Get(boss, "y") - 16);
}

TEST_F(SwampBossObjectTest, ABeatenSwampBossIsGoneAtCreation) {
    SetItem("stage_boss", 9, 1);
    const double id = CallBuiltin("instance_create_depth", {kBossX, kBossY, 0, obj::o_enemy_swampboss}).real();
    EXPECT_FALSE(Exists(id));
}

TEST_F(SwampBossObjectTest, AFistHasFortyHitPointsThirtyInProductionAndTwentyOnTheRoad) {
    struct Case {
        int32_t room;
        double hp;
    };
    for (const Case& c : {Case{rm::rm_stats, 40}, Case{rm::rm_stage_industrial, 30}, Case{rm::rm_stage_road, 20}}) {
        SCOPED_TRACE(c.room);
        Enter(c.room);
        ZMObjectBase* fist = Fresh(obj::o_enemy_swampboss_fists, 100, 100);
        ASSERT_NE(fist, nullptr);
        EXPECT_EQ(Number(fist, "hp"), c.hp);
        EXPECT_EQ(Number(fist, "by"), 100);
        EXPECT_EQ(Number(fist, "mydown"), -1);
        EXPECT_EQ(Number(fist, "mylight"), -1);
        EXPECT_NEAR(Get(fist, "image_speed"), 0.2, 1e-6);
    }
}

TEST_F(SwampBossObjectTest, AFistSwingsAcrossIn65FramesHoldsThenStrikesHomeFourTimesAsFast) {
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        ZMObjectBase* boss = TheBoss();
        ZMObjectBase* fist = Fist(side);
        EXPECT_EQ(Number(fist, "myboss"), Id(boss));
        DrawOnce(fist);
        // It hangs 38 px below the boss, 32 px to its own side.
        EXPECT_EQ(Get(fist, "x"), kBossX - 32 * side);
        EXPECT_EQ(Get(fist, "y"), kBossY + 64 + 38);
        EXPECT_EQ(FramesUntil(fist, 1, 200), 64);  // 65 frames in all
        EXPECT_EQ(Number(fist, "load"), 64);
        DrawOnce(fist, 30);  // the player is below: it holds across the boss
        EXPECT_EQ(Number(fist, "state"), 1);
        EXPECT_EQ(Get(fist, "x"), kBossX + 32 * side);
        // The player comes up beside it: the strike back.
        PlayerPoint(kBossX - 100, kBossY);
        m_spy->Clear();
        EXPECT_EQ(FramesUntil(fist, 2, 2), 1);
        SetGlobal("screenshake", 0);
        EXPECT_EQ(FramesUntil(fist, 0, 40), 17);
        EXPECT_EQ(Number(fist, "load"), 0);
        EXPECT_EQ(GlobalValue("screenshake").real(), 1);
        EXPECT_EQ(CountSound(*m_spy, 47), 1);
        // The drawn frame stays within the sprite however the position drifts.
        for (int i = 0; i < 400; ++i) {
            DrawOnce(fist);
            ASSERT_GE(Get(fist, "image_index"), 0);
            ASSERT_LE(Get(fist, "image_index"), 10);
        }
        Kill(obj::o_enemy_swampboss_fists);
        Kill(obj::o_enemy_swampboss);
        PlayerPoint(kBossX, 400);
    }
}

TEST_F(SwampBossObjectTest, AHoldingFistStrikesOnlyAtATargetAboveItAndOffItsColumn) {
    // A breakable block left of the fist's box at the fist's height, the player
    // below its box; the block is the target unless the player is strictly nearer.
    struct Case {
        const char* what;
        bool block;
        double blockGap, playerDx, playerGap;
        bool strikes;
    };
    const Case cases[] = {
        {"block as near as the player", true, 20, 0, 20, true},
        {"block nearer", true, 20, 0, 40, true},
        {"player strictly nearer", true, 20, 0, 19, false},
        {"player above, off the column", false, 0, -40, -30, true},
        {"player above, on the column", false, 0, 0, -30, false},
    };
    TheBoss();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZMObjectBase* fist = HoldingFist();
        const double left = Get(fist, "bbox_left");
        const double bottom = Get(fist, "bbox_bottom");
        const double top = Get(fist, "bbox_top");
        const double fy = Get(fist, "y");
        if (c.block) Marker(obj::o_block_16161, left - c.blockGap, fy);
        // Below the box by the gap, or (negative) above its top.
        PlayerPoint(Get(fist, "x") + c.playerDx, c.playerGap >= 0 ? bottom + c.playerGap : top + c.playerGap);
        DrawOnce(fist);
        EXPECT_EQ(Number(fist, "state"), c.strikes ? 2 : 1);
        Kill(obj::o_enemy_swampboss_fists);
        Kill(obj::o_block_16161);
    }
    // A target exactly 16 px below the fist's origin is not above it.
    ZMObjectBase* fist = HoldingFist();
    PlayerPoint(kBossX - 100, Get(fist, "y") + 16);
    DrawOnce(fist);
    EXPECT_EQ(Number(fist, "state"), 1);
}

TEST_F(SwampBossObjectTest, AFistHurtsThePlayerAndTakesShotsOnEveryFrameOfContactInEveryState) {
    struct Case {
        double state, load, ahead;  // where the next three frames take it, on average
    };
    TheBoss();
    for (const Case& c : {Case{0, 32, 2}, Case{1, 64, 0}, Case{2, 64, -8}}) {
        SCOPED_TRACE(c.state);
        ZMObjectBase* fist = Fist(1);
        SetInstanceValue(fist, "state", c.state);
        SetInstanceValue(fist, "load", c.load);
        DrawOnce(fist);
        const double x = Get(fist, "x") + c.ahead, y = Get(fist, "y");
        MovePlayer(x, y);
        Make(obj::obj_183, x - 8, y - 8);
        m_spy->Clear();
        DrawOnce(fist, 3);
        EXPECT_EQ(m_spy->CountBy("scr_hpup", fist), 3u);
        for (const CallSpy::Args& a : m_spy->CallsBy("scr_hpup", fist)) EXPECT_EQ(a.at(0).real(), -1);
        EXPECT_EQ(Number(fist, "hp"), 37);
        EXPECT_GT(Number(fist, "hit"), 0.9);  // set, then the hit effect fades it
        MovePlayer(-1000, kStand);
        Kill(obj::obj_183);
        Kill(obj::o_enemy_swampboss_fists);
    }
}

TEST_F(SwampBossObjectTest, AFistBreaksTheBlockItTouches) {
    TheBoss();
    ZMObjectBase* fist = HoldingFist();
    ZMObjectBase* touched = Marker(obj::o_block_16161, Get(fist, "x") - 4, Get(fist, "y") - 4);
    ZMObjectBase* far = Marker(obj::o_block_16161, Get(fist, "x") + 200, Get(fist, "y"));
    DrawOnce(fist);
    EXPECT_EQ(Number(touched, "explosion"), 1);
    EXPECT_EQ(Number(touched, "iDestroy"), 1);
    EXPECT_NE(Number(far, "iDestroy"), 1);
}

TEST_F(SwampBossObjectTest, ADestroyedFistLeavesAnExplosionAndAWreckOfItsOwn) {
    TheBoss();
    ZMObjectBase* fist = Fist(1);
    DrawOnce(fist);
    Set(fist, "depth", 77);
    const double x = Get(fist, "x"), y = Get(fist, "y");
    SetInstanceValue(fist, "hp", 0);
    m_spy->Clear();
    DrawOnce(fist);
    EXPECT_FALSE(Exists(Id(fist)));
    const CallSpy::Args boom = FirstCreated(obj::o_fx_explosion);
    ASSERT_FALSE(boom.empty());
    EXPECT_EQ(boom.at(0).real(), x);
    EXPECT_EQ(boom.at(1).real(), y);
    EXPECT_EQ(boom.at(2).real(), -400);
    const CallSpy::Args made = FirstCreated(obj::o_enemy_down);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.at(2).real(), 77);
    ZMObjectBase* wreck = LiveOne(obj::o_enemy_down);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(Get(wreck, "x"), x);
    EXPECT_EQ(Get(wreck, "y"), y);
    EXPECT_EQ(Number(wreck, "downanim"), spr::spr_722);
    EXPECT_NEAR(Number(wreck, "imgspd"), 0.1, 1e-9);
}

TEST_F(SwampBossObjectTest, AStoppedFistIsDrawnButNeitherMovesNorCollides) {
    TheBoss();
    ZMObjectBase* fist = Fist(1);
    DrawOnce(fist, 10);
    const double x = Get(fist, "x"), load = Number(fist, "load");
    Make(obj::obj_183, x - 8, Get(fist, "y") - 8);
    SetGlobal("stop", 1);
    m_spy->Clear();
    DrawOnce(fist, 5);
    EXPECT_EQ(m_spy->CountBy("draw_self", fist), 5u);
    EXPECT_EQ(Get(fist, "x"), x);
    EXPECT_EQ(Number(fist, "load"), load);
    EXPECT_EQ(Number(fist, "hp"), 40);
    SetGlobal("stop", 0);
    DrawOnce(fist);
    EXPECT_EQ(Number(fist, "hp"), 39);
}

TEST_F(SwampBossObjectTest, AFistWithoutItsBossStandsStillAndBindsToTheNextBossItFinds) {
    ZMObjectBase* fist = Fist(1);
    Set(fist, "x", 50);
    Set(fist, "y", 60);
    EXPECT_EQ(Number(fist, "myboss"), -4);
    MovePlayer(50, 60);
    m_spy->Clear();
    DrawOnce(fist, 5);
    EXPECT_EQ(Get(fist, "x"), 50);
    EXPECT_EQ(Number(fist, "load"), 0);
    EXPECT_EQ(m_spy->CountBy("scr_hpup", fist), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_self", fist), 5u);
    MovePlayer(-1000, kStand);
    // A boss appears: the first frame binds, the next one moves.
    ZMObjectBase* boss = TheBoss();
    DrawOnce(fist);
    EXPECT_EQ(Number(fist, "myboss"), Id(boss));
    EXPECT_EQ(Get(fist, "x"), 50);
    DrawOnce(fist);
    EXPECT_EQ(Get(fist, "x"), kBossX - 32);
    // The boss gone, the fist stays where it was.
    Kill(obj::o_enemy_swampboss);
    DrawOnce(fist, 3);
    EXPECT_EQ(Get(fist, "x"), kBossX - 32);
    EXPECT_EQ(Number(fist, "load"), 1);
}

TEST_F(SwampBossObjectTest, TheFallingPieceExplodesTwiceAndFallsUntil48PxBelowTheRoom) {
    ZMObjectBase* piece = Fresh(obj::o_enemy_swampboss_vrdo, 100, 50);
    ASSERT_NE(piece, nullptr);
    const auto made = m_spy->CallsBy("scr_create_depth", piece);
    ASSERT_EQ(made.size(), 2u);
    for (const CallSpy::Args& a : made) EXPECT_EQ(a.at(3).real(), obj::o_fx_explosion);
    EXPECT_EQ(made[0].at(0).real(), 92);
    EXPECT_EQ(made[1].at(0).real(), 108);
    for (const CallSpy::Args& a : made) {
        EXPECT_EQ(a.at(1).real(), 38);
        EXPECT_EQ(a.at(2).real(), -400);
    }
    EXPECT_NEAR(Get(piece, "gravity"), 0.1, 1e-6);
    const double bottom = Get(piece, "room_height") + 48;
    Set(piece, "gravity", 0);
    Set(piece, "y", bottom);
    Event_Perform(piece, piece, EVENT_STEP, EVENT_STEP_NORMAL);
    EXPECT_TRUE(Exists(Id(piece)));
    Set(piece, "y", bottom + 0.5);
    Event_Perform(piece, piece, EVENT_STEP, EVENT_STEP_NORMAL);
    EXPECT_FALSE(Exists(Id(piece)));
}

}  // namespace
