// Portals, the virtual-world gate and exit, and the transit ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/stage/doors/door_fixture.h"

namespace {

using PortalTest = DoorTest;

// While up is held alone, iEnter gains one per frame and stage_flash follows it as a share of 30;
// reaching 30 is not enough, since the hand-over happens in the frame after.
TEST_F(PortalTest, HoldingUpAloneForThirtyFramesRaisesTheFlashAndHandsOverOnThe31st) {
    ZMObjectBase* portal = Leading(obj::objStagePortal, 200, kStand, rm::rm_stage_lab);
    ASSERT_NE(Spawn(200), nullptr);
    SetGlobal("time_room", 3);
    SetGlobal("stage_next", rm::rm_stage_cave);  // stale
    CallSpy spy({"scr_goto"});
    SetGlobal("move_up", 1);
    Run(15);
    // 15 held frames out of 30 give 0.5. The tolerance is smaller than one frame's step of 1/30,
    // so a count that is one frame off fails.
    EXPECT_NEAR(GlobalValue("stage_flash").real(), 0.5, 0.02);
    SetGlobal("move_left", 1);  // another input breaks the hold
    Run(5);
    // The count falls by one per frame instead of resetting: 15 - 5 = 10, so 20 more held frames
    // reach exactly 30.
    EXPECT_EQ(Number(portal, "iEnter"), 10);
    SetGlobal("move_left", 0);
    Run(20);
    EXPECT_EQ(Number(portal, "iEnter"), 30);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    Run(1);
    ASSERT_GE(spy.Count("scr_goto"), 1u);
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_lab);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stats);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab) << "the fader's change goes there too";
}

// Each hold is applied on its own to an otherwise ready portal with the player on it, so a zero
// iEnter can only come from that hold.
TEST_F(PortalTest, NothingHappensEarlyLoadingPausedInTheInventoryOrHardLocked) {
    const char* holds[] = {"time_room", "loading", "pause", "inventory", "hardLock"};
    for (const char* hold : holds) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        ZMObjectBase* portal = Leading(obj::objStagePortal, 200, kStand, rm::rm_stage_lab);
        ASSERT_NE(Spawn(200), nullptr);
        // 3 is enough for the portal to respond, as the hold test above shows; the time_room case
        // then lowers it to 2, which is still too early.
        SetGlobal("time_room", 3);
        // hardLock is a variable of the portal instance, while the other holds are globals.
        if (std::string(hold) == "hardLock") SetInstanceValue(portal, "hardLock", 1);
        else if (std::string(hold) == "time_room") SetGlobal("time_room", 2);
        else SetGlobal(hold, 1);
        SetGlobal("move_up", 1);
        Run(5);
        EXPECT_EQ(Number(portal, "iEnter"), 0) << hold;
        SetGlobal("move_up", 0);
        // These globals outlive the pass and would block the portal for the next hold as well.
        // time_room is set again at the top of the loop.
        for (const char* name : {"loading", "pause", "inventory"}) SetGlobal(name, 0);
    }
}

// Both requirements must be met at once, and a requirement of 0 counts as met. With {3, 0, 2, 0,
// 0}, two cores of three leave the portal locked; a third core opens it without the reactor.
TEST_F(PortalTest, ThePortalsOpenByCoresAndTheReactor) {
    const struct {
        int keyReq;
        int reactorReq;
        int cores;
        int reactor;
        int open;
    } cases[] = {{1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 0}, {3, 0, 2, 0, 0}, {3, 0, 3, 0, 1}, {0, 0, 0, 0, 1}};
    for (const auto& c : cases) {
        SetGlobal("player_key", c.cores);
        SetFlag(5, c.reactor, 69);
        ZMObjectBase* portal = Leading(obj::objStagePortal, 100, 100, rm::rm_stage_lab);
        SetInstanceValue(portal, "iKeyReq", c.keyReq);
        SetInstanceValue(portal, "iReactorReq", c.reactorReq);
        CallSpy spy({"draw_sprite"});
        Run(1);
        EXPECT_EQ(Number(portal, "iUnlock"), c.open) << c.keyReq << c.reactorReq << c.cores << c.reactor;
        // Filtering by the caller keeps draws of other instances out, so the order is the portal's
        // own: the lock overlay first, then the gauge.
        const std::vector<CallSpy::Args> draws = spy.CallsBy("draw_sprite", portal);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].at(1).real(), c.open ? 0 : 9) << "the lock overlay";
        if (c.keyReq == 3) {
            EXPECT_EQ(draws[1].at(0).real(), spr::spr_789);
            EXPECT_EQ(draws[1].at(1).real(), std::min(c.cores, 3));
        } else {
            EXPECT_EQ(draws[1].at(0).real(), spr::spr_1021);
        }
        // Given an object index, this destroys every instance of it, so the next row starts
        // without the portal of this one.
        CallBuiltin("instance_destroy", {obj::objStagePortal});
    }
}

