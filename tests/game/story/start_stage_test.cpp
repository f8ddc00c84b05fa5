// The start stage of a new game: the clone machine (its light, idle sprite,
// timed cloning sounds and the player creator at the end of its cloning
// animation), the tribbles (removal outside a new game, the start delay, the
// slow drop through the crash zone, landing, steering, jumping, the cue
// sounds and the pod entry) and the landed tribbles that become the drone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

constexpr double kFloorY = 856;  // a 16 px tribble standing on the floor (top 864)

// The tests enter the real start stage and steer through the input globals. Creations are checked
// through the spied calls, whose arguments give place and depth, and the outcome through the live
// instances.
class StartStageTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scr_controls", "scr_light_create", "scr_light_step_ext", "scr_light_destroy", "scr_create_depth",
                "instance_create_depth"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        // Answered with nothing, so reading the controls does not overwrite the input globals that
        // a test sets with Hold.
        m_spy->Answer("scr_controls", [](const CallSpy::Args&) { return CValue(); });
    }
    // The start stage entered in a new game (or not), play running.
    void EnterStart(double playIntro) {
        // Has to be set before the room is entered, because the placed objects decide then whether
        // they stay.
        SetGlobal("playIntro", playIntro);
        m_control = Enter(rm::rm_stage_ionStart);
        Calm();
        // Drops the calls made while entering the room, so the counts of a test start with play.
        ClearCalls();
    }
    static void Calm() {
        // Clears what would hold the game back, such as stop, loading and pause, the held inputs,
        // and the effect values whose later rise the tests look for.
        for (const char* name : {"stop", "loading", "pause", "inventory", "move_left", "move_right", "move_jump",
                                 "screenshake", "stage_flash", "glitch"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
    }
    // The placed tribbles, the steered one first.
    static std::vector<ZMObjectBase*> Tribbles() {
        std::vector<ZMObjectBase*> out;
        const CObject* record = Object_GetByIndex(obj::objPlayerTribble);
        // Destroyed instances can still be linked in the object's list, so they are skipped by
        // their flags. A missing object record gives an empty list.
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) out.push_back(node->instance);
        // The order in the list is not relied on; callers take element 0 as the steered tribble,
        // the one with iType 0.
        std::stable_partition(out.begin(), out.end(),
                              [](ZMObjectBase* t) { return InstanceValue(t, "iType").real() == 0; });
        return out;
    }
    // A steered tribble standing on the floor at x, ready to act; the placed ones gone.
    ZMObjectBase* Standing(double x) {
        // Removes the steered one too, so the tribble made below is the only one that answers the
        // input. The step after it lets the destruction finish.
        CallBuiltin("instance_destroy", {obj::objPlayerTribble});
        Run(1);
        ZMObjectBase* t = Make(obj::objPlayerTribble, x, kFloorY, spr::spr_1204);
        Set(t, "mask_index", spr::spr_1204);
        // Skips the start delay, which would otherwise hold the tribble for 60 steps.
        SetInstanceValue(t, "iStart", 0);
        // Gives the tribble time to settle on the floor. The calls are cleared afterwards so its
        // landing does not count in the test.
        Run(2);
        ClearCalls();
        return t;
    }
    // The creations of `object` through `builtin`, by any instance or by `self` only.
    std::vector<CallSpy::Args> Created(const char* builtin, int32_t object, const ZMObjectBase* self = nullptr) const {
        std::vector<CallSpy::Args> out;
        // Both creation functions take x, y, depth and object in that order, so argument 3 is the
        // object for either one.
        for (const CallSpy::Args& a : self != nullptr ? m_spy->CallsBy(builtin, self) : m_spy->Calls(builtin))
            if (a.at(3).real() == object) out.push_back(a);
        return out;
    }
    static void Hold(const char* input, double value) { SetGlobal(input, value); }
    static double Alarm(ZMObjectBase* i, int n) {
        static const BuiltinName alarm("alarm");
        return Builtin(i, alarm, n).get().real();
    }
    int Count(double sound) const {
        int n = 0;
        // Counts the plays since the last ClearCalls; the comparison adds 1 or 0.
        for (double s : Sounds()) n += s == sound;
        return n;
    }
};

