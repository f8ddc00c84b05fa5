// The ways out of a stage: the exit with its gate, mark and report, the
// arrows and tops beside it, the fading exit, the sewer and the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/stage/doors/door_fixture.h"

namespace {

using ExitTest = DoorTest;

// The room index of a destination the exit mark does not count (past room 40).
constexpr int32_t kFarRoom = rm::rm_stage_garage;

// The box edge lies at x 184, so the player is 144 px away at 40 and 114 px away at 70, on either
// side of the limit. Sound 61 marks the start of the opening and sound 121 its end.
TEST_F(ExitTest, TheGateOpensOnceBelow128PxAndNeverCloses) {
    ZMObjectBase* player = Spawn(40);
    ASSERT_NE(player, nullptr);
    ZMObjectBase* exit = Place(obj::o_stage_exit, 200, kStand - 32);
    // A destination past room 40 keeps the exit mark out of this test.
    SetInstanceValue(exit, "destination", kFarRoom);
    CallSpy spy({"scr_sfx"});
    Run(3);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_stage_exit) << "the player is 144 px from the box";
    MovePlayer(70);  // 114 px from the gate's box
    Run(1);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_252);
    EXPECT_EQ(CountSound(spy, 61), 1);
    Run(6);  // six frames, one a step
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_251) << "the opening runs once";
    EXPECT_EQ(CountSound(spy, 121), 1);
    MovePlayer(10);
    Run(30);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_251) << "no closing";
    EXPECT_EQ(CountSound(spy, 61), 1);
    EXPECT_EQ(CountSound(spy, 121), 1);
    // Coming near opens the gate but does not end the stage; that takes a touch.
    EXPECT_EQ(GlobalValue("stage_end").real(), 0);
}

TEST_F(ExitTest, TouchingHandsOverOnceWithTheFirstFramesValues) {
    ZMObjectBase* player = Spawn(200);
    ASSERT_NE(player, nullptr);
    // A different room is stored first, so finding rm_stats afterwards proves that the exit wrote
    // stage_prev itself.
    SetGlobal("stage_prev", rm::rm_stage_lab);
    ZMObjectBase* exit = Place(obj::o_stage_exit, 200, kStand - 32);
    SetInstanceValue(exit, "destination", rm::rm_stage_garage);
    CallSpy spy({"scrWorldMapSetExit"});
    Run(1);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stats);
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_garage);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    ASSERT_EQ(spy.Count("scrWorldMapSetExit"), 1u);
    EXPECT_EQ(spy.Calls("scrWorldMapSetExit")[0].at(0).real(), 42) << "the garage is stage 42";
    // The player is still touching the exit. Were it to hand over again, the garage would
    // overwrite this value during the next five steps. workingOnIt stays at 1 after the hand-over.
    SetGlobal("stage_next", rm::rm_stage_cave);
    Run(5);
    EXPECT_EQ(spy.Count("scrWorldMapSetExit"), 1u);
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_cave) << "no second hand-over";
    EXPECT_EQ(Number(exit, "workingOnIt"), 1);
}

// The player touches the exit the whole time, so the freeze alone holds back both the gate and the
// hand-over. Nothing needs to be touched anew: the first step after the thaw ends the stage.
TEST_F(ExitTest, AFrozenExitNeitherOpensNorHandsOverUntilTheFreezeEnds) {
    ASSERT_NE(Spawn(200), nullptr);
    ZMObjectBase* exit = Place(obj::o_stage_exit, 200, kStand - 32);
    SetInstanceValue(exit, "destination", kFarRoom);
    Freeze();
    Run(3);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_stage_exit);
    EXPECT_EQ(Get(exit, "image_speed"), 0);
    Thaw();
    Run(1);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
}

// Everything else would make this exit work: the player stands on it and its destination is one
// that earns a mark. Drawing, sound, gate, mark and hand-over therefore all depend on the alpha.
TEST_F(ExitTest, AnInvisibleExitIsInert) {
    ASSERT_NE(Spawn(200), nullptr);
    ZMObjectBase* exit = Place(obj::o_stage_exit, 200, kStand - 32);
    SetInstanceValue(exit, "destination", rm::rm_stage_cave);
    Set(exit, "image_alpha", 0);
    CallSpy spy({"draw_self", "scr_sfx"});
    Run(5);
    EXPECT_EQ(spy.CountBy("draw_self", exit), 0u);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0);
    EXPECT_EQ(InstanceCount(obj::o_stage_exitmark), 0);
    EXPECT_EQ(Get(exit, "sprite_index"), spr::spr_stage_exit);
}