// The answer depends on the flag (6 when clear, 7 when set) and is given once per room visit.
// Releasing and pressing up again stays silent; entering the room anew makes the next pass answer
// again.
TEST_F(PortalTest, ALockedPlanetTwoPortalAnswersOncePerVisit) {
    for (int flag : {0, 1}) {
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        SetFlag(2, flag);
        ZMObjectBase* portal = Leading(obj::objStagePortal, 200, kStand, rm::rm_stage_lab);
        SetInstanceValue(portal, "myid", 2);
        SetInstanceValue(portal, "iKeyReq", 1);
        ASSERT_NE(Spawn(200), nullptr);
        SetGlobal("time_room", 3);
        CallSpy spy({"scr_dialog"});
        SetGlobal("move_up", 1);
        Run(10);
        ASSERT_EQ(spy.Count("scr_dialog"), 1u);
        EXPECT_EQ(spy.Calls("scr_dialog")[0].at(1).real(), flag ? 7 : 6);
        SetGlobal("move_up", 0);
        Run(2);
        SetGlobal("move_up", 1);
        Run(2);
        EXPECT_EQ(spy.Count("scr_dialog"), 1u);
        SetGlobal("move_up", 0);
    }
}

// Holding up raises image_speed by 0.02 per frame while the 30-frame count runs. As with the plain
// portal, the hand-over comes on the 31st frame.
TEST_F(PortalTest, ThePurplePortalSpeedsUpHidesItsMarkerAndRecordsTheExit) {
    ZMObjectBase* portal = Leading(obj::objStagePortalPurple, 200, kStand, rm::rm_stage_lab);
    ASSERT_NE(Spawn(200), nullptr);
    Run(2);
    EXPECT_EQ(Number(portal, "iUnlock"), 1);
    CallSpy spy({"scrScanStep", "scr_goto", "scrWorldMapSetExit", "draw_sprite_ext", "scrGlitch"});
    spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    SetInstanceValue(portal, "hit", 0);  // nor the flash of its first frames' scan
    SetGlobal("move_up", 1);
    // A known starting speed makes the sum exact: 1 + 30 * 0.02 = 1.6.
    Set(portal, "image_speed", 1);
    Run(30);
    EXPECT_NEAR(Get(portal, "image_speed"), 1.6, 1e-6);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", portal), 30u) << "the marker";
    Run(1);
    ASSERT_GE(spy.Count("scr_goto"), 1u);
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_lab);
    ASSERT_EQ(spy.Count("scrWorldMapSetExit"), 1u);
    EXPECT_EQ(spy.Calls("scrWorldMapSetExit")[0].at(0).real(), 9);
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    const CallSpy::Args glitch = spy.Calls("scrGlitch").back();
    EXPECT_NEAR(glitch.at(0).real(), 0.2, 1e-9);
    EXPECT_NEAR(glitch.at(1).real(), 1, 1e-9);
    Run(20);
    // Up has been held for 51 frames by now, one more than the 50 needed to climb from 1 to 2. The
    // tolerance is just over one 0.02 step, so a speed that stops one step past 2 also passes.
    EXPECT_NEAR(Get(portal, "image_speed"), 2, 0.021) << "up to 2";
    // The marker is drawn only while stage_prev differs from the portal's destination; making them
    // equal hides it from the next frame.
    SetGlobal("stage_prev", rm::rm_stage_lab);
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_sprite_ext", portal), 0u) << "came from its destination";
}

// The freeze sets image_speed to 0 and the thaw does not bring it back. No player is spawned here,
// so nothing can hold the portal and start it again.
TEST_F(PortalTest, AfterAFreezeThePurplePortalStaysStillUntilHeld) {
    ZMObjectBase* portal = Leading(obj::objStagePortalPurple, 200, 60, rm::rm_stage_lab);
    Run(1);
    SetGlobal("inventory", 1);
    Run(1);
    EXPECT_EQ(Get(portal, "image_speed"), 0);
    SetGlobal("inventory", 0);
    Run(20);
    EXPECT_EQ(Get(portal, "image_speed"), 0);
}