TEST_F(StartStageTest, OutsideANewGameTheTribblesGoAndTheMachineStandsIdleWhileTheCreatorStays) {
    EnterStart(0);
    EXPECT_EQ(Live(obj::objPlayerTribble), 0);
    ZMObjectBase* clone = FirstInstance(obj::objStoryClone);
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(Get(clone, "sprite_index"), spr::spr_18);
    // Two steps are enough for the creator to bring the player in and be gone itself.
    Run(2);
    EXPECT_EQ(Live(obj::o_player), 1) << "the player comes in as usual";
    EXPECT_EQ(Live(obj::o_player_creator), 0);
}

TEST_F(StartStageTest, InANewGameTwoTribblesWaitTheMachineKeepsItsSpriteAndTheCreatorsStandBack) {
    EnterStart(1);
    const std::vector<ZMObjectBase*> tribbles = Tribbles();
    ASSERT_EQ(tribbles.size(), 2u);
    EXPECT_DOUBLE_EQ(Number(tribbles[0], "iType"), 0);
    EXPECT_DOUBLE_EQ(Number(tribbles[1], "iType"), 1);
    EXPECT_EQ(Live(obj::o_player_creator), 0);
    EXPECT_EQ(Live(obj::o_player), 0);
    // A tribble made while no player light exists makes one at its place.
    CallBuiltin("instance_destroy", {obj::obj_light_player});
    // Lets the light's destruction finish, so the tribble made next finds none.
    Run(1);
    ClearCalls();
    Make(obj::objPlayerTribble, 300, 40, spr::spr_1204);
    const std::vector<CallSpy::Args> lights = Created("scr_create_depth", obj::obj_light_player);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].at(0).real(), 300);
    EXPECT_EQ(lights[0].at(1).real(), 40);
    EXPECT_EQ(lights[0].at(2).real(), 0);
    ZMObjectBase* clone = FirstInstance(obj::objStoryClone);
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(Get(clone, "sprite_index"), spr::spr_18) << "the object's own sprite";
}

TEST_F(StartStageTest, TheMachinesLightSitsAboveItInOrange) {
    SetGlobal("playIntro", 0);
    ZMObjectBase* clone = Make(obj::objStoryClone, 300, 200, spr::spr_783);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    const CallSpy::Args& a = m_spy->Calls("scr_light_create")[0];
    EXPECT_EQ(a.at(0).real(), spr::spr_167);
    EXPECT_EQ(a.at(1).real(), 300);
    // 16 px above the machine: 200 - 16.
    EXPECT_EQ(a.at(2).real(), 184);
    EXPECT_EQ(a.at(3).real(), 1);
    EXPECT_EQ(a.at(4).real(), 4235519);
    EXPECT_TRUE(CallBuiltin("instance_exists", {InstanceValue(clone, "mylight")}).truth());
}

