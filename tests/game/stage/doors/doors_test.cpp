// Doors that follow the stage's flags: the closed plain and two-lock doors,
// their opening pieces with the leaf and its sounds, the lift door and the cabin.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/doors/door_fixture.h"

namespace {

using DoorsTest = DoorTest;

// The tests link objects to flag 6 of stage 3, the default stage of SetFlag. The value must not be
// 0, because an unlockid of 0 counts as no link.
constexpr int32_t kLink = 6;
constexpr int32_t kLink2 = 7;


// Flag 0 is set on purpose: a door that simply looked up its unlockid of 0 would find a 1 there
// and open. The 100 steps span five of the door's 20-step checks.
TEST_F(DoorsTest, ADoorWithoutALinkNeverOpens) {
    Linked(obj::o_stage_door, 300, 112, 0);
    SetFlag(0, 1);
    Run(100);
    EXPECT_EQ(Live(obj::o_stage_door), 1);
    EXPECT_EQ(InstanceCount(obj::o_stage_door_open), 0);
}

TEST_F(DoorsTest, TheFlagOpensTheDoorAtTheNextCheckWithItsSound) {
    ASSERT_NE(Spawn(280), nullptr);
    ZMObjectBase* door = Linked(obj::o_stage_door, 300, 112, kLink);
    // The mirrored scale gives the opening piece something other than the default to take over, so
    // the -1 checked below must come from the door.
    Set(door, "image_xscale", -1);
    // These 25 steps pass the check at step 20. The next one falls at step 40, so 14 more steps
    // (39) still find the door shut and one more opens it.
    Run(25);
    CallSpy spy({"scr_sfx", "scr_camove"});
    SetFlag(kLink, 1);
    Run(14);
    EXPECT_EQ(Live(obj::o_stage_door), 1) << "the checks are 20 frames apart";
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_door), 0);
    ZMObjectBase* piece = FirstInstance(obj::o_stage_door_open);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Number(piece, "unlockid"), kLink);
    EXPECT_EQ(Get(piece, "image_xscale"), -1);
    EXPECT_EQ(CountSound(spy, 146), 1);
    EXPECT_EQ(spy.Count("scr_camove"), 1u);
    // The scr_camove call and the pan are separate things: the call is counted once, yet
    // stage_camx keeps its 0 with the player 20 px away.
    EXPECT_EQ(GlobalValue("stage_camx").real(), 0) << "the player stands beside the door";
}

// A pan shows as stage_camx taking the door's x of 300. The first row meets all three conditions;
// the others each break one: time_room at exactly 3, the player 50 px from the door, or noCam set.
TEST_F(DoorsTest, TheCameraPansOnlyAfterThreeSecondsToAFarDoorWithoutNoCam) {
    const struct {
        double time;
        double playerX;
        int noCam;
        bool pans;
    } cases[] = {{4, 40, 0, true}, {3, 40, 0, false}, {4, 250, 0, false}, {4, 40, 1, false}};
    for (const auto& c : cases) {
        Enter(rm::rm_stats);
        // Prepare puts stage_camx back to 0, so the 300 of the first row cannot pass for a pan in
        // a later one. The new room also needs its floor laid again before the player is brought
        // in.
        Prepare();
        Row(0, 384, kFloor);
        ASSERT_NE(Spawn(c.playerX), nullptr);
        ZMObjectBase* door = Linked(obj::o_stage_door, 300, 112, kLink);
        SetInstanceValue(door, "noCam", c.noCam);
        SetFlag(kLink, 1);
        SetGlobal("time_room", c.time);
        Run(20);
        EXPECT_EQ(InstanceCount(obj::o_stage_door_open), 1);
        // The door opens in each row, so time, distance and noCam decide about the camera and not
        // about the opening.
        EXPECT_EQ(GlobalValue("stage_camx").real() == 300, c.pans) << c.time << " " << c.playerX << " " << c.noCam;
    }
}

// With reverse set, flag 0 means open, so the door opens at its first check without a flag being
// written. Closing does not wait for a 20-step check: the piece answers the flag one step after it
// changes.
TEST_F(DoorsTest, AReversedDoorOpensAtFlagZeroAndClosesAgainAtOne) {
    ZMObjectBase* door = Linked(obj::o_stage_door, 300, 112, kLink);
    SetInstanceValue(door, "reverse", 1);
    Run(20);
    ZMObjectBase* piece = FirstInstance(obj::o_stage_door_open);
    ASSERT_NE(piece, nullptr);
    // The piece has to carry reverse along. It decides by the same flag when to close, and the
    // closed door made from it gets its reverse and unlockid back.
    EXPECT_EQ(Number(piece, "reverse"), 1);
    Run(5);
    EXPECT_EQ(InstanceCount(obj::o_stage_door), 0);
    SetFlag(kLink, 1);
    Run(1);
    ZMObjectBase* closed = FirstInstance(obj::o_stage_door);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(Number(closed, "reverse"), 1);
    EXPECT_EQ(Number(closed, "unlockid"), kLink);
    EXPECT_EQ(Number(closed, "noCam"), 0);
    EXPECT_EQ(Live(obj::o_stage_door_open), 0);
}