// The rows sit on both edges of the range: 1 and 40 get a mark, 0 and 41 do not. The mark starts
// invisible at the exit's own x.
TEST_F(ExitTest, TheMarkGoesOnlyToExitsIntoTheFirstFortyRooms) {
    const struct {
        int32_t destination;
        int marks;
    } cases[] = {{0, 0}, {1, 1}, {rm::rm_stage_cave, 1}, {40, 1}, {41, 0}, {rm::rm_stage_garage, 0}};
    for (const auto& c : cases) {
        ZMObjectBase* exit = Place(obj::o_stage_exit, 300, 40);
        SetInstanceValue(exit, "destination", c.destination);
        Run(3);
        EXPECT_EQ(InstanceCount(obj::o_stage_exitmark), c.marks) << c.destination;
        if (ZMObjectBase* mark = FirstInstance(obj::o_stage_exitmark)) {
            EXPECT_EQ(Get(mark, "image_alpha"), 0);
            EXPECT_EQ(Get(mark, "x"), 300);
        }
        // Both objects are removed between the rows, because a mark left standing would be counted
        // in the next one.
        CallBuiltin("instance_destroy", {obj::o_stage_exit});
        CallBuiltin("instance_destroy", {obj::o_stage_exitmark});
        Run(1);
    }
}

// The destination is left unset on purpose. The report comes in step 120, two seconds at 60 steps
// a second, and names the exit's position and the room. iWarning then stays at 1, and 300 more
// steps bring no second message.
TEST_F(ExitTest, AnUnsetDestinationIsReportedOnceAfterTwoSeconds) {
    ZMObjectBase* exit = Place(obj::o_stage_exit, 48, 64);
    CallSpy spy({"show_debug_message"});
    Run(119);
    EXPECT_EQ(spy.Count("show_debug_message"), 0u);
    Run(1);
    ASSERT_EQ(spy.Count("show_debug_message"), 1u);
    EXPECT_EQ(Texts(spy, "show_debug_message")[0], "(=) EXIT DESTINATION NOT SET! :48 64 ROOM: rm_stats");
    Run(300);
    EXPECT_EQ(spy.Count("show_debug_message"), 1u);
    EXPECT_EQ(Number(exit, "iWarning"), 1);
}

// Here the exit is merely not drawn. Unlike an exit whose alpha is 0, it still hands over and
// still gets its mark.
TEST_F(ExitTest, InTheTransitRoomTheExitIsInvisibleAndStillWorks) {
    EnterRoom(rm::rm_stage_ionLift);
    ASSERT_NE(Spawn(200), nullptr);
    ZMObjectBase* exit = Place(obj::o_stage_exit, 200, kStand - 32);
    SetInstanceValue(exit, "destination", rm::rm_stage_cave);
    CallSpy spy({"draw_self"});
    // The loop stops at the hand-over and gives up after 30 steps, so the test does not depend on
    // how long the entry freeze lasts.
    for (int i = 0; i < 30 && GlobalValue("stage_end").real() == 0; ++i) Run(1);  // past the entry freeze
    EXPECT_EQ(spy.CountBy("draw_self", exit), 0u);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    EXPECT_EQ(InstanceCount(obj::o_stage_exitmark), 1);
}

// The arrows look at global.stop once in ten steps. Nine steps after they were placed they still
// run at 0.2, although the freeze began after three; by step 13 both have stopped.
TEST_F(ExitTest, ArrowsStopWithinTenFramesOfAFreezeAndTopsSortByHeight) {
    ZMObjectBase* arrow = Place(obj::o_stage_exit_arrow, 40, 40);
    ZMObjectBase* down = Place(obj::o_stage_exit_arrow_down, 60, 40);
    Run(3);
    Freeze();
    Run(6);
    EXPECT_NEAR(Get(arrow, "image_speed"), 0.2, 1e-6) << "up to 10 frames late";
    Run(4);
    EXPECT_EQ(Get(arrow, "image_speed"), 0);
    EXPECT_EQ(Get(down, "image_speed"), 0);
    SetGlobal("stop", 2);
    Run(10);
    // Thaw only writes globals and no step follows it, so the speed read next is the one the
    // arrows took up while stop was 2.
    Thaw();
    EXPECT_NEAR(Get(arrow, "image_speed"), 0.2, 1e-6) << "only a stop of exactly 1 holds them";

    // Both tops are created at depth 10, and the depths are read before any step, so the
    // difference arises at creation. It is 2 for 64 px, with the lower top lying deeper.
    ZMObjectBase* high = Instance_Find(CallBuiltin("instance_create_depth", {100, 0, 10, obj::o_stage_exit_top}).toInt());
    ZMObjectBase* low = Instance_Find(CallBuiltin("instance_create_depth", {100, 64, 10, obj::o_stage_exit_top}).toInt());
    EXPECT_EQ(Get(low, "depth") - Get(high, "depth"), 2);
}