// The gate lifts itself 32 px when created, so it starts above the spot it was placed at. It moves
// 1 px per frame: down while the player is near, back up once the player has left.
TEST_F(PortalTest, TheGateLowersAndRisesWithOneSoundEach) {
    ZMObjectBase* gate = Place(obj::o_stage_vr, 200, kStand + 1);
    EXPECT_EQ(Get(gate, "y"), kStand + 1 - 32);
    CallSpy spy({"scr_sfx"});
    ASSERT_NE(Spawn(200), nullptr);
    Run(32);
    EXPECT_EQ(Get(gate, "y"), kStand + 1);
    EXPECT_EQ(CountSound(spy, 24), 1);
    MovePlayer(20);
    // The rise covers 32 px as well; the 33rd frame is one to spare and also shows that the gate
    // stops at the top.
    Run(33);
    EXPECT_EQ(Get(gate, "y"), kStand + 1 - 32);
    EXPECT_EQ(CountSound(spy, 25), 1);
}

// The room the gate stands in picks the target, and a target of -1 means no transfer. In the city
// rooms the constructor status decides too: built leads on, not built brings the denial popup.
TEST_F(PortalTest, TenFramesOfUpSendThePlayerByTheGateTable) {
    const struct {
        int32_t room;
        int built;
        int32_t target;
        bool denied;
    } cases[] = {{rm::rm_stage_lab, 0, rm::rm_stage_vr, false},
                 {rm::rm_stage_tech, 0, rm::rm_stage_vrx, false},
                 {rm::rm_stage_gateway, 0, rm::rm_stage_vr2, false},
                 {rm::rm_stage_ionCity, 1, rm::rm_stage_ionVr, false},
                 {rm::rm_stage_ionIcity, 0, -1, true},
                 {rm::rm_stats, 0, -1, false}};
    for (const auto& c : cases) {
        EnterRoom(c.room);
        CallSpy spy({"scr_goto", "scr_popup", "scrConstructorGetStatus"});
        // The answer replaces the real constructor state with the row's value.
        spy.Answer("scrConstructorGetStatus", [&](const CallSpy::Args&) { return CValue(c.built); });
        ZMObjectBase* gate = Place(obj::o_stage_vr, 200, kStand + 1);
        ASSERT_NE(Spawn(200), nullptr);
        // Lowering takes 32 frames, so after 40 the gate is down before up is pressed.
        Run(40);
        spy.Clear();
        SetGlobal("move_up", 1);
        Run(10);
        EXPECT_EQ(spy.Count("scr_goto") + spy.Count("scr_popup"), 0u) << c.room;
        // Ten held frames only complete the count; the transfer or the popup has to follow within
        // the next three.
        Run(3);
        if (c.target >= 0) {
            ASSERT_GE(spy.Count("scr_goto"), 1u) << c.room;
            EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), c.target);
        } else {
            EXPECT_EQ(spy.Count("scr_goto"), 0u) << c.room;
        }
        EXPECT_EQ(spy.Count("scr_popup") > 0, c.denied) << c.room;
        if (c.denied) {
            EXPECT_EQ(Texts(spy, "scr_popup")[0], "BETAVERSE ACCESS DENIED");
        }
        SetGlobal("move_up", 0);
        (void)gate;
    }
    // The last city in the table is the denied one, so a gate records its city even when it
    // refuses entry, and the stats room after it leaves the value alone.
    EXPECT_EQ(GlobalValue("betaverseEntry").real(), rm::rm_stage_ionIcity);
}