TEST_F(StartStageTest, TheCloningPlaysTwoTimedSoundsAndItsEndBringsThePlayerInOnce) {
    SetGlobal("playIntro", 1);
    // Records the creation without carrying it out. -4 is the engine's noone, so no creator and no
    // player appear to disturb the rest of the test.
    m_spy->Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
    ZMObjectBase* clone = Make(obj::objStoryClone, 300, 200, spr::spr_18);
    Set(clone, "mask_index", -1);
    // The tribble's start.
    Set(clone, "sprite_index", spr::spr_783);
    Set(clone, "image_index", 0);
    Set(clone, "image_speed", 1);
    // The steered tribble normally arms this alarm when it enters the pod. With 154 the first 153
    // steps are silent and the next one plays the first sound.
    Builtin(clone, BuiltinName("alarm"), 0) = 154;
    // 7 is a marker that the loadout never sets, so the change to 0, 1 and 1 at the end of the
    // animation can be told apart from untouched values.
    for (const char* name : {"firemode", "player_headset", "player_light"}) SetGlobal(name, 7);
    ClearCalls();
    Run(153);
    EXPECT_TRUE(Sounds().empty());
    Run(1);
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_143}));
    // Alarm 1, armed with 94 inside Alarm 0, is counted down in that same step.
    Run(92);
    EXPECT_EQ(Sounds().size(), 1u);
    Run(1);
    EXPECT_EQ(Sounds(), (std::vector<double>{snd::snd_143, snd::snd_28}));
    EXPECT_DOUBLE_EQ(G("firemode"), 7) << "the loadout waits for the animation's end";
    // Waits for the animation's end without fixing its length; the limit of 20 steps turns a
    // machine that never finishes into a failure at the assertion below.
    for (int i = 0; i < 20 && Get(clone, "sprite_index") == spr::spr_783; ++i) Run(1);
    ASSERT_DOUBLE_EQ(Get(clone, "sprite_index"), spr::spr_18);
    EXPECT_DOUBLE_EQ(Get(clone, "image_speed"), 0);
    EXPECT_DOUBLE_EQ(G("stage_flash"), 1);
    EXPECT_DOUBLE_EQ(G("firemode"), 0);
    EXPECT_DOUBLE_EQ(G("player_headset"), 1);
    EXPECT_DOUBLE_EQ(G("player_light"), 1);
    const std::vector<CallSpy::Args> creators = Created("scr_create_depth", obj::o_player_creator);
    ASSERT_EQ(creators.size(), 1u);
    EXPECT_EQ(creators[0].at(0).real(), 300);
    EXPECT_EQ(creators[0].at(1).real(), 200);
    EXPECT_EQ(creators[0].at(2).real(), 550);
    // Another sprite ending only stops its animation.
    SetGlobal("stage_flash", 0);
    // The animation end event fires for any sprite, so the machine has to check that it is the
    // cloning one. Here it just stops on the last frame, 3, with no second creator and no flash.
    Set(clone, "sprite_index", spr::spr_545);
    Set(clone, "image_index", 0);
    Set(clone, "image_speed", 1);
    Run(20);
    EXPECT_DOUBLE_EQ(Get(clone, "image_speed"), 0);
    EXPECT_DOUBLE_EQ(Get(clone, "image_index"), 3);
    EXPECT_EQ(Created("scr_create_depth", obj::o_player_creator).size(), 1u);
    EXPECT_DOUBLE_EQ(G("stage_flash"), 0);
}

TEST_F(StartStageTest, TheStartDelayCountsOnlyWithoutLoadingWhileLightAndPositionFollow) {
    EnterStart(1);
    ZMObjectBase* t = Tribbles().at(0);
    const double x = Get(t, "x"), y = Get(t, "y");
    SetGlobal("loading", 1);
    // More steps than the whole delay of 60, so a countdown that ignored loading would have run
    // out.
    Run(100);
    EXPECT_DOUBLE_EQ(Number(t, "iStart"), 60) << "loading holds it";
    EXPECT_DOUBLE_EQ(Get(t, "y"), y);
    EXPECT_DOUBLE_EQ(G("playerx"), x);
    EXPECT_DOUBLE_EQ(G("playery"), y);
    // The light is moved along in the waiting steps too, not just once the tribble drops.
    EXPECT_GE(m_spy->CountBy("scr_light_step_ext", t), 99u);
    EXPECT_DOUBLE_EQ(G("glitch"), 0);
    SetGlobal("loading", 0);
    // 60 - 59 leaves 1. The next step brings it to 0, and the step after that is the first one of
    // the drop.
    Run(59);
    EXPECT_DOUBLE_EQ(Number(t, "iStart"), 1);
    EXPECT_DOUBLE_EQ(Get(t, "y"), y) << "still waiting";
    Run(1);
    EXPECT_DOUBLE_EQ(Number(t, "iStart"), 0);
    ClearCalls();
    Run(1);
    EXPECT_DOUBLE_EQ(G("glitch"), 9) << "set to 10, lowered once by the controller";
    const std::vector<CallSpy::Args> sounds = m_spy->CallsBy("scr_sfx", t);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].at(0).real(), snd::snd_42);
}