// The player stands on the exit throughout, so the living boss is what holds back the hand-over.
// The fade does not wait for the boss: it gains 0.02 a step, which makes 0.1 after five steps.
TEST_F(ExitTest, TheFadingExitIsShutWhileTheBossLivesAndFadesInAfterFreezes) {
    ZMObjectBase* boss = Place(obj::o_enemy_rotaboss, 300, 40);
    ASSERT_NE(Spawn(200), nullptr);
    ZMObjectBase* exit = Place(obj::o_stage_exit_blend, 200, kStand - 32);
    SetInstanceValue(exit, "destination", rm::rm_stage_cave);
    Set(exit, "image_alpha", 0);
    Run(5);
    EXPECT_EQ(Number(exit, "unlocked"), 0);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0);
    EXPECT_NEAR(Get(exit, "image_alpha"), 0.1, 1e-6);
    // The boss is removed by its id. A single step is then enough for the exit to unlock and hand
    // over, at an alpha of about 0.12.
    CallBuiltin("instance_destroy", {Get(boss, "id")});
    CallSpy spy({"scrWorldMapSetExit"});
    Run(1);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1) << "faint, but it hands over";
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_cave);
    EXPECT_EQ(spy.Count("scrWorldMapSetExit"), 1u);
    // stage_end is cleared so that a second hand-over would show. None comes, although the player
    // has not moved.
    SetGlobal("stage_end", 0);
    Run(3);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0) << "once";
    // Loading acts like a freeze: it takes both the alpha and the unlocking back to 0. Afterwards
    // the fade starts over, and 50 steps of 0.02 bring it to 1.
    SetGlobal("loading", 1);
    Run(1);
    EXPECT_EQ(Get(exit, "image_alpha"), 0);
    EXPECT_EQ(Number(exit, "unlocked"), 0);
    SetGlobal("loading", 0);
    Run(50);
    EXPECT_NEAR(Get(exit, "image_alpha"), 1, 1e-5);
}

// Once unlocked, the exit no longer looks for the boss. The freeze clears unlocked, so the boss is
// looked for again after the thaw and now keeps the exit shut.
TEST_F(ExitTest, TheFadingExitOpenedBeforeTheBossStaysOpenUntilAFreeze) {
    ZMObjectBase* exit = Place(obj::o_stage_exit_blend, 300, 40);
    Run(2);
    EXPECT_EQ(Number(exit, "unlocked"), 1);
    Place(obj::o_enemy_rotaboss, 300, 100);
    Run(3);
    EXPECT_EQ(Number(exit, "unlocked"), 1);
    Freeze();
    Run(1);
    Thaw();
    Run(3);
    EXPECT_EQ(Number(exit, "unlocked"), 0);
}

TEST_F(ExitTest, TheFadingExitIsNotDrawnInTheRoadRooms) {
    // The cave is the counter-check: the exit is drawn there, which shows that the spy would have
    // caught a drawing in the three road rooms.
    for (int32_t room : {rm::rm_stage_road, rm::rm_stage_roboss, rm::rm_stage_techroad, rm::rm_stage_cave}) {
        EnterRoom(room);
        ZMObjectBase* exit = Place(obj::o_stage_exit_blend, 300, 40);
        CallSpy spy({"draw_self"});
        Run(2);
        EXPECT_EQ(spy.CountBy("draw_self", exit) > 0, room == rm::rm_stage_cave) << room;
    }
}

// Both signs of the scale behave alike, and no key is needed. Unlike the ordinary exit, the sewer
// has no hand-over latch.
TEST_F(ExitTest, ASewerWithAScaleHandsOverOnFirstContactEveryFrame) {
    for (double scale : {1.0, -1.0}) {
        ZMObjectBase* player = Spawn(200);
        ASSERT_NE(player, nullptr);
        ZMObjectBase* sewer = Place(obj::o_stage_exit_kanal, 200, kStand);
        Set(sewer, "image_yscale", scale);
        SetInstanceValue(sewer, "destination", rm::rm_stage_lab);
        CallSpy spy({"draw_sprite_ext"});
        Run(1);
        EXPECT_EQ(GlobalValue("stage_end").real(), 1) << scale;
        EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab);
        // Clearing the value and finding the lab in it again one step later shows that the sewer
        // writes it anew while the contact lasts.
        SetGlobal("stage_next", 0);
        Run(1);
        EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab) << "written again while in contact";
        EXPECT_EQ(spy.CountBy("draw_sprite_ext", sewer), 0u) << "no overlay";
        // The second scale needs a fresh start, so the sewer and the player both go and stage_end
        // is cleared.
        CallBuiltin("instance_destroy", {obj::o_stage_exit_kanal});
        CallBuiltin("instance_destroy", {obj::o_player});
        SetGlobal("stage_end", 0);
        Run(1);
    }
}

