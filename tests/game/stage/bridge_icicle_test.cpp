// Bridges swapping with their flag and following the player; the falling
// icicle hurting the player below it and killing the enemy it lands on.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int kStage = 3;

// Runs whole engine frames on bridges and moves the player by changing playerx and playery only,
// so no player instance is needed. The unlock flag decides which of the two bridge objects exists,
// and the swap must hand over the flag's number and the mirrored frame to the new instance.
class BridgeTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        SetUnlock(0);
        // Far away from the bridge at 100, 100, so a bridge starts with nobody near it.
        SetGlobal("playerx", 1000);
        SetGlobal("playery", 1000);
    }
    static void SetUnlock(double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        row[3] = value;
        // Entry 0 is kept at 0, so a bridge with unlock id 0 does not find a set flag there.
        row[0] = 0;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    // A bridge of the object showing a 17-frame sprite.
    static ZMObjectBase* Bridge(int32_t object, double unlockid = 3) {
        ZMObjectBase* b = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, object}).toInt());
        // The swap and the end of the animation work from the frame count, so the test fixes the
        // sprite and with it the numbers expected below.
        Set(b, "sprite_index", spr::spr_173);  // 18 frames
        SetInstanceValue(b, "unlockid", unlockid);
        return b;
    }
};

TEST_F(BridgeTest, TheBridgeClicksAsThePlayerOrAnEnemyComesAndGoes) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* bridge = Bridge(obj::objBlockBridge, 0);
    Run(1);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 150);
    Run(3);
    // Three frames near the bridge and still one click: the sound belongs to the change, not to
    // being near. Leaving makes the second and the enemy the third.
    EXPECT_EQ(spy.Count("scr_sfx"), 1u);
    SetGlobal("playery", 1000);
    Run(3);
    EXPECT_EQ(spy.Count("scr_sfx"), 2u);
    Make(obj::obj_192, 96, 96);
    Run(1);
    EXPECT_EQ(spy.Count("scr_sfx"), 3u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0].at(0).real(), 130);
    // Sets flag 3, which is not this bridge's flag.
    SetUnlock(1);
    Run(2);
    EXPECT_EQ(Live(obj::objBlockBridge), 1) << "unlock id 0 never swaps";
    (void)bridge;
}

TEST_F(BridgeTest, TheFlagSwapsTheBridgesWithTheMirroredFrame) {
    ZMObjectBase* bridge = Bridge(obj::objBlockBridge);
    // At frame 17 the mirrored frame is 0, which is where the reversed bridge has to begin.
    Set(bridge, "image_index", 17);
    SetUnlock(1);
    Run(1);
    ASSERT_EQ(Live(obj::objBlockBridge), 0);
    ASSERT_EQ(Live(obj::objBlockBridgeRev), 1);
    ZMObjectBase* rev = FirstInstance(obj::objBlockBridgeRev);
    // The number is passed on, otherwise the new bridge could not follow the flag back.
    EXPECT_EQ(Number(rev, "unlockid"), 3);
    // The new instance comes with its own sprite, so the test's sprite has to be set again.
    Set(rev, "sprite_index", spr::spr_173);
    // Far from the player it stays at frame 0; near, it runs up a frame a frame.
    Run(3);
    EXPECT_EQ(Get(rev, "image_index"), 0);
    SetGlobal("playerx", 100);
    SetGlobal("playery", 120);
    std::string trace;
    for (int i = 0; i < 18; ++i) {
        Run(1);
        trace += std::to_string(static_cast<int>(Get(rev, "image_index"))) + " ";
    }
    // Starting at 0, it gains 1 per frame and stops at 16, so the last three of the 18 frames are
    // the same.
    EXPECT_EQ(trace, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 16 16 ");
    SetUnlock(0);
    Run(1);
    ASSERT_EQ(Live(obj::objBlockBridge), 1);
    ZMObjectBase* back = FirstInstance(obj::objBlockBridge);
    // The reversed bridge stood at 16, so the new one takes 17 - 16 = 1 and the picture does not
    // jump.
    EXPECT_EQ(Get(back, "image_index"), 17 - 16);
}

// Tests what the icicle does in its Draw event. The speeds are set by hand and no frame runs
// before the draw, so the icicle is still exactly at 100, 100 when it looks for something to hit.
class IcicleTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        // The icicle takes its damage from this global; the hit on the player below is expected as
        // -30.
        SetGlobal("dmg_explosive", 30);
        for (const char* name : {"stop", "autoedge"}) SetGlobal(name, 0);
    }
    // Sends the Draw event alone, with the icicle as both self and other.
    static void PerformDraw(ZMObjectBase* icicle) { PerformEvent(icicle, icicle, obj::o_block_zapfen, EVENT_DRAW, 0); }
};

TEST_F(IcicleTest, AFallingIcicleHurtsOnlyAPlayerBelowItsOrigin) {
    CallSpy spy({"scr_hpup"});
    // The hit is only recorded, and the empty answer keeps the player's hit points and anything
    // that follows from them out of the test.
    spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    struct Case {
        double vspeed, gravity, playerY;
        bool hurts;
    };
    // The icicle has to be moving, have gravity and be above the player. The first case meets all
    // three and each other case breaks one; playery 100 is level with the origin, which does not
    // count as below.
    for (const Case& c : {Case{2, 0.3, 105, true}, Case{2, 0.3, 100, false}, Case{0, 0.3, 105, false},
                          Case{2, 0, 105, false}}) {
        ZMObjectBase* icicle = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_block_zapfen}).toInt());
        // The player instance overlaps the icicle in all four cases, so the contact itself never
        // decides the outcome.
        Make(obj::o_player, 96, 96);
        SetGlobal("playery", c.playerY);
        Set(icicle, "vspeed", c.vspeed);
        Set(icicle, "gravity", c.gravity);
        spy.Clear();
        PerformDraw(icicle);
        EXPECT_EQ(spy.Count("scr_hpup"), c.hurts ? 1u : 0u) << c.vspeed << " " << c.gravity << " " << c.playerY;
        if (c.hurts) { EXPECT_EQ(spy.Calls("scr_hpup")[0].at(0).real(), -30); }
        // Both go before the next case, or its player could be hit by this icicle as well.
        CallBuiltin("instance_destroy", {obj::o_block_zapfen});
        CallBuiltin("instance_destroy", {obj::o_player});
        Run(1);
    }
}

TEST_F(IcicleTest, ItKillsTheEnemyNearestFourPixelsBelowItsOrigin) {
    ZMObjectBase* icicle = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_block_zapfen}).toInt());
    Set(icicle, "vspeed", 2);
    Set(icicle, "gravity", 0.3);
    // The two enemies are made at different distances so that the choice between them is clear,
    // and the nearer one has to be taken.
    ZMObjectBase* near = Make(obj::obj_192, 98, 104);  // 2 px from (100, 104)
    ZMObjectBase* far = Make(obj::obj_192, 90, 110);   // 11.7 px
    for (ZMObjectBase* e : {near, far}) {
        // Both start with 5 hit points and no mark, so the checks below can only see what the draw
        // did.
        SetInstanceValue(e, "hp", 5);
        SetInstanceValue(e, "iDestroy", 0);
    }
    PerformDraw(icicle);
    EXPECT_EQ(Number(near, "iDestroy"), 1);
    EXPECT_EQ(Number(near, "hp"), 0);
    // One draw takes one enemy: the second is left unmarked.
    EXPECT_EQ(Number(far, "iDestroy"), 0);
}

}  // namespace