TEST_F(StartStageTest, TheDropIsSlowDriftsRightAndCrashesThroughTheCrashZone) {
    EnterStart(1);
    const std::vector<ZMObjectBase*> tribbles = Tribbles();
    ZMObjectBase* t = tribbles.at(0);
    for (ZMObjectBase* each : tribbles) SetInstanceValue(each, "iStart", 0);
    double maxV = 0;
    int crashSteps = 0, steps = 0;
    while (Get(t, "y") <= 700 && steps < 600) {
        // Cleared in each step, so the sounds and creations checked below belong to this step
        // alone.
        ClearCalls();
        Run(1);
        ++steps;
        // Below 700 the slow drop no longer applies, so the step that crosses the line is not held
        // to its gravity, speed and sprite.
        if (Get(t, "y") > 700) break;
        EXPECT_NEAR(Get(t, "gravity"), 0.02, 1e-6);
        EXPECT_NEAR(Get(t, "hspeed"), 0.1, 1e-6);
        EXPECT_DOUBLE_EQ(Get(t, "sprite_index"), spr::spr_1552);
        maxV = std::max(maxV, Get(t, "vspeed"));
        EXPECT_GE(Count(snd::snd_42), 1);
        // The tribble's own effects: in view, the effects make debris of their own.
        const std::vector<CallSpy::Args> debris = Created("scr_create_depth", obj::o_fx_parts, t);
        if (!debris.empty()) {
            ++crashSteps;
            // Each piece of debris comes with one explosion and, further down, one crash sound,
            // however many the step makes.
            ASSERT_EQ(Created("scr_create_depth", obj::o_fx_explosion, t).size(), debris.size());
            EXPECT_EQ(debris[0].at(2).real(), 200);
            EXPECT_EQ(Created("scr_create_depth", obj::o_fx_explosion, t)[0].at(2).real(), -400);
            int crashSounds = 0;
            for (const CallSpy::Args& a : m_spy->CallsBy("scr_sfx", t)) crashSounds += a.at(0).real() == snd::snd_140;
            EXPECT_EQ(crashSounds, int(debris.size()));
            EXPECT_GT(G("screenshake"), 0.9) << "set to 1, decayed once by the controller";
            // Set back so that the next crash step has to raise the shake itself to pass the check
            // above.
            SetGlobal("screenshake", 0);
        }
    }
    EXPECT_GT(Get(t, "y"), 700);
    // The speed may pass its limit of 5 by one step of gravity, hence 5.02 as the highest value.
    EXPECT_LE(maxV, 5 + 0.02 + 1e-9);
    EXPECT_GT(crashSteps, 0) << "the crash zone lies across the drop path";
    EXPECT_EQ(Errors(), "");
}