// The contact of a flat sewer (its line across the opening) is answered
// here, so the climb's own rules are what is tested.
TEST_F(ExitTest, ASewerWithScaleZeroNeeds75FramesOfUpInContact) {
    ZMObjectBase* sewer = Place(obj::o_stage_exit_kanal, 192, 100);
    Set(sewer, "image_yscale", 0);
    SetInstanceValue(sewer, "destination", rm::rm_stage_lab);
    bool touching = true;
    CallSpy spy({"collision_line", "draw_sprite_ext"});
    // The answer goes by the object asked for, the fifth argument: an id for the player while
    // touching is true, otherwise -4, which means no instance. The variable is captured by
    // reference, so changing it later changes the answers.
    spy.Answer("collision_line", [&](const CallSpy::Args& a) {
        return CValue(touching && a.at(4).real() == obj::o_player ? 100001 : -4);
    });
    Run(1);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0) << "no key, no hand-over";
    SetGlobal("move_down", 1);
    Run(5);
    EXPECT_EQ(Number(sewer, "imi"), 0) << "the key is up at scale 0";
    SetGlobal("move_down", 0);
    SetGlobal("move_up", 1);
    // Each interrupted climb here (40, 30 and 30 steps) is shorter than the 75 needed, so none can
    // end the stage before its reset is checked.
    Run(40);
    SetGlobal("move_up", 0);
    Run(1);
    EXPECT_EQ(Number(sewer, "imi"), 0) << "a release restarts";
    SetGlobal("move_up", 1);
    Run(30);
    touching = false;
    Run(1);
    EXPECT_EQ(Number(sewer, "imi"), 0) << "leaving restarts";
    touching = true;
    Run(30);
    // Up is held and the contact lasts, so the freeze alone causes the reset. After the thaw the
    // climb starts from 0 without a new key press.
    Freeze();
    Run(1);
    EXPECT_EQ(Number(sewer, "imi"), 0) << "a freeze restarts";
    EXPECT_EQ(Number(sewer, "ainc"), 0);
    Thaw();
    // The recorded calls are dropped here, so the drawings counted below belong to the 75 steps of
    // the full climb.
    spy.Clear();
    Run(75);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0);
    // The climb gains 0.2 a step, so 75 steps bring it to 15.
    EXPECT_NEAR(Number(sewer, "imi"), 15, 1e-6);
    std::vector<double> frames;
    for (const CallSpy::Args& a : spy.CallsBy("draw_sprite_ext", sewer)) {
        EXPECT_EQ(a.at(0).real(), spr::spr_889);
        EXPECT_EQ(a.at(2).real(), 160);
        EXPECT_EQ(a.at(3).real(), 90);
        frames.push_back(a.at(1).real());
    }
    // Each step draws two layers, the lower at frame 0 and the upper at the climb's frame. Entries
    // 148 and 149 are the last pair, 0 and 15.
    ASSERT_EQ(frames.size(), 150u) << "both layers in each of the 75 frames";
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[148], 0);
    EXPECT_EQ(frames[149], 15);
    Run(1);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1) << "in the 76th frame";
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab);
}

// A flat sewer (scale 0) is a line across its opening: the real player whose
// body crosses it climbs out by holding up, and one beside it never does.
TEST_F(ExitTest, AFlatSewerCountsThePlayerWhoseBodyCrossesItsLine) {
    ZMObjectBase* player = Spawn(200);
    ASSERT_NE(player, nullptr);
    // The sewer lies 8 px above the player's standing position, so its line crosses the body.
    // Contact is not answered by a spy here; the real collision check decides.
    ZMObjectBase* sewer = Place(obj::o_stage_exit_kanal, 200, kStand - 8);
    Set(sewer, "image_yscale", 0);
    SetInstanceValue(sewer, "destination", rm::rm_stage_lab);
    Run(2);
    SetGlobal("move_up", 1);
    Run(10);
    EXPECT_GT(Number(sewer, "imi"), 0) << "the climb runs while up is held";
    // Together with the ten steps before, this makes 80, past the 76 that the climb takes to hand
    // over.
    Run(70);
    EXPECT_EQ(GlobalValue("stage_end").real(), 1);
    EXPECT_EQ(GlobalValue("stage_next").real(), rm::rm_stage_lab);
    SetGlobal("stage_end", 0);
    // Up stays held, so the lost contact alone takes the climb back to 0.
    Set(sewer, "y", kStand + 40);  // below the player's feet: no contact
    Run(1);
    EXPECT_EQ(Number(sewer, "imi"), 0);
    // Prepare does not clear move_up, so the test lets go of the key itself.
    SetGlobal("move_up", 0);
}