TEST_F(DoorsTest, AnMDoorNeedsBothFlagsExactlyOneAndOpensSilentlyAtDepth600) {
    ZMObjectBase* door = Linked(obj::o_stage_mdoor, 300, 112, kLink);
    SetInstanceValue(door, "unlockid2", kLink2);
    SetFlag(kLink, 1);
    SetFlag(kLink2, 2);
    // Two checks pass, at steps 20 and 40, with the second flag at 2. The lock therefore compares
    // with exactly 1, and the 20 steps after the correction reach the check at step 60.
    Run(40);
    EXPECT_EQ(Live(obj::o_stage_mdoor), 1) << "2 does not count";
    CallSpy spy({"scr_sfx"});
    SetFlag(kLink2, 1);
    Run(20);
    EXPECT_EQ(Live(obj::o_stage_mdoor), 0);
    ZMObjectBase* piece = FirstInstance(obj::o_stage_mdoor_open);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Get(piece, "depth"), 600);
    // A piece made by the two-lock door gets no link, which is why clearing the first flag below
    // cannot bring a door back.
    EXPECT_EQ(Number(piece, "unlockid"), 0);
    EXPECT_EQ(CountSound(spy, 146), 0);
    SetFlag(kLink, 0);
    Run(40);
    EXPECT_EQ(InstanceCount(obj::o_stage_door), 0) << "its piece never re-closes";
}

// Unlike the piece a two-lock door makes, this one has a link and so recloses. What comes back is
// an o_stage_door, which follows a single flag, but it keeps the depth of 600.
TEST_F(DoorsTest, AnMDoorPiecePlacedByRoomCodeReclosesIntoAPlainDoor) {
    ZMObjectBase* piece = Linked(obj::o_stage_mdoor_open, 300, 112, kLink);
    SetFlag(kLink, 1);
    Run(3);
    SetFlag(kLink, 0);
    Run(1);
    ZMObjectBase* closed = FirstInstance(obj::o_stage_door);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(Get(closed, "depth"), 600);
    EXPECT_EQ(Number(closed, "unlockid"), kLink);
    EXPECT_EQ(Number(closed, "reverse"), 0);
    (void)piece;
}

TEST_F(DoorsTest, TheLeafOpensBelow48PxAndClosesWithItsSounds) {
    ASSERT_NE(Spawn(20), nullptr);
    ZMObjectBase* piece = Place(obj::o_stage_door_open, 300, 112);
    Run(2);
    MovePlayer(252);  // exactly 48 px from the box
    Run(3);
    EXPECT_EQ(Number(piece, "imagi"), 0);
    CallSpy spy({"scr_sfx"});
    // One pixel closer than before, 47 px from the box edge at 300. The limit itself does not
    // count as near, since 48 px left the leaf shut.
    MovePlayer(253);
    std::string frames;
    for (int i = 0; i < 15; ++i) {
        Run(1);
        frames += std::to_string(int(Get(piece, "image_index")));
    }
    // The position runs 0.5, 1, 1.5, 2, 2.5 and so on, shown as 0, 1, 2, 2, 2. It reaches 7 at
    // step 14, and the fifteenth digit shows that it stops there.
    EXPECT_EQ(frames, "012223444566677") << "0.5 frame a step, rounded half to even";
    EXPECT_EQ(CountSound(spy, 24), 1);
    MovePlayer(20);
    // Closing from 7 at 0.2 a step takes 35 steps. The sum of the small steps may miss 0 by a
    // rounding error, so one more step is needed to land on exactly 0 and play sound 25.
    Run(35);
    EXPECT_NEAR(Number(piece, "imagi"), 0, 1e-6) << "0.2 frame a step";
    Run(1);
    EXPECT_EQ(Number(piece, "imagi"), 0);
    EXPECT_EQ(CountSound(spy, 25), 1);
    EXPECT_EQ(CountSound(spy, 24), 1);
}