TEST_F(StartStageTest, LandingShakesOnceAndTheDroppingOnesBecomeLandedTribbles) {
    EnterStart(1);
    std::vector<ZMObjectBase*> tribbles = Tribbles();
    ZMObjectBase* steered = tribbles.at(0);
    // The second tribble starts 40 px higher, at 780, so the two land in different steps and their
    // flashes can be counted apart.
    double y = 820;
    for (ZMObjectBase* each : tribbles) {
        SetInstanceValue(each, "iStart", 0);
        Set(each, "y", y);
        y -= 40;
    }
    int flashes = 0;
    for (int i = 0; i < 200 && (Live(obj::objTribbleDown) < 1 || Number(steered, "iGround") == 0); ++i) {
        // Set back before each step, so a value above 0 afterwards comes from a landing in that
        // very step and is not the fading rest of an earlier one.
        SetGlobal("stage_flash", 0);
        Run(1);
        if (G("stage_flash") > 0) {
            EXPECT_GT(G("stage_flash"), 0.15) << "set to 0.2, faded once by the interface";
            EXPECT_LE(G("stage_flash"), 0.2);
            EXPECT_GT(G("screenshake"), 0.9);
            ++flashes;
        }
    }
    EXPECT_EQ(flashes, 2) << "once per tribble";
    EXPECT_EQ(Live(obj::objTribbleDown), 1);
    EXPECT_EQ(Live(obj::objPlayerTribble), 1);
    const std::vector<CallSpy::Args> landed = Created("instance_create_depth", obj::objTribbleDown);
    ASSERT_EQ(landed.size(), 1u);
    for (const CallSpy::Args& a : landed) {
        EXPECT_EQ(a.at(1).real(), 856);
        EXPECT_EQ(a.at(2).real(), 2000);
    }
    std::vector<double> blasts;
    for (const CallSpy::Args& a : Created("instance_create_depth", obj::o_fx_explosion)) blasts.push_back(a.at(2).real());
    EXPECT_EQ(blasts, (std::vector<double>{-2300}));
    EXPECT_DOUBLE_EQ(Get(steered, "y"), kFloorY);
    EXPECT_GE(Count(snd::snd_138), 1) << "the steered one's landing sound";
    // Later landings only play the landing sound.
    SetGlobal("move_jump", 0);
    // 700 lies inside the jump zone, so the press below really lifts the tribble off the floor.
    Set(steered, "x", 700);
    Run(1);
    SetGlobal("move_jump", 1);
    Run(1);
    SetGlobal("move_jump", 0);
    // Drops the sounds of the jump and of the first landing, so the single landing sound counted
    // below is the new one.
    ClearCalls();
    SetGlobal("stage_flash", 0);
    // iGround alone is not enough: the landing is complete once the vertical speed is 0 as well.
    for (int i = 0; i < 120 && !(Number(steered, "iGround") > 0 && Get(steered, "vspeed") == 0); ++i) Run(1);
    EXPECT_DOUBLE_EQ(G("stage_flash"), 0);
    EXPECT_EQ(Count(snd::snd_138), 1);
}

TEST_F(StartStageTest, TheSteeredTribbleWalksTwoPixelsAStepAndOneForTenStepsAfterEachCycle) {
    EnterStart(1);
    ZMObjectBase* t = Standing(300);
    Hold("move_right", 1);
    Run(1);  // it faces right already: the first press sets iMove
    std::vector<double> steps;
    double x = Get(t, "x");
    int cycleEnd = -1;
    for (int i = 0; i < 40; ++i) {
        Run(1);
        steps.push_back(Get(t, "x") - x);
        x = Get(t, "x");
        // The animation's end (between two steps) sets iWait to 10; this step counted it down once.
        if (cycleEnd < 0 && Number(t, "iWait") == 9) cycleEnd = i;
    }
    Hold("move_right", 0);
    ASSERT_GE(cycleEnd, 0) << "the moving sprite's animation ends";
    EXPECT_NE(std::find(steps.begin(), steps.end(), 2.0), steps.end());
    // After the cycle's end the steps are 1 px for ten steps, then 2 px again.
    ASSERT_LT(cycleEnd + 10, int(steps.size()));
    // In step cycleEnd iWait goes from 10 to 9, and the tenth slow step takes it to 0. The step
    // after that, cycleEnd + 10, finds no wait left and moves 2 px again.
    for (int i = cycleEnd; i < cycleEnd + 10; ++i) EXPECT_DOUBLE_EQ(steps[size_t(i)], 1) << i;
    EXPECT_DOUBLE_EQ(steps[size_t(cycleEnd + 10)], 2);
    EXPECT_EQ(Get(t, "image_xscale"), 1);
    EXPECT_GE(Count(snd::snd_140), 40) << "each grounded step with a direction held";
    // Released: it stops at once.
    Run(1);
    const double stopped = Get(t, "x");
    Run(3);
    EXPECT_DOUBLE_EQ(Get(t, "x"), stopped);
    // A press the other way first only turns it.
    Hold("move_left", 1);
    // Turning takes a step of its own: iDir changes while iMove stays 0 and x does not move. Still
    // holding the key in the next step sets iMove to -1.
    Run(1);
    EXPECT_DOUBLE_EQ(Number(t, "iDir"), -1);
    EXPECT_DOUBLE_EQ(Number(t, "iMove"), 0);
    EXPECT_DOUBLE_EQ(Get(t, "x"), stopped);
    Run(1);
    EXPECT_DOUBLE_EQ(Number(t, "iMove"), -1);
    Hold("move_left", 0);
}

