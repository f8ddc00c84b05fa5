// The enemies built of several instances: the zombie and its parts, the
// snake's train, and the prime's body, head and arm.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/enemy_pattern_fixture.h"

namespace {

// Holds what the zombie, snake and prime tests share. A single event can be performed on one
// chosen instance, so a test counts exact steps; Run is used instead where the parts must act on
// each other over whole frames.
class EnemyBodyTest : public EnemyPatternTest {
protected:
    // Performs just the normal step of this one instance: no begin step, no draw and no other
    // instance's events run, so values set by a test stay put between calls.
    static void StepOf(ZMObjectBase* e) { Event_Perform(e, e, EVENT_STEP, EVENT_STEP_NORMAL); }
    static void DrawOf(ZMObjectBase* e) { Event_Perform(e, e, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    // The core's step held out, so that an event's own rules show alone.
    void WithoutTheCoreStep(std::initializer_list<const char*> more = {}) {
        std::vector<const char*> names = {"scr_enemy_step"};
        names.insert(names.end(), more.begin(), more.end());
        // Takes the place of the current spy, so calls recorded before this are gone, and any
        // further function a test wants to count must be named in `more`. Only scr_enemy_step is
        // given an answer here.
        m_spy = std::make_unique<CallSpy>(names);
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
    }
    // Copies the live instances into a list of its own, so a caller may destroy them while walking
    // it. An object without a record gives an empty list; instances whose flags mark them as not
    // live are left out.
    static std::vector<ZMObjectBase*> All(int32_t object) {
        std::vector<ZMObjectBase*> list;
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* n = record ? record->m_instances.first : nullptr; n; n = n->next)
            if (!(n->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) list.push_back(n->instance);
        return list;
    }
};

// --- zombie -------------------------------------------------------------------------

class EnemyZombieTest : public EnemyBodyTest {
protected:
    // Only the body is placed by the test; it makes its head (myNu), legs and arms itself. The
    // parts therefore get their block sprite and mask here, with grav and canShoot at 0, so that a
    // test's own settings decide what they do.
    ZMObjectBase* Zombie(double x = 200, double y = 100) {
        ZMObjectBase* body = Placed(obj::objEnemyZombie, x, y);
        for (const char* part : {"myNu", "myLegs", "myArms"}) {
            ZMObjectBase* p = Instance_Find(int32_t(Number(body, part)));
            if (!p) continue;
            Set(p, "sprite_index", spr::spr_block);
            Set(p, "mask_index", spr::spr_block);
            SetInstanceValue(p, "grav", 0);
            SetInstanceValue(p, "canShoot", 0);
        }
        return body;
    }
    // Looks the part up by the id the body keeps. The tests use the result without a null check,
    // so call it only while the part lives.
    static ZMObjectBase* Part(ZMObjectBase* body, const char* name) {
        return Instance_Find(int32_t(Number(body, name)));
    }
};

TEST_F(EnemyZombieTest, TheBodyMakesItsPartsAndCarriesThemOnlyInView) {
    // Spied before the body is placed, because the parts are made during its placement.
    Spy({"scr_create_depth"});
    ZMObjectBase* body = Zombie();
    const std::vector<CallSpy::Args>& made = m_spy->Calls("scr_create_depth");
    ASSERT_EQ(made.size(), 3u);
    // Object and depth in the order of creation. A lower depth is drawn in front, so the arms at
    // 590 lie over the head and legs at 610.
    const double objects[3][2] = {{obj::objEnemyZombieHead, 610}, {obj::objEnemyZombieLegs, 610},
                                  {obj::objEnemyZombieArm, 590}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i].at(3).real(), objects[i][0]);
        EXPECT_EQ(made[i].at(2).real(), objects[i][1]);
    }
    EXPECT_EQ(Number(body, "iZombie"), 0);
    ZMObjectBase* arms = Part(body, "myArms");
    // A body turned to the left mirrors its legs through image_xscale, but its arms through
    // image_yscale, since the arms are also rotated by image_angle to aim.
    Set(body, "image_xscale", -1);
    Run(1);
    EXPECT_EQ(Get(arms, "y"), Get(body, "y") - 24);
    EXPECT_EQ(Get(arms, "image_yscale"), -1);
    EXPECT_EQ(Get(Part(body, "myLegs"), "image_xscale"), -1);
    // Out of view a lost part goes unnoticed.
    m_spy.reset();
    // The body is moved away before its legs are destroyed, so no frame runs with the loss in
    // view. In view, the same loss would bring out the second form.
    Set(body, "x", 900);
    CallBuiltin("instance_destroy", {Number(body, "myLegs")});
    Run(3);
    EXPECT_TRUE(Exists(Id(body)));
    EXPECT_EQ(Live(obj::objEnemyZombie2), 0);
    EXPECT_EQ(Number(body, "iZombie"), 0);
}

TEST_F(EnemyZombieTest, LosingTheLegsWithTheHeadAliveBringsOutOneSecondForm) {
    ZMObjectBase* body = Zombie();
    // The ids are read while all the instances exist, because the body, head and arms are gone by
    // the time they are checked.
    const double bodyId = Id(body);
    const double head = Number(body, "myNu");
    const double arms = Number(body, "myArms");
    CallBuiltin("instance_destroy", {Number(body, "myLegs")});
    // Spied only after the parts were made, so that the creations counted are those of the
    // following frames. Six frames leave time for a second creation to show up if the change were
    // to repeat.
    Spy({"scr_create_depth"});
    Run(6);
    EXPECT_EQ(Created(obj::objEnemyZombie2), 1);
    const CallSpy::Args at = FirstCreated(obj::objEnemyZombie2);
    EXPECT_EQ(at.at(0).real(), 200);
    EXPECT_EQ(at.at(2).real(), 600);
    EXPECT_FALSE(Exists(bodyId));
    EXPECT_FALSE(Exists(head));
    EXPECT_FALSE(Exists(arms));
    EXPECT_EQ(Live(obj::objEnemyZombie2), 1);
}

TEST_F(EnemyZombieTest, WithTheHeadGoneTheBodyShowsItsBarAndLeavesNoSecondForm) {
    ZMObjectBase* body = Zombie();
    SetInstanceValue(body, "drawHp", 0);
    CallBuiltin("instance_destroy", {Number(body, "myNu")});
    Run(1);
    EXPECT_EQ(Number(body, "drawHp"), 1);
    // Death takes both an hp below zero and the iDestroy flag here, and the frames run afterwards
    // carry it out.
    SetInstanceValue(body, "hp", -1);
    SetInstanceValue(body, "iDestroy", 1);
    Run(5);
    EXPECT_EQ(Live(obj::objEnemyZombie2), 0);
    // Killed with legs and head alive, the body leaves one.
    ZMObjectBase* other = Zombie(100, 100);
    SetInstanceValue(other, "hp", -1);
    SetInstanceValue(other, "iDestroy", 1);
    Run(5);
    // The first body left no second form, as checked above, so the one found here comes from this
    // body.
    EXPECT_EQ(Live(obj::objEnemyZombie2), 1);
}

// Tests of the head's phases, kept in iHead: 0 is unshielded, 1 shielded, 2 lasts the one step
// after the shield breaks, and in 3 stomps wear the hp down.
class EnemyZombieHeadTest : public EnemyZombieTest {
protected:
    // A head under the standing player: a tall mask overlaps the player, and
    // its y puts the player's published y `above` px higher.
    ZMObjectBase* HeadUnderThePlayer(double above) {
        ZMObjectBase* player = PlayerAt(200);
        EXPECT_NE(player, nullptr);
        // Room y grows downward, so adding `above` puts the head below the player.
        ZMObjectBase* head = Placed(obj::objEnemyZombieHead, 200, Get(player, "y") + above);
        Set(head, "mask_index", spr::spr_saveslot);
        // Written by hand from the player's real position, as StepOf runs the head's event alone
        // and nothing would publish them in between.
        SetGlobal("playerx", Get(player, "x"));
        SetGlobal("playery", Get(player, "y"));
        return head;
    }
};

TEST_F(EnemyZombieHeadTest, BelowSixtyPercentTheHeadRaisesItsShield) {
    ZMObjectBase* head = HeadUnderThePlayer(30);
    WithoutTheCoreStep({"scr_sfx", "scr_create_depth"});
    // The limit is strict: exactly 60 percent leaves iHead at 0, and 0.1 hp less raises it to 1.
    SetInstanceValue(head, "hp", Number(head, "hpmax") * 0.6);
    StepOf(head);
    EXPECT_EQ(Number(head, "iHead"), 0);
    EXPECT_EQ(Number(head, "takeDamage"), 1);
    SetInstanceValue(head, "hp", Number(head, "hpmax") * 0.6 - 0.1);
    StepOf(head);
    EXPECT_EQ(Number(head, "iHead"), 1);
    // The step that notices the low hp only changes iHead. The next one does the work of the
    // phase: hp set to 12, damage off, new sprite, one sound and one explosion 28 px above the
    // head.
    StepOf(head);
    EXPECT_EQ(Number(head, "hp"), 12);
    EXPECT_EQ(Number(head, "takeDamage"), 0);
    EXPECT_EQ(Get(head, "sprite_index"), spr::spr_1220);
    EXPECT_EQ(CountSound(*m_spy, 31), 1);
    ASSERT_EQ(Created(obj::o_fx_explosion), 1);
    EXPECT_EQ(FirstCreated(obj::o_fx_explosion).at(1).real(), Get(head, "y") - 28);
    // The phase holds; no line of text outside its room.
    StepOf(head);
    EXPECT_EQ(Number(head, "hp"), 12);
    EXPECT_EQ(CountSound(*m_spy, 31), 1);
    EXPECT_EQ(Number(head, "showText"), 0);
}

TEST_F(EnemyZombieHeadTest, OnlyAStompFromAboveBreaksTheShieldAndThenWearsTheHeadDown) {
    ZMObjectBase* head = HeadUnderThePlayer(19);  // the player 19 px above: a stomp when falling
    WithoutTheCoreStep({"scr_sfx", "scr_create_depth", "scrPlayerForceY", "scr_hpup"});
    // The phase is written directly, which starts the test behind the shield without going through
    // the hp limit.
    SetInstanceValue(head, "iHead", 1);
    SetInstanceValue(head, "iPhase", 1);
    // Standing or rising: nothing.
    for (double vspeed : {0.0, -2.0}) {
        SetGlobal("player_vspeed", vspeed);
        StepOf(head);
        EXPECT_EQ(Number(head, "iHead"), 1);
    }
    EXPECT_EQ(m_spy->Count("scrPlayerForceY"), 0u);
    // A positive vspeed means falling. With the player 19 px above, this is the first step that
    // meets both conditions of a stomp.
    SetGlobal("player_vspeed", 2);
    StepOf(head);
    EXPECT_EQ(Number(head, "iHead"), 2);
    EXPECT_EQ(Created(obj::o_fx_explosion_dmg_quiet), 1);
    ASSERT_EQ(m_spy->Count("scrPlayerForceY"), 1u);
    const double force = m_spy->Calls("scrPlayerForceY").at(0).at(0).real();
    // Either whole value is accepted; anything between them fails.
    EXPECT_TRUE(force == 3 || force == 4) << force;
    // Stops the fall, so that the move from phase 2 to 3 is seen without a second stomp in the
    // same step.
    SetGlobal("player_vspeed", 0);
    StepOf(head);
    EXPECT_EQ(Number(head, "iHead"), 3);
    EXPECT_EQ(Number(head, "takeDamage"), 1);
    // The new sprite may be found in sprite_index or in the head's own sprite variable after this
    // step, and either will do.
    EXPECT_EQ(Get(head, "sprite_index") == spr::spr_1273 || Number(head, "sprite") == spr::spr_1273, true);
    // Phase 3: 2 hp survive one stomp, the next kills.
    SetInstanceValue(head, "hp", 2);
    SetGlobal("player_vspeed", 2);
    StepOf(head);
    EXPECT_EQ(Number(head, "hp"), 1);
    EXPECT_EQ(Number(head, "iDestroy"), 0);
    // player_vspeed is still 2, so this step is another stomp and takes the last hp, from 1 to 0.
    StepOf(head);
    EXPECT_EQ(Number(head, "iDestroy"), 1);
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);  // no stomp costs the player anything
}