// The first contact dissolves the blocks, plays the sound and starts a countdown that no longer
// needs the player. The flag, unlike the sound, is written again on each step of contact.
TEST_F(PortalTest, TheVrExitDissolvesTheBlocksWritesItsFlagAndReturnsAfter90Frames) {
    EnterRoom(rm::rm_stage_vr);
    ZMObjectBase* block = Place(obj::o_blockvr16, 300, 40);
    ZMObjectBase* exit = Place(obj::o_stage_vrexit, 200, kStand + 1);
    CallSpy spy({"scr_goto", "scr_sfx"});
    ASSERT_NE(Spawn(200), nullptr);  // touched in the frame the player comes in
    EXPECT_EQ(Number(block, "iDissolve"), 1);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_EQ(Flag(5, 9).real(), 1);
    SetFlag(5, 0, 9);
    Run(1);
    EXPECT_EQ(Flag(5, 9).real(), 1) << "written on every step of contact";
    MovePlayer(20);  // it returns even when left
    Run(87);  // frame 88 after the touch
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    // Counted from the touch: 1 + 87 = 88 frames without a transfer, and these two make 90.
    Run(2);
    ASSERT_GE(spy.Count("scr_goto"), 1u);
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_lab);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_vr);
    EXPECT_EQ(CountSound(spy, 36), 1);
    (void)exit;
}

TEST_F(PortalTest, TheBetaverseExitReturnsToTheCityTheGateWasIn) {
    const struct {
        int32_t previous;
        int32_t back;
    } cases[] = {{rm::rm_stage_ionByCity, rm::rm_stage_ionByCity},
                 {rm::rm_stage_ionIcity, rm::rm_stage_ionIcity},
                 {rm::rm_stage_cave, rm::rm_stage_ionCity}};
    for (const auto& c : cases) {
        EnterRoom(rm::rm_stage_ionVr);
        // This differs from the previous room in the first two rows, which shows that stage_prev
        // wins when it is one of those cities. The cave is not, so that row ends at ionCity.
        SetGlobal("betaverseEntry", rm::rm_stage_ionCity);
        SetGlobal("stage_prev", c.previous);
        ZMObjectBase* exit = Place(obj::o_stage_vrexit, 200, kStand + 1);
        ASSERT_NE(Spawn(200), nullptr);
        Run(2);
        EXPECT_EQ(Number(exit, "rm_prev"), c.back) << c.previous;
    }
}

// Flag 1 of stage 64 requests a ride. Flags 3 and 4 mark the two ends: one is set at rest, both
// are clear while moving, and the other is set on arrival.
TEST_F(PortalTest, TheTransitRideRunsOnceAndSwapsTheEndFlags) {
    SetGlobal("stage_prev", rm::rm_stage_ionCloud);
    EnterRoom(rm::rm_stage_ionLift);
    SetGlobal("stage_id", 64);
    SetGlobal("stage_prev", rm::rm_stage_ionCloud);
    // The ride picks its direction from stage_id and stage_prev when created, so the room's own
    // ride is replaced by one created after both are set.
    CallBuiltin("instance_destroy", {obj::objStageEnd});
    ZMObjectBase* ride = Place(obj::objStageEnd, 0, 0);
    EXPECT_EQ(Number(ride, "upDown"), 1);
    EXPECT_EQ(Number(ride, "destination"), rm::rm_stage_ionFall);
    EXPECT_EQ(Flag(4, 64).real(), 1);
    EXPECT_EQ(Flag(3, 64).real(), 0);
    Run(5);
    EXPECT_EQ(Get(ride, "y"), 0) << "waits for its flag";
    SetFlag(1, 1, 64);
    CallSpy spy({"scr_sfx"});
    Run(32);
    EXPECT_EQ(Number(ride, "bgSpeedo"), 0) << "32 steps of waiting";
    EXPECT_EQ(GlobalValue("camLower").real(), 1);
    EXPECT_EQ(GlobalValue("camLift").real(), 0);
    Run(1);
    EXPECT_NEAR(Number(ride, "bgSpeedo"), 0.01, 1e-9);
    EXPECT_EQ(Flag(4, 64).real(), 0) << "both ends clear while moving";
    Freeze();
    // A freeze parks the speed in bgSpeedoTemp and zeroes bgSpeedo, so the ride can resume from
    // the same speed.
    Run(2);
    EXPECT_EQ(Number(ride, "bgSpeedo"), 0);
    EXPECT_NEAR(Number(ride, "bgSpeedoTemp"), 0.01, 1e-9);
    EXPECT_EQ(GlobalValue("camLower").real(), 0);
    Thaw();
    int steps = 0;
    // The ride clears its request flag itself on arrival; the step limit keeps a stuck ride from
    // looping forever.
    while (Flag(1, 64).real() > 0 && steps < 2000) {
        Run(1);
        ++steps;
    }
    ASSERT_LT(steps, 2000);
    EXPECT_EQ(CountSound(spy, 86), 1);
    EXPECT_EQ(Flag(3, 64).real(), 1);
    EXPECT_EQ(Flag(4, 64).real(), 0);
    EXPECT_EQ(Number(ride, "upDown"), -1);
    const double y = Get(ride, "y");
    // The request is taken back within three steps without any movement, so the flag does not stay
    // set.
    SetFlag(1, 1, 64);  // a second ride in the same visit
    Run(3);
    EXPECT_EQ(Flag(1, 64).real(), 0);
    EXPECT_EQ(Get(ride, "y"), y) << "nothing moves";
    EXPECT_EQ(GlobalValue("camLift").real() + GlobalValue("camLower").real(), 0);
}