TEST_F(StartStageTest, JumpsOnlyInsideTheJumpZoneAndNeverBesideABlock) {
    EnterStart(1);
    struct Case {
        double x;
        bool wall;
        bool jumps;
    };
    // The cases sit on both edges of the zone: 643 and 949 jump, 642 and 950 do not. At 800, well
    // inside it, the block alone prevents the jump.
    for (const Case& c : {Case{642, false, false}, Case{643, false, true}, Case{949, false, true},
                          Case{950, false, false}, Case{300, false, false}, Case{800, true, false}}) {
        ZMObjectBase* t = Standing(c.x);
        // A block whose left edge is 16 px right of the tribble: touched at 9 px, not where it stands.
        ZMObjectBase* block = c.wall ? Make(obj::obj_184, c.x + 16, kFloorY - 8) : nullptr;
        // Held for a single step, so at most one jump can start and its sound is counted exactly.
        Hold("move_jump", 1);
        Run(1);
        Hold("move_jump", 0);
        EXPECT_EQ(Get(t, "vspeed") < 0, c.jumps) << c.x;
        EXPECT_EQ(Count(snd::snd_139), c.jumps ? 1 : 0) << c.x;
        if (c.jumps) {
            EXPECT_DOUBLE_EQ(Number(t, "iStop"), 1);
        }
        // A block left behind would stand in the stage for the cases that follow; the tribble
        // itself is removed by the next Standing.
        if (block) CallBuiltin("instance_destroy", {Get(block, "id")});
    }
}

TEST_F(StartStageTest, TheCueSoundsPlayOnceEachAndThePodEntryStartsTheMachine) {
    EnterStart(1);
    ZMObjectBase* t = Standing(900);
    ZMObjectBase* clone = FirstInstance(obj::objStoryClone);
    ASSERT_NE(clone, nullptr);
    Hold("move_right", 1);
    double seenX = 0;
    int steps = 0;
    // The position is read before each step, so when the loop ends seenX holds where the tribble
    // stood before the step that removed it. The limit of 400 keeps a tribble that gets stuck from
    // looping forever.
    while (Live(obj::objPlayerTribble) > 0 && steps < 400) {
        seenX = Get(t, "x");
        Run(1);
        ++steps;
    }
    Hold("move_right", 0);
    ASSERT_EQ(Live(obj::objPlayerTribble), 0);
    std::vector<double> cues;
    for (double s : Sounds())
        if (s == snd::snd_137 || s == snd::snd_138 || s == snd::snd_141) cues.push_back(s);
    EXPECT_EQ(cues, (std::vector<double>{snd::snd_137, snd::snd_138, snd::snd_141}));
    EXPECT_DOUBLE_EQ(Get(clone, "sprite_index"), spr::spr_783);
    EXPECT_DOUBLE_EQ(Get(clone, "image_speed"), 1);
    // The animation was started from its beginning in the last step, so it has advanced by one
    // frame at most. The alarm below is likewise still close to its full time.
    EXPECT_LE(Get(clone, "image_index"), 1);
    EXPECT_GE(Alarm(clone, 0), 150);
    EXPECT_DOUBLE_EQ(G("playerx"), seenX) << "the position of the last step is published";
    // The destroyed tribble is used here just to pick out its calls: its light has to be removed
    // exactly once.
    EXPECT_EQ(m_spy->CallsBy("scr_light_destroy", t).size(), 1u);
}

