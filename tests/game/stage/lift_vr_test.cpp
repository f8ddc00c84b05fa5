// Lift locks open by their flag or for an arrival from their entry room; the
// virtual-reality blocks' pictures hang away and slide in, and the red ones
// hurt on contact and leave a fading flash.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

// Locks are built by hand with their variables and then driven by their draw event alone, which
// both decides whether they are open and sets the mask that shows it.
class LiftLockTest : public UtilityTest {
protected:
    // The flags go to the row of the stage that is current at the time of the call. Index 3
    // belongs to the tests' lock id 3, index 4 to another id, and index 1 is the first flag, which
    // ends the opening by arrival.
    void SetFlags(double first, double three, double four) {
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[stage];
        row[1] = first;
        row[3] = three;
        row[4] = four;
        table[stage] = row;
        SetGlobal("stage_unlock", table);
    }
    static ZMObjectBase* Lock(double lockId, double prev, double door = 1) {
        ZMObjectBase* l = Instance_Find(CallBuiltin("instance_create_depth", {100, 100, 0, obj::o_block_setup}).toInt());
        SetInstanceValue(l, "liftDoor", door);
        SetInstanceValue(l, "liftLockId", lockId);
        SetInstanceValue(l, "liftStagePrev", prev);
        return l;
    }
    // Asking is not a plain read: each call runs one draw event and can change the lock, so the
    // order and number of calls matter.
    static bool Open(ZMObjectBase* l) {
        PerformEvent(l, l, obj::o_block_setup, EVENT_DRAW, 0);
        return Get(l, "mask_index") == spr::spr_1263;
    }
};

TEST_F(LiftLockTest, ALockOpensByItsFlagOrForAnArrivalUntilTheFirstFlag) {
    struct Case {
        int32_t room;
        double door, prev, first, three, four;
        bool open;
    };
    // Columns are room, door, previous room, flags 1, 3 and 4, and the result. An arrival from
    // ionFall opens the lock while flag 1 is 0; flag 3 opens it even with flag 1 set or from
    // another room; flag 4 does nothing for lock 3. Door 0 or a room that is no lift keeps it shut
    // even with flag 3.
    const Case cases[] = {
        {rm::rm_stage_ionLift, 1, rm::rm_stage_ionFall, 0, 0, 0, true},
        {rm::rm_stage_ionLift, 1, rm::rm_stage_ionFall, 1, 0, 0, false},
        {rm::rm_stage_ionLift, 1, rm::rm_stage_ionFall, 1, 1, 0, true},
        {rm::rm_stage_ionLift, 1, rm::rm_stage_ionCloud, 0, 0, 0, false},
        {rm::rm_stage_ionLift, 1, rm::rm_stage_ionCloud, 0, 0, 1, false},
        {rm::rm_stage_ionLiftMoon, 1, rm::rm_stage_ionCloud, 0, 1, 0, true},
        {rm::rm_stage_ionLift, 0, rm::rm_stage_ionFall, 0, 1, 0, false},
        {rm::rm_stage_start, 1, rm::rm_stage_ionFall, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Enter(c.room);
        SetGlobal("mouselock", 0);
        SetGlobal("stage_prev", c.prev);
        // The flags follow Enter because SetFlags looks up stage_id when called; a stage changed
        // by entering the room would otherwise leave them in the wrong row.
        SetFlags(c.first, c.three, c.four);
        // The lock's own entry room stays ionFall in all cases, and only the global stage_prev
        // varies, so a row counts as an arrival when its prev is ionFall.
        ZMObjectBase* lock = Lock(3, rm::rm_stage_ionFall, c.door);
        EXPECT_EQ(Open(lock), c.open) << c.room << " door " << c.door << " prev " << c.prev << " flags " << c.first
                                      << c.three << c.four;
        // The closed sprite is checked only for real doors in the two lift rooms.
        if (!c.open && c.door > 0 && (c.room == rm::rm_stage_ionLift || c.room == rm::rm_stage_ionLiftMoon)) {
            EXPECT_EQ(Get(lock, "sprite_index"), spr::spr_89);
        }
    }
}

TEST_F(LiftLockTest, OnceTheFirstFlagIsSetTheArrivalNoLongerHoldsItOpen) {
    Enter(rm::rm_stage_ionLift);
    SetGlobal("mouselock", 0);
    SetGlobal("stage_prev", rm::rm_stage_ionFall);
    SetFlags(0, 0, 0);
    ZMObjectBase* lock = Lock(3, rm::rm_stage_ionFall);
    EXPECT_TRUE(Open(lock));
    SetFlags(1, 0, 0);
    EXPECT_FALSE(Open(lock));
    // Clearing the flag restores the starting values, yet the lock stays shut: the arrival is used
    // up once the first flag has closed it.
    SetFlags(0, 0, 0);
    EXPECT_FALSE(Open(lock)) << "justStarted stays 0";
}

// The player starts at y 300, below the blocks at y 100, inside a 384 by 216 view at the origin.
// Tests move the player through the globals and run single draw events, so each expected position
// comes from a known number of moves.
class VrBlockTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"stop", "pause", "autoedge", "stoptime", "loading"}) SetGlobal(name, 0);
        SetGlobal("playerx", 100);
        SetGlobal("playery", 300);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
    }
    static ZMObjectBase* Vr(int32_t object, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {100, y, 0, object}).toInt());
    }
    // The event is looked up by the block's own object_index, so one helper serves the blue and
    // the red blocks.
    static void Draw(ZMObjectBase* b) {
        PerformEvent(b, b, int32_t(Get(b, "object_index")), EVENT_DRAW, 0);
    }
};