// The closing sound needs a full opening before it. Six steps reach only 3 of 7, so the way back
// is silent, and so is the next opening, until the leaf has once arrived at 7.
TEST_F(DoorsTest, AHalfWayTurnIsSilentAndSoIsTheNextOpeningUntilOneCompletes) {
    ASSERT_NE(Spawn(20), nullptr);
    ZMObjectBase* piece = Place(obj::o_stage_door_open, 300, 112);
    Run(2);
    CallSpy spy({"scr_sfx"});
    MovePlayer(280);
    Run(6);  // half open
    MovePlayer(20);
    Run(40);  // back shut, silently
    EXPECT_EQ(Number(piece, "imagi"), 0);
    EXPECT_EQ(CountSound(spy, 25), 0);
    MovePlayer(280);
    // Twenty steps are more than the 14 a full opening takes, so from here on the leaf counts as
    // opened and its next closing is heard.
    Run(20);
    EXPECT_EQ(CountSound(spy, 24), 1) << "only the first opening";
    MovePlayer(20);
    Run(40);
    EXPECT_EQ(CountSound(spy, 25), 1) << "after a full opening the closing sounds";
}

// The test brings in no player, so the enemy alone must be what opens the leaf.
TEST_F(DoorsTest, TheLeafOpensForTheNearestEnemy) {
    ZMObjectBase* piece = Place(obj::o_stage_door_open, 300, 112);
    Make(obj::obj_192, 330, 150);
    Run(10);
    EXPECT_GT(Number(piece, "imagi"), 0);
}

TEST_F(DoorsTest, FrozenThePlainLeafHoldsAndTheMLeafMoves) {
    ASSERT_NE(Spawn(290), nullptr);
    ZMObjectBase* plain = Place(obj::o_stage_door_open, 300, 112);
    ZMObjectBase* m = Place(obj::o_stage_mdoor_open, 284, 112);
    // Both leaves have started but are far from their last frame. The two-lock leaf thus has room
    // for four frozen steps of 0.5, the 2 expected below.
    Run(2);
    Freeze();
    const double held = Number(plain, "imagi");
    const double moving = Number(m, "imagi");
    Run(4);
    EXPECT_EQ(Number(plain, "imagi"), held);
    EXPECT_EQ(Number(m, "imagi"), moving + 2);
}

TEST_F(DoorsTest, AReclosedDoorKillsTheNearestOverlappingEnemyAfterTwoSeconds) {
    Linked(obj::o_stage_door_open, 300, 112, kLink);
    SetFlag(kLink, 1);
    ZMObjectBase* enemy = Make(obj::obj_192, 302, 140);
    SetInstanceValue(enemy, "hp", 10);
    // The kill depends on the time spent in the room, so the clock is put past the two seconds by
    // hand. The enemy's hp drops to 0 in the same step in which the closed door appears.
    SetGlobal("time_room", 3);
    Run(2);
    SetFlag(kLink, 0);
    Run(1);
    ASSERT_EQ(Live(obj::o_stage_door), 1);
    EXPECT_EQ(Number(enemy, "hp"), 0);
}

TEST_F(DoorsTest, ADoorReclosingOnThePlayerLetsItOut) {
    ZMObjectBase* player = Spawn(308);
    ASSERT_NE(player, nullptr);
    Linked(obj::o_stage_door_open, 300, 112, kLink);
    SetFlag(kLink, 1);
    Run(3);
    SetFlag(kLink, 0);
    Run(20);
    // The player is looked up again, so that a null result tells that it did not survive the
    // closing.
    player = Player();
    ASSERT_NE(player, nullptr) << "alive";
    const double x = Get(player, "x");
    // Either side will do, as long as x is more than 6 px clear of the door, which spans 300 to
    // 316.
    EXPECT_TRUE(x < 300 - 6 || x > 316 + 6) << x;
}

// A flag that is set before the door exists stands for a later visit. The door still waits for its
// check at step 20. The player is far away and noCam is not set, so it is the short time in the
// room that prevents the pan.
TEST_F(DoorsTest, OnALaterVisitTheDoorTurnsIntoItsPieceAtItsFirstCheckWithoutAPan) {
    SetFlag(kLink, 1);
    ASSERT_NE(Spawn(20), nullptr);
    Linked(obj::o_stage_door, 300, 112, kLink);
    CallSpy spy({"scr_sfx"});
    Run(19);
    EXPECT_EQ(InstanceCount(obj::o_stage_door_open), 0);
    Run(1);
    ZMObjectBase* piece = FirstInstance(obj::o_stage_door_open);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(GlobalValue("stage_camx").real(), 0);
    EXPECT_EQ(CountSound(spy, 146), 1);
    EXPECT_EQ(Number(piece, "imagi"), 0) << "nobody near: it stays shut";
}