TEST_F(StartStageTest, TouchingALandedTribbleGivesTheFirstCueEarly) {
    EnterStart(1);
    ZMObjectBase* t = Standing(500);
    // 20 px ahead of the steered tribble, so it is touched after a few steps. At no more than 2 px
    // a step, 30 steps end at 560 at the latest, far from 930.
    Make(obj::objTribbleDown, 520, kFloorY, spr::spr_tribble);
    Hold("move_right", 1);
    for (int i = 0; i < 30 && Count(snd::snd_137) == 0; ++i) Run(1);
    Hold("move_right", 0);
    EXPECT_EQ(Count(snd::snd_137), 1);
    EXPECT_LT(Get(t, "x"), 930);
}

TEST_F(StartStageTest, WithoutAMachineThePodEntryStillEndsTheTribble) {
    EnterStart(1);
    CallBuiltin("instance_destroy", {obj::objStoryClone});
    ZMObjectBase* t = Standing(1060);
    // Starting at 1060 skips the walk on which the earlier cues are played, so the cue counter is
    // moved on by hand and the pod's own sound is the one left.
    SetInstanceValue(t, "iSound", 4);
    Hold("move_right", 1);
    for (int i = 0; i < 60 && Live(obj::objPlayerTribble) > 0; ++i) Run(1);
    Hold("move_right", 0);
    EXPECT_EQ(Live(obj::objPlayerTribble), 0);
    EXPECT_EQ(Count(snd::snd_141), 1);
    // The tribble starts the machine when it enters the pod; with none in the stage this must not
    // be logged as an error.
    EXPECT_EQ(Errors(), "");
}

TEST_F(StartStageTest, ALandedTribbleBecomesTheDroneOnceThePlayerExists) {
    EnterStart(1);
    CallBuiltin("instance_destroy", {obj::objPlayerTribble});
    // Passes the four arguments on to the builtin, so the drone really exists and can be counted
    // among the live instances.
    m_spy->Answer("scr_create_depth", [](const CallSpy::Args& a) {
        return CallBuiltin("instance_create_depth", {a[0], a[1], a[2], a[3]});
    });
    ZMObjectBase* first = Make(obj::objTribbleDown, 480, kFloorY, spr::spr_tribble);
    Make(obj::objTribbleDown, 560, kFloorY, spr::spr_tribble);
    // Three times the steps allowed after the player is made, which shows that the landed tribbles
    // wait for the player and not for a timer.
    Run(90);
    EXPECT_EQ(Live(obj::objTribbleDown), 2) << "no player yet";
    EXPECT_EQ(Live(obj::o_player_drone), 0);
    EXPECT_DOUBLE_EQ(Get(first, "image_speed"), 1);
    Make(obj::o_player, 1100, 800);
    ClearCalls();
    Run(30);
    EXPECT_EQ(Live(obj::objTribbleDown), 0);
    // Both landed tribbles go but there is one drone, made where the first one lay and 16 px
    // higher, at 856 - 16 = 840.
    EXPECT_EQ(Live(obj::o_player_drone), 1);
    const std::vector<CallSpy::Args> drones = Created("scr_create_depth", obj::o_player_drone);
    ASSERT_EQ(drones.size(), 1u);
    EXPECT_EQ(drones[0].at(0).real(), 480);
    EXPECT_EQ(drones[0].at(1).real(), kFloorY - 16);
    EXPECT_EQ(drones[0].at(2).real(), 538);
}

}  // namespace