// Arriving from ionFall gives the mirror image of the arrival from ionCloud: upDown is -1, the
// destination is ionCloud, and flag 3 is set instead of flag 4.
TEST_F(PortalTest, EnteringTheTransitRoomFromElsewhereSetsFlagThree) {
    EnterRoom(rm::rm_stage_ionLift);
    SetGlobal("stage_id", 64);
    SetGlobal("stage_prev", rm::rm_stage_ionFall);
    CallBuiltin("instance_destroy", {obj::objStageEnd});
    ZMObjectBase* ride = Place(obj::objStageEnd, 0, 0);
    EXPECT_EQ(Number(ride, "upDown"), -1);
    EXPECT_EQ(Number(ride, "destination"), rm::rm_stage_ionCloud);
    EXPECT_EQ(Flag(3, 64).real(), 1);
    EXPECT_EQ(Flag(4, 64).real(), 0);
}

TEST_F(PortalTest, TheRideRestoresTheHorizontalLayerSpeedsEveryUnfrozenStep) {
    EnterRoom(rm::rm_stage_ionLift);
    SetGlobal("stage_id", 64);
    ZMObjectBase* ride = FirstInstance(obj::objStageEnd);
    ASSERT_NE(ride, nullptr);
    CValue speeds = CallBuiltin("array_create", {8, 0});
    // A different speed per layer makes the order of the calls visible: layer 7 gets 7 * 0.5 = 3.5
    // and layer 1 gets 0.5. Index 0 is left unused.
    for (int i = 1; i <= 7; ++i) speeds[i] = i * 0.5;
    SetInstanceValue(ride, "bgSpeedH", speeds);
    CallSpy spy({"layer_hspeed", "layer_vspeed"});
    Run(1);
    std::vector<double> shown;
    for (const CallSpy::Args& a : spy.CallsBy("layer_hspeed", ride)) shown.push_back(a.at(1).real());
    EXPECT_EQ(shown, (std::vector<double>{3.5, 3, 2.5, 2, 1.5, 1, 0.5})) << "layers 7 down to 1, ride or not";
    for (const CallSpy::Args& a : spy.CallsBy("layer_vspeed", ride)) EXPECT_EQ(a.at(1).real(), 0);
    Freeze();
    spy.Clear();
    Run(1);
    for (const CallSpy::Args& a : spy.CallsBy("layer_hspeed", ride)) EXPECT_EQ(a.at(1).real(), 0) << "frozen";
    // The loop above would also pass with no calls at all; the count proves that the freeze
    // actively sets all seven layers to 0.
    EXPECT_EQ(spy.CountBy("layer_hspeed", ride), 7u);
    Thaw();
}

// Five cores against a requirement of two show frame min(5, 2) = 2. The gauge is drawn one pixel
// left of and one below the portal's (100, 100).
TEST_F(PortalTest, TheGaugeForTwoCoresFillsWithTheCoresHeld) {
    SetGlobal("player_key", 5);
    ZMObjectBase* portal = Leading(obj::objStagePortal, 100, 100, rm::rm_stage_lab);
    SetInstanceValue(portal, "iKeyReq", 2);
    CallSpy spy({"draw_sprite"});
    Run(1);
    const std::vector<CallSpy::Args> draws = spy.CallsBy("draw_sprite", portal);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].at(0).real(), spr::spr_1200);
    EXPECT_EQ(draws[1].at(1).real(), 2) << "clamped to the requirement";
    EXPECT_EQ(draws[1].at(2).real(), 99);
    EXPECT_EQ(draws[1].at(3).real(), 101);
}

}  // namespace
