// The stage pieces of the player's Draw event: the gamepad hints of rooms 86 and 87 with
// their shared fade, the cable task of room 104, and the level editor's test player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/player_fixture.h"

namespace {

// Runs the Draw event pieces in real stage rooms rather than by calling the draw script. The tests
// steer through globals and instance values, step the room and read the outcome from a CallSpy and
// the player's own counters.
class PlayerHintsTest : public PlayerTest {
protected:
    // Enters a stage room and lets its creator bring the player in, with play running.
    ZMObjectBase* EnterWithPlayer(int32_t room) {
        Enter(room);
        SetGlobal("mouselock", 0);  // the unfocused test window does not pause the game
        SetGlobal("loading", 0);
        Run(2);
        ZMObjectBase* player = Player();
        // An EXPECT, because gtest's fatal assertions cannot be used in a function that returns a
        // value. Callers therefore repeat the null check with ASSERT_NE before they touch the
        // player.
        EXPECT_NE(player, nullptr);
        return player;
    }
    // Play as the hints want it: a gamepad, no dialogue or stop, the scanner out.
    static void HintConditions() {
        // The tests call this again before most steps, so a dialogue or stop that began in the
        // step before cannot hide the hint. It also undoes a test's own dialogue or keyboard
        // setting, so steps that check those must leave it out.
        SetGlobal("control_input", 2);
        SetGlobal("stop", 0);
        SetGlobal("stoptime", 0);
        SetGlobal("dialog", "");
        SetGlobal("hardmode", 0);
        SetGlobal("firemode", 0);
    }
    static void SetFlag(const char* name, int32_t index, const CValue& value) {
        // The edited array is stored back with SetGlobal, so the change reaches the global whether
        // GlobalValue hands out a copy or not.
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static void SetStageFlag(int32_t flag, const CValue& value) {
        // The flags are an array per stage inside the outer array, so the inner one goes back into
        // the outer before the outer goes back to the global. The stage is taken from stage_id at
        // the time of the call, so the room must be entered first.
        CValue unlock = GlobalValue("stage_unlock");
        const int32_t stage = GlobalValue("stage_id").toInt();
        CValue flags = unlock[stage];
        flags[flag] = value;
        unlock[stage] = flags;
        SetGlobal("stage_unlock", unlock);
    }
    static std::vector<std::string> Texts(const CallSpy& spy, const ZMObjectBase* player) {
        std::vector<std::string> out;
        // Numbers are drawn through the same function, for example by the debug overlay, so
        // anything that is not a string is passed over.
        for (const CallSpy::Args& args : spy.CallsBy("draw_text_pixel", player))
            if (args.at(0).isString()) out.push_back(args.at(0).text());
        return out;
    }
};

TEST_F(PlayerHintsTest, RoomEightySixShowsTheWeaponHintToGamepadPlayersInItsBand) {
    ZMObjectBase* player = EnterWithPlayer(rm::rm_stage_ionFall);
    ASSERT_NE(player, nullptr);
    // Set after the room is entered, so that it overrides whatever entering did to this entry.
    SetFlag("stage_visited", 64, 0);
    HintConditions();
    Set(player, "x", 500);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    HintConditions();
    ASSERT_FALSE(Texts(spy, player).empty()) << "stop " << GlobalValue("stop").real() << " pause "
                                              << GlobalValue("pause").real();
    // The escaped bytes are the letter é in UTF-8, so the comparison does not depend on the
    // encoding of the source file.
    EXPECT_EQ(Texts(spy, player).back(), "DRAW WEAPON WITH \xC3\xA9");
    const CallSpy::Args first = spy.CallsBy("draw_text_pixel", player).back();
    EXPECT_EQ(first.at(2).real(), Get(player, "y") - 64);
    // One step adds 0.02, a fiftieth of the full fade.
    EXPECT_NEAR(Number(player, "dwAlpha"), 0.02, 1e-9);
    // Outside the band the fade stands still.
    Set(player, "x", 740);
    // If the fade still ran here, five more steps would bring it to 0.12.
    Run(5);
    HintConditions();
    EXPECT_NEAR(Number(player, "dwAlpha"), 0.02, 1e-9);
    Set(player, "x", 500);
    // Starts at 1 because the first step above already added 0.02, so the loop has 49 steps left
    // to do.
    int steps = 1;
    // Fifty additions of 0.02 need not sum to exactly 1, hence the tolerance. The limit of 100
    // ends the loop if the fade stalls.
    while (Number(player, "dwAlpha") < 1 - 1e-9 && steps < 100) {
        Set(player, "x", 500);
        HintConditions();
        Run(1);
        ++steps;
    }
    EXPECT_EQ(steps, 50) << "fades in over 50 steps";
    SetGlobal("language", 1);
    spy.Clear();
    Set(player, "x", 500);
    HintConditions();
    Run(1);
    ASSERT_FALSE(Texts(spy, player).empty());
    EXPECT_EQ(Texts(spy, player).back(), "WAFFE ZIEHEN MIT \xC3\xA9");
    SetGlobal("language", 0);
    // During a dialogue the hint is neither drawn nor faded.
    spy.Clear();
    const double alpha = Number(player, "dwAlpha");
    const double time = Number(player, "dwTime");
    SetGlobal("dialog", "HELLO");
    // HintConditions is left out here because it would empty the dialogue again.
    Run(1);
    EXPECT_TRUE(Texts(spy, player).empty());
    EXPECT_EQ(Number(player, "dwAlpha"), alpha);
    EXPECT_EQ(Number(player, "dwTime"), time);
    SetGlobal("dialog", "");
    // A keyboard player sees nothing.
    spy.Clear();
    SetGlobal("control_input", 0);
    Run(1);
    EXPECT_TRUE(Texts(spy, player).empty());
}

TEST_F(PlayerHintsTest, TheHintStaysThreeHundredStepsThenFadesForGood) {
    ZMObjectBase* player = EnterWithPlayer(rm::rm_stage_ionFall);
    ASSERT_NE(player, nullptr);
    SetFlag("stage_visited", 64, 0);
    // Starts at full alpha with three counts left, so the test need not sit through the whole
    // stay.
    SetInstanceValue(player, "dwAlpha", 1);
    SetInstanceValue(player, "dwTime", 3);
    for (int i = 0; i < 3; ++i) {
        HintConditions();
        Set(player, "x", 500);
        Run(1);
    }
    EXPECT_EQ(Number(player, "dwTime"), 0);
    // The step that takes dwTime to 0 does not lower the alpha yet. The fade-out begins with the
    // next one, which is why the loop below counts a full 50 steps of 0.02.
    EXPECT_NEAR(Number(player, "dwAlpha"), 1, 1e-9);
    int steps = 0;
    while (Number(player, "dwAlpha") > 1e-9 && steps < 100) {
        HintConditions();
        Set(player, "x", 500);
        Run(1);
        ++steps;
    }
    EXPECT_EQ(steps, 50);
    CallSpy spy({"draw_text_pixel"});
    // The conditions are met and x was last set inside the band, so the missing text comes from
    // the finished fade and not from a failed condition.
    HintConditions();
    Run(1);
    EXPECT_TRUE(Texts(spy, player).empty()) << "never again for this player";
}

TEST_F(PlayerHintsTest, RoomEightySevenShowsAutoAimAfterTheUnlockFlagWaitUnlessFireIsHeld) {
    ZMObjectBase* player = EnterWithPlayer(rm::rm_stage_ionLift);
    ASSERT_NE(player, nullptr);
    SetFlag("stage_visited", 62, 0);
    SetStageFlag(1, 0);
    HintConditions();
    // Ten steps with the flag at 0 must leave the wait at its full 120.
    Run(10);
    EXPECT_EQ(Number(player, "waitForHint"), 120) << "the wait starts with the unlock flag";
    SetStageFlag(1, 1);
    // Shortens the wait from 120 to 2. Three steps then cover both counts and leave one in which
    // the hint can be drawn.
    SetInstanceValue(player, "waitForHint", 2);
    CallSpy spy({"draw_text_pixel", "draw_sprite_ext"});
    for (int i = 0; i < 3; ++i) {
        HintConditions();
        Run(1);
    }
    EXPECT_EQ(Number(player, "waitForHint"), 0);
    ASSERT_FALSE(Texts(spy, player).empty());
    EXPECT_EQ(Texts(spy, player).back(), "AUTO AIM");
    bool button = false;
    // For draw_sprite_ext, argument 1 is the image index and argument 3 the y position.
    for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", player))
        if (args.at(1).real() == 7 && args.at(3).real() == Get(player, "y") - 76) button = true;
    EXPECT_TRUE(button) << "the button image 7, 76 px above";
    // Firing with auto aim hides it and holds the fade.
    spy.Clear();
    SetGlobal("autoAim", 1);
    SetGlobal("move_fire", 1);
    // Taken before the step, so the exact comparison below shows that the fade was held and not
    // merely slowed.
    const double alpha = Number(player, "dwAlpha");
    HintConditions();
    Run(1);
    EXPECT_TRUE(Texts(spy, player).empty());
    EXPECT_EQ(Number(player, "dwAlpha"), alpha);
    SetGlobal("move_fire", 0);
    SetGlobal("autoAim", 0);
}

TEST_F(PlayerHintsTest, TheCableTaskCompletesOnceNearTheFarAnchorWithSprint) {
    ZMObjectBase* player = EnterWithPlayer(rm::rm_stage_ionSchlucht);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(Live(obj::objNpcDrone), 2) << "the room's two anchors";
    // Reopens the task, since completing it sets this same flag to 1.
    SetStageFlag(4, 0);
    SetGlobal("stop", 0);
    CallSpy spy({"draw_line_color", "draw_sprite_ext", "scrKarma", "scr_sfx"});
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_line_color", player), 0u) << "no cable before the dialogue gives it";
    SetInstanceValue(player, "wiredSpecial", 1);
    SetInstanceValue(player, "qAnim", 0);
    Run(1);
    ASSERT_EQ(spy.CountBy("draw_line_color", player), 1u);
    // Arguments 2 and 3 are the end point of the line. The search from 0, 0 below finds the anchor
    // nearest the room's top left corner.
    const CallSpy::Args cable = spy.CallsBy("draw_line_color", player)[0];
    ZMObjectBase* near = Instance_Find(CallBuiltin("instance_nearest", {0, 0, obj::objNpcDrone}).toInt());
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(cable.at(2).real(), Get(near, "x")) << "to the near anchor";
    EXPECT_EQ(cable.at(3).real(), Get(near, "y") - 28);
    int pointers = 0;
    for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", player))
        pointers += args.at(0).real() == spr::spr_1407 ? 1 : 0;
    EXPECT_EQ(pointers, 2);
    // Near the far anchor without sprint nothing happens; with it the task completes once.
    ZMObjectBase* far = nullptr;
    // Walks the object's instance list for the anchor beyond x 500. With the two anchors asserted
    // above, this is the one the cable does not lead to.
    for (const CObjectInstanceNode* node = Object_GetByIndex(obj::objNpcDrone)->m_instances.first; node;
         node = node->next)
        if (Get(node->instance, "x") > 500) far = node->instance;
    ASSERT_NE(far, nullptr);
    Set(player, "x", Get(far, "x") - 40);
    Set(player, "y", Get(far, "y"));
    // In reach at 40 px, but without sprint, so this step isolates the key as the missing
    // condition.
    Run(1);
    EXPECT_EQ(spy.Count("scrKarma"), 0u);
    SetGlobal("move_sprint", 1);
    Run(1);
    ASSERT_EQ(spy.Count("scrKarma"), 1u);
    EXPECT_EQ(spy.Calls("scrKarma")[0].at(0).real(), 1);
    EXPECT_EQ(CountSound(spy, 56), 1);
    EXPECT_EQ(Number(player, "wiredSpecial"), 0);
    EXPECT_EQ(GlobalValue("stage_flash").real(), 1);
    const CValue unlock = GlobalValue("stage_unlock");
    const CValue flags = unlock[GlobalValue("stage_id").toInt()];
    EXPECT_EQ(flags[4], CValue(1));
    // Hands the task out again while sprint is still held, so the record of the first completion
    // has to prevent a second reward.
    SetInstanceValue(player, "wiredSpecial", 1);
    Run(2);
    EXPECT_EQ(spy.Count("scrKarma"), 1u) << "never twice";
    SetGlobal("move_sprint", 0);
}

TEST_F(PlayerHintsTest, WithoutAnchorsTheCableTaskDrawsNothing) {
    ZMObjectBase* player = EnterWithPlayer(rm::rm_stage_ionSchlucht);
    ASSERT_NE(player, nullptr);
    // Given an object index, instance_destroy removes every instance of it, so both anchors go.
    CallBuiltin("instance_destroy", {obj::objNpcDrone});
    SetInstanceValue(player, "wiredSpecial", 1);
    CallSpy spy({"draw_line_color"});
    Run(2);
    EXPECT_EQ(spy.CountBy("draw_line_color", player), 0u);
    // Checked too, because a script that stopped on an error would also draw no line.
    EXPECT_EQ(Errors(), "");
}

TEST_F(PlayerHintsTest, TheEditorsTestPlayerRunsWithALighterJetpackJump) {
    ZMObjectBase* dummy = Instance_Find(CallBuiltin("instance_create_depth", {100, kStand, 550, obj::o_playerDummy}).toInt());
    ASSERT_NE(dummy, nullptr);
    // Long enough for it to settle, so the position check below sees it at rest.
    Run(60);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Get(dummy, "y"), kStand) << "it stands on the floor";
    EXPECT_EQ(GlobalValue("playerx").real(), 100);
    SetGlobal("jetpack", 1);
    SetGlobal("jetpack_time", 5);
    Run(1);
    EXPECT_NEAR(Number(dummy, "jump_height"), 0.8 * Number(dummy, "jump_height_default"), 1e-9);
    // Compared as floats, since 0.1 has no exact binary value and a double comparison could fail
    // on rounding alone.
    EXPECT_FLOAT_EQ(Get(dummy, "gravity"), 0.1f);
    SetGlobal("jetpack", 0);
    Run(1);
    EXPECT_EQ(Number(dummy, "jump_height"), Number(dummy, "jump_height_default"));
    // A camera pan does not hold it; the inventory does, outside hard mode.
    SetGlobal("stage_camx", 100);
    Run(1);
    EXPECT_EQ(Number(dummy, "preset"), 0);
    SetGlobal("stage_camx", 0);
    SetGlobal("inventory", 1);
    Run(1);
    EXPECT_EQ(Number(dummy, "preset"), 1);
    SetGlobal("inventory", 0);
    Run(1);
    EXPECT_EQ(Number(dummy, "preset"), 0);
    // Paused frames hide its spot light.
    const CValue spot = InstanceValue(dummy, "myspot");
    // A value of 0 means there is no spot light to look up, and the check is skipped.
    if (spot != CValue(0)) {
        SetGlobal("pause", 1);
        Run(1);
        EXPECT_EQ(Get(Instance_Find(spot.toInt()), "image_alpha"), 0);
        SetGlobal("pause", 0);
    }
    // Alarm 1 selects the nearest item.
    ZMObjectBase* item = Make(obj::o_item, 120, kStand - 8);
    // An alarm counts down once per step and fires on reaching 0, so a value of 1 fires in the
    // next step.
    Builtin(dummy, BuiltinName("alarm"), 1) = 1;
    Run(1);
    EXPECT_EQ(GlobalValue("itemselect").real(), Get(item, "id"));
}

}  // namespace