TEST_F(EnemyZombieHeadTest, APlayerExactlyEighteenAboveDoesNotStomp) {
    // The boundary is strict: 19 px above stomps in the test before, 18 px does not, though the
    // player is falling just the same.
    ZMObjectBase* head = HeadUnderThePlayer(18);
    WithoutTheCoreStep({"scrPlayerForceY"});
    SetInstanceValue(head, "iHead", 1);
    SetInstanceValue(head, "iPhase", 1);
    SetGlobal("player_vspeed", 2);
    StepOf(head);
    EXPECT_EQ(Number(head, "iHead"), 1);
    EXPECT_EQ(m_spy->Count("scrPlayerForceY"), 0u);
}

TEST_F(EnemyZombieTest, TheHeadsLineIsShownOnlyInItsRoomBeforeTheBossStage) {
    Enter(rm::rm_stage_ionLab);
    SetGlobal("mouselock", 0);
    // Spied before the head is placed, as the line is asked for during its placement.
    Spy({"scr_text"});
    ZMObjectBase* head = Placed(obj::objEnemyZombieHead, 200, 60);
    EXPECT_EQ(Number(head, "showText"), 1);
    ASSERT_EQ(m_spy->Count("scr_text"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_text").at(0).at(0).real(), 254);
    // Marking the boss room as visited is the only change between the two heads, so it alone
    // accounts for the second one's silence.
    SetItem("stage_visited", rm::rm_stage_ionBoss, 1);
    ZMObjectBase* later = Placed(obj::objEnemyZombieHead, 200, 60);
    EXPECT_EQ(Number(later, "showText"), 0);
}

TEST_F(EnemyZombieTest, TheLegsHoldTheirFrameInADialogueAndTheArmsAim) {
    ZMObjectBase* body = Zombie();
    ZMObjectBase* legs = Part(body, "myLegs");
    ZMObjectBase* arms = Part(body, "myArms");
    WithoutTheCoreStep();
    Set(legs, "image_index", 0);
    // This step outside a dialogue leaves the legs on frame 0. Once the dialogue is open, the 0.7
    // written below is put back to that frame.
    StepOf(legs);
    SetGlobal("dialog", "Hello");
    Set(legs, "image_index", 0.7);
    StepOf(legs);
    EXPECT_EQ(Get(legs, "image_index"), 0);
    SetGlobal("dialog", "");
    // The arms close 5 % of the angle within 256 px.
    Set(arms, "image_angle", 0);
    PlayerPoint(Get(arms, "x") + 100, Get(arms, "y") + 20);  // aim point level: direction 0
    Set(arms, "image_angle", 40);
    StepOf(arms);
    // From 40 toward 0 the step covers 5 percent of the difference: 40 - 0.05 * 40 = 38. At 400
    // px, beyond the range, the angle then stays at 38.
    EXPECT_NEAR(Get(arms, "image_angle"), 38, 1e-3);
    PlayerPoint(Get(arms, "x") + 400, Get(arms, "y") + 20);
    StepOf(arms);
    EXPECT_NEAR(Get(arms, "image_angle"), 38, 1e-3);
}

// --- snake --------------------------------------------------------------------------

class EnemySnakeTest : public EnemyBodyTest {
protected:
    void SetUp() override {
        EnemyBodyTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // snakeVar has one slot for each number from 0 to 12 and holds the id of the segment with
        // that number. Cleared slots mean that no train exists yet.
        for (int i = 0; i <= 12; ++i) SetItem("snakeVar", i, 0);
    }
    // Places the head alone; the other segments appear as frames run, so a test that needs them
    // must call Run first.
    static ZMObjectBase* Snake() {
        ZMObjectBase* head = Placed(obj::objEnemySnake, 100, 100);
        return head;
    }
    // Keeps duplicates. The tests compare the live count with a set built from this list, so two
    // segments sharing a number would show.
    static std::vector<double> Numbers() {
        std::vector<double> ids;
        for (ZMObjectBase* s : All(obj::objEnemySnake)) ids.push_back(Number(s, "myId"));
        return ids;
    }
};

TEST_F(EnemySnakeTest, TheTrainGrowsOneByOneToThirteen) {
    ZMObjectBase* head = Snake();
    EXPECT_EQ(Get(head, "path_index"), pth::pth_3);
    int frames = 0;
    // The limit of 40 frames ends the loop if no segment appears, and the assertion after it then
    // fails instead of the test hanging.
    while (Live(obj::objEnemySnake) == 1 && frames < 40) {
        Run(1);
        ++frames;
    }
    ASSERT_EQ(Live(obj::objEnemySnake), 2);
    // Created in the first step with the head more than 8 px from its start.
    ZMObjectBase* first = All(obj::objEnemySnake).back();
    EXPECT_EQ(Number(first, "myId"), 1);
    Run(600);
    EXPECT_EQ(Live(obj::objEnemySnake), 13);
    std::set<double> ids;
    for (double id : Numbers()) ids.insert(id);
    EXPECT_EQ(ids.size(), 13u);
    EXPECT_EQ(*ids.begin(), 0);
    // Thirteen different numbers from 0 to 12 mean that each is used once, with no gap.
    EXPECT_EQ(*ids.rbegin(), 12);
    EXPECT_EQ(At("snakeVar", 0), Id(head));
    EXPECT_EQ(Number(head, "iamboss"), 16);
}

TEST_F(EnemySnakeTest, AFallenSegmentsFollowersMoveUpAndCloseAtDoubleSpeed) {
    Snake();
    Run(700);
    ASSERT_EQ(Live(obj::objEnemySnake), 13);
    ZMObjectBase* five = nullptr;
    ZMObjectBase* six = nullptr;
    ZMObjectBase* twelve = nullptr;
    for (ZMObjectBase* s : All(obj::objEnemySnake)) {
        if (Number(s, "myId") == 5) five = s;
        if (Number(s, "myId") == 6) six = s;
        if (Number(s, "myId") == 12) twelve = s;
    }
    ASSERT_TRUE(five && six && twelve);
    EXPECT_EQ(Get(twelve, "sprite_index"), spr::spr_1526);  // the tail
    CallBuiltin("instance_destroy", {Id(five)});
    // Checked before a frame runs: the destroy itself empties the slot. Segment 6 takes over
    // number 5 in the following frame, with moveOne at 16, and a frame later it runs at path speed
    // 4.
    EXPECT_EQ(At("snakeVar", 5), 0);
    Run(1);
    EXPECT_EQ(Number(six, "myId"), 5);
    EXPECT_EQ(Number(six, "moveOne"), 16);
    Run(1);
    EXPECT_EQ(Get(six, "path_speed"), 4);
    Run(40);
    std::set<double> ids;
    for (double id : Numbers()) ids.insert(id);
    // Twelve different numbers with 11 the highest: the segments behind the gap, 6 to 12, have
    // become 5 to 11.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(*ids.rbegin(), 11);
}

TEST_F(EnemySnakeTest, TheShieldedHeadAndTheFireIntervalFollowTheCount) {
    ZMObjectBase* head = Snake();
    Run(40);
    const int count = Live(obj::objEnemySnake);
    ASSERT_GE(count, 2);
    SetInstanceValue(head, "hp", 3);
    // The refill and the fire interval are both worked out in the head's Draw, so performing that
    // event alone is enough.
    DrawOf(head);
    EXPECT_EQ(Number(head, "hp"), 120);
    // The interval grows with the train: 50 for two segments, 270 for the full thirteen.
    EXPECT_EQ(Number(head, "firecd_init"), 10 + 20 * count);
    // Alone: still refilled while the room is young, then worn down.
    for (ZMObjectBase* s : All(obj::objEnemySnake))
        if (s != head) CallBuiltin("instance_destroy", {Id(s)});
    SetGlobal("time_room", 2);
    SetInstanceValue(head, "hp", 3);
    DrawOf(head);
    EXPECT_EQ(Number(head, "hp"), 120);
    // The refill of a lone head stops somewhere after time_room 2 and no later than 5; from then
    // on the hp of 3 stays.
    SetGlobal("time_room", 5);
    SetGlobal("hardmode", 1);
    SetGlobal("hardcore", 1);
    SetInstanceValue(head, "hp", 3);
    DrawOf(head);
    EXPECT_EQ(Number(head, "hp"), 3);
    // With both modes on, a lone head gets 60, where the formula above would give 10 + 20 * 1 =
    // 30.
    EXPECT_EQ(Number(head, "firecd_init"), 60);
    EXPECT_EQ(Number(head, "iamboss"), 16);
    SetGlobal("hardmode", 0);
    SetGlobal("hardcore", 0);
}

TEST_F(EnemySnakeTest, FrozenTheTrainStandsAndTheHeadTurnsToward360) {
    ZMObjectBase* head = Snake();
    // Gets the head under way first, so that the path speed of 0 is the work of the freeze.
    Run(20);
    SetGlobal("hardmode", 1);
    SetGlobal("stop", 1);
    Run(2);
    EXPECT_EQ(Get(head, "path_speed"), 0);
    EXPECT_EQ(Number(head, "lookTo"), 360);
    SetGlobal("stop", 0);
}

TEST_F(EnemySnakeTest, ABeatenSnakeIsGoneAtCreation) {
    SetItem("stage_boss", 16, 1);
    const int before = Live(obj::objEnemySnake);
    // Created with the plain builtin because the instance is already gone when the call returns.
    // Slot 16 of stage_boss, set above, matches the snake's iamboss number.
    CallBuiltin("instance_create_depth", {100, 100, 0, obj::objEnemySnake});
    EXPECT_EQ(Live(obj::objEnemySnake), before);
}

// --- prime --------------------------------------------------------------------------

TEST_F(EnemyBodyTest, ThePrimeBodyStepsInBeginStep) {
    ZMObjectBase* body = Placed(obj::o_enemy_prime, 200, 60);
    Spy({"scr_enemy_step"});
    StepOf(body);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", body), 0u);
    // Begin steps run before normal steps in a frame, so the body has done its core step by the
    // time the head and arm take theirs.
    Event_Perform(body, body, EVENT_STEP, EVENT_STEP_BEGIN);
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", body), 1u);
}

TEST_F(EnemyBodyTest, ThePrimeHeadTurnsTenDegreesAStepWhileAggressive) {
    ZMObjectBase* head = Placed(obj::objEnemyPrimeHead, 200, 60);
    EXPECT_EQ(Get(head, "image_angle"), 360);
    PlayerPoint(300, 60 + 18);  // the aim point level with it: direction 0, target 360
    SetInstanceValue(head, "aggro", 1);
    // From 335 the turns go to 345 and 355; only 5 degrees remain, so the third stops at 360
    // instead of overshooting, and the fourth holds.
    Set(head, "image_angle", 335);
    std::vector<double> angles;
    for (int i = 0; i < 4; ++i) {
        StepOf(head);
        angles.push_back(Get(head, "image_angle"));
    }
    EXPECT_NEAR(angles[0], 345, 1e-3);
    EXPECT_NEAR(angles[1], 355, 1e-3);
    EXPECT_NEAR(angles[2], 360, 1e-3);
    EXPECT_NEAR(angles[3], 360, 1e-3);
    // Losing its aggression puts the head at 0 in a single step, without the limit of ten degrees.
    SetInstanceValue(head, "aggro", 0);
    StepOf(head);
    EXPECT_EQ(Get(head, "image_angle"), 0);
}

TEST_F(EnemyBodyTest, ThePrimeHeadOutOfViewLeavesQuietlyAndNotWhileFrozen) {
    SetGlobal("hardmode", 1);
    SetGlobal("stop", 1);
    Spy({"scr_enemy_destroyfx", "scr_create_depth"});
    ZMObjectBase* head = Placed(obj::objEnemyPrimeHead, 900, 60);
    SetInstanceValue(head, "aggro", 1);
    Set(head, "image_angle", 100);
    // Kept because the instance is gone by the last checks and the pointer can no longer be asked.
    const double id = Id(head);
    Run(2);
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Get(head, "image_angle"), 100);
    // The choice to leave is made even while frozen; only the removal waits until stop is cleared.
    EXPECT_EQ(Number(head, "iLeave"), 1);
    SetGlobal("stop", 0);
    Run(2);
    EXPECT_FALSE(Exists(id));
    // Leaving is not dying: no destroy effect, no fallen enemy and no kill counted.
    EXPECT_EQ(m_spy->Count("scr_enemy_destroyfx"), 0u);
    EXPECT_EQ(Created(obj::o_enemy_down), 0);
    EXPECT_EQ(GlobalValue("stats_kills").real(), 0);
}

TEST_F(EnemyBodyTest, ThePrimeArmTurnsSmoothlyWithinItsRangeAndTheLongWayRound) {
    ZMObjectBase* arm = Placed(obj::objEnemyPrimeArm, 200, 60);
    WithoutTheCoreStep();
    SetInstanceValue(arm, "aggro_range", 100);
    // Its box spans x 200 to 216; the measuring point is 16 px above the player.
    PlayerPoint(216 + 100, 60 + 16);
    Set(arm, "image_angle", 90);
    // The player is exactly 100 px from the box's right edge, equal to aggro_range, and the arm
    // does not turn: the range excludes its own limit. At 80 px below, it does.
    StepOf(arm);
    EXPECT_EQ(Get(arm, "image_angle"), 90);
    // Aim point (296, 60): direction 10 degrees off at most; from 350 it turns back.
    PlayerPoint(216 + 80, 60 + 20);
    Set(arm, "image_angle", 350);
    StepOf(arm);
    // Read back from the arm after its step, so the check covers the 5 percent turn without
    // repeating the aiming.
    const double target = Number(arm, "iTarget");
    // The difference is taken without wrapping at 360. With a target of 10, for example, the arm
    // would go from 350 to 350 - 17 = 333, away from the short way of 20 degrees.
    EXPECT_NEAR(Get(arm, "image_angle"), 350 + (target - 350) * 0.05, 1e-3);
    EXPECT_LT(Get(arm, "image_angle"), 350);
}

}  // namespace