// Entering a room ends the current one. The sewer is not destroyed by the test, so its lamp must
// go with the room, and exactly once.
TEST_F(ExitTest, TheSewerLampGoesAtRoomEnd) {
    Place(obj::o_stage_exit_kanal, 100, 100);
    CallSpy spy({"scr_light_destroy"});
    Enter(rm::rm_stats);
    EXPECT_EQ(spy.Count("scr_light_destroy"), 1u);
}

// The destination is there before the first step, so it is chosen at creation. Two rooms have
// their own; the road room and rm_stats both get the road.
TEST_F(ExitTest, TheCarChoosesItsDestinationByRoom) {
    const struct {
        int32_t room;
        int32_t destination;
    } cases[] = {{rm::rm_stage_roboss, rm::rm_stage_lab},
                 {rm::rm_stage_techroad, rm::rm_stage_bossroom},
                 {rm::rm_stage_road, rm::rm_stage_road},
                 {rm::rm_stats, rm::rm_stage_road}};
    for (const auto& c : cases) {
        EnterRoom(c.room);
        ZMObjectBase* car = Place(obj::o_deko_supercar, 100, 100);
        EXPECT_EQ(Number(car, "destination"), c.destination) << c.room;
    }
}

// The mask lies to the right of the car at 120: the player boards at x 200 but not at 150.
// time_room must be above 3, since exactly 3 is still too early.
TEST_F(ExitTest, TheCarBoardsAfterThreeSecondsThroughItsShiftedMask) {
    ASSERT_NE(Spawn(240), nullptr);
    ZMObjectBase* car = Place(obj::o_deko_supercar, 120, kStand);
    CallSpy spy({"scr_goto"});
    SetGlobal("time_room", 3);
    Run(2);
    EXPECT_EQ(spy.Count("scr_goto"), 0u) << "not in the first three seconds";
    SetGlobal("time_room", 4);
    SetGlobal("loading", 1);
    Run(2);
    EXPECT_EQ(spy.Count("scr_goto"), 0u) << "not while loading";
    SetGlobal("loading", 0);
    MovePlayer(150);  // over the car itself, outside its shifted mask
    Run(2);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    MovePlayer(200);
    Freeze();  // boarding does not mind a freeze
    Run(1);
    ASSERT_GE(spy.Count("scr_goto"), 1u);
    // Boarding calls scr_goto directly and stores the room being left. Unlike the exits, it leaves
    // stage_end at 0.
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_road);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stats);
    EXPECT_EQ(GlobalValue("stage_end").real(), 0) << "no fader";
    (void)car;
}

// The car climbs 8 px and comes back in about 160 steps, roughly 80 each way.
TEST_F(ExitTest, TheCarBobsEightPixelsInAbout160StepsNotWhileFrozen) {
    ZMObjectBase* car = Place(obj::o_deko_supercar, 100, 100);
    double lowest = 100, highest = 100;
    int turns = 0, step = 0, back = -1;
    double previous = 100;
    bool rising = true;
    for (step = 1; step <= 170; ++step) {
        Run(1);
        const double y = Get(car, "y");
        // Screen y grows downwards, so the lowest point is the largest y and the highest point the
        // smallest.
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
        if (rising && y > previous) rising = false, ++turns;
        // Records the first step, after the turn at the top, in which the car is back at its
        // starting height of 100. A value of -1 means it has not returned yet.
        if (!rising && back < 0 && y >= 100 - 1e-6) back = step;
        previous = y;
    }
    EXPECT_NEAR(highest, 92, 0.11);
    EXPECT_NEAR(lowest, 100, 1e-6);
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(back, 161, 2);
    Freeze();
    const double y = Get(car, "y");
    Run(10);
    EXPECT_EQ(Get(car, "y"), y);
}

}  // namespace