TEST_F(VrBlockTest, ThePictureHangsAboveAPlayerBelowAndBelowOtherwise) {
    // The starting distance is only known to lie between 96 and 192 px, so ten blocks are tried
    // rather than one.
    for (int i = 0; i < 10; ++i) {
        ZMObjectBase* above = Vr(obj::o_blockvr16);
        const double d = 100 - Number(above, "dyInit");
        EXPECT_GE(d, 96);
        EXPECT_LE(d, 192);
        EXPECT_EQ(Number(above, "dy"), Number(above, "dyInit"));
    }
    SetGlobal("playery", 100);
    EXPECT_GT(Number(Vr(obj::o_blockvr16), "dyInit"), 100) << "level with the player: below";
}

TEST_F(VrBlockTest, NearThePlayerThePictureClosesInAndAwayBlueDriftsRedSnaps) {
    ZMObjectBase* blue = Vr(obj::o_blockvr16);
    ZMObjectBase* red = Vr(obj::o_blockvred16, 140);
    for (ZMObjectBase* b : {blue, red}) {
        // A fixed 160 px replaces the varying start, which makes the moves below exact. Blue then
        // starts at 100 - 160 = -60 and red at 140 - 160 = -20.
        SetInstanceValue(b, "dyInit", Get(b, "y") - 160);
        SetInstanceValue(b, "dy", Get(b, "y") - 160);
    }
    SetGlobal("playerx", 100);
    SetGlobal("playery", 60);  // 32 px above the blue block's box: ratio 0.8
    Draw(blue);
    // With a ratio of 0.8 the picture stays 128 of the 160 px away from its block, at -60 + 32 =
    // -28.
    EXPECT_NEAR(Number(blue, "dy"), -60 + 160 * 0.2, 1e-9);
    // Away: blue drifts 2 % back, red jumps 98 %.
    SetGlobal("playery", 1000);
    SetInstanceValue(blue, "dy", 100);
    SetInstanceValue(red, "dy", 140);
    Draw(blue);
    Draw(red);
    // Blue goes from 100 to 96.8, a small drift. Red goes from 140 to -16.8 in the same single
    // draw, 3.2 px short of its far position.
    EXPECT_NEAR(Number(blue, "dy"), 100 - 160 * 0.02, 1e-9);
    EXPECT_NEAR(Number(red, "dy"), -20 + 160 * 0.02, 1e-9);
    // The exit's dissolve sends them back however near the player is.
    SetGlobal("playery", 100);
    SetInstanceValue(blue, "dy", 100);
    SetInstanceValue(blue, "iDissolve", 1);
    Draw(blue);
    EXPECT_LT(Number(blue, "dy"), 100);
}

TEST_F(VrBlockTest, TheRedBlockHurtsEveryThirdFrameNotPausedAndLeavesAFadingFlash) {
    CallSpy spy({"scr_hpup", "scr_sfx"});
    spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    ZMObjectBase* red = Vr(obj::o_blockvred16);
    Make(obj::o_player, 108, 92);
    std::string trace;
    for (int i = 0; i < 9; ++i) {
        // Comparing the count before and after each draw marks the exact draws that hurt, not just
        // how many did.
        const size_t before = spy.Count("scr_hpup");
        Draw(red);
        trace += spy.Count("scr_hpup") > before ? 'h' : '.';
    }
    EXPECT_EQ(trace, "..h..h..h") << "not in its first two frames";
    EXPECT_EQ(spy.Calls("scr_hpup")[0].at(0).real(), -1);
    EXPECT_EQ(spy.Calls("scr_sfx")[0].at(0).real(), 42);
    SetGlobal("pause", 1);
    // Six draws would hold two more hits at one in three, so a count that stays at 3 shows that
    // the pause stops them.
    for (int i = 0; i < 6; ++i) Draw(red);
    EXPECT_EQ(spy.Count("scr_hpup"), 3u);
    ZMObjectBase* flash = FirstInstance(obj::o_blockvred_damage);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(Get(flash, "depth"), 500);
    // Block and player go away so that no new flash can appear and upset the count in the loop
    // below.
    CallBuiltin("instance_destroy", {obj::o_blockvred16});
    CallBuiltin("instance_destroy", {obj::o_player});
    SetGlobal("pause", 0);
    const int flashes = Live(obj::o_blockvred_damage);
    int frames = 0;
    // Only this one flash gets step events, so the count drops exactly when it ends. The count is
    // tested before the next event, so the pointer is not used after that, and the limit of 100
    // keeps a flash that never ends from hanging the test.
    while (Live(obj::o_blockvred_damage) == flashes && frames < 100) {
        PerformEvent(flash, flash, obj::o_blockvred_damage, EVENT_STEP, 0);
        ++frames;
    }
    EXPECT_GE(frames, 41);
    EXPECT_LE(frames, 42) << "a 40-frame fade, then gone";
}

}  // namespace