// The lift door has no link set here and follows flag 3 of the stage. Its first frame comes
// straight from the flag, 7 for open and 0 for shut, with no slide and no sound of any kind.
TEST_F(DoorsTest, TheLiftDoorStartsAtTheFlagsPositionWithoutSound) {
    SetFlag(3, 1);
    ZMObjectBase* open = Place(obj::objLiftDoor, 100, 100);
    CallSpy spy({"scr_sfx"});
    Run(2);
    EXPECT_EQ(Get(open, "image_index"), 7);
    EXPECT_EQ(Get(open, "image_alpha"), 1);
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
    SetFlag(3, 0);
    ZMObjectBase* shut = Place(obj::objLiftDoor, 200, 100);
    Run(1);
    EXPECT_EQ(Get(shut, "image_index"), 0);
    Run(10);
    EXPECT_EQ(Get(shut, "image_alpha"), 0) << "faded out over 10 frames on frame 0";
}

// The slide adds 0.25 a step: 0.5 after two steps, 0.75 after three, and 7 after 28. The step
// after that sets isOpen and plays the sound.
TEST_F(DoorsTest, TheLiftDoorSlidesAQuarterFrameAFrameAndSoundsOncePerLife) {
    SetFlag(3, 0);
    ZMObjectBase* door = Place(obj::objLiftDoor, 100, 100);
    Run(12);
    CallSpy spy({"scr_sfx"});
    SetFlag(3, 1);
    Run(2);
    EXPECT_EQ(Number(door, "imx"), 0.5);
    EXPECT_EQ(Get(door, "image_alpha"), 0) << "0.5 rounds to frame 0";
    Run(1);
    EXPECT_EQ(Get(door, "image_alpha"), 1) << "opaque once the rounded frame leaves 0";
    Run(25);
    EXPECT_EQ(Number(door, "imx"), 7);
    Run(1);
    EXPECT_EQ(Number(door, "isOpen"), 1);
    EXPECT_EQ(CountSound(spy, 25), 1);
    SetFlag(3, 0);
    // Twelve steps back at 0.25 take the leaf from 7 to 4. Setting the flag again then neither
    // reopens it nor plays the sound a second time.
    Run(12);
    SetFlag(3, 1);  // back before the end: the leaf stops where it is
    Run(10);
    EXPECT_EQ(Number(door, "imx"), 4);
    EXPECT_EQ(Get(door, "image_index"), 4);
    EXPECT_EQ(CountSound(spy, 25), 1);
}

// The flag drives two things differently. The control's cinemaBlend follows it up and down, while
// the cabin's opening and its sound happen once and are not undone.
TEST_F(DoorsTest, TheCabinOpensWithTheFlagAndKeepsTheCinemaBlendEqualToIt) {
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    ZMObjectBase* cabin = Place(obj::objStageCabinOpen, 100, 100);
    SetInstanceValue(cabin, "unlockid", kLink);
    CallSpy spy({"scr_sfx"});
    Run(3);
    EXPECT_EQ(Get(cabin, "sprite_index"), spr::spr_1576);
    EXPECT_EQ(Number(control, "cinemaBlend"), 0);
    SetFlag(kLink, 1);
    Run(1);
    EXPECT_EQ(Get(cabin, "sprite_index"), spr::spr_1012);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_EQ(Number(control, "cinemaBlend"), 1);
    Run(14);  // fifteen frames, one a step: the last shown from the 14th on
    EXPECT_EQ(Get(cabin, "image_index"), 14);
    EXPECT_EQ(Get(cabin, "image_speed"), 0);
    SetFlag(kLink, 0);
    Run(2);
    EXPECT_EQ(Get(cabin, "sprite_index"), spr::spr_1012) << "it stays open";
    EXPECT_EQ(Number(control, "cinemaBlend"), 0);
    EXPECT_EQ(CountSound(spy, 36), 1);
}

// The blend reads the flag at unlockid even when that is 0, but the opening requires a real link.
TEST_F(DoorsTest, ACabinWithoutALinkFollowsFlagZero) {
    ZMObjectBase* control = FirstInstance(obj::o_control);
    ASSERT_NE(control, nullptr);
    ZMObjectBase* cabin = Place(obj::objStageCabinOpen, 100, 100);
    SetFlag(0, 1);
    Run(2);
    EXPECT_EQ(Number(control, "cinemaBlend"), 1);
    EXPECT_EQ(Get(cabin, "sprite_index"), spr::spr_1576) << "but never opens";
}

}  // namespace
