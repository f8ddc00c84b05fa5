// The NPC framework over a stage: the defaults a character starts with, its
// attention signs, its talk button, the kill state, freezing while the game
// is stopped, its sound, turning towards the player and its overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/story/npc_fixture.h"

namespace {

// Most tests here walk a table of cases. A case makes a character, overwrites its variables, runs
// a single frame and reads what the spy recorded for that character. The stage flags and globals
// outlive the character, so they are set again for each case instead of being assumed.
class NpcFrameworkTest : public NpcTest {
protected:
    // The signs drawn by the character this frame: sprite and arguments.
    std::vector<CallSpy::Args> Signs(const ZMObjectBase* npc) const {
        // Filtering by sprite matters because the overlay goes through draw_sprite_ext as well.
        // Counting the raw calls would mistake an overlay for a sign.
        std::vector<CallSpy::Args> signs;
        for (const CallSpy::Args& args : m_spy->CallsBy("draw_sprite_ext", npc))
            if (args.at(0).real() == spr::spr_967 || args.at(0).real() == spr::reward_sign) signs.push_back(args);
        return signs;
    }
    // The character holds only the instance id of its button, so the lookup is repeated on each
    // call. The result can be null once the button is gone, and Remove checks for that.
    static ZMObjectBase* Button(ZMObjectBase* npc) { return Instance_Find(InstanceValue(npc, "talkButton").toInt()); }
    // The character with its talk button.
    static void Remove(ZMObjectBase* npc) {
        // The button goes first because its id is read from the character, which must still exist
        // at that point.
        if (ZMObjectBase* button = Button(npc)) Destroy(button);
        Destroy(npc);
    }
};

TEST_F(NpcFrameworkTest, InitGivesTheDefaultsTheIdentityAndAnInactiveTalkButton) {
    ZMObjectBase* npc = Make(obj::objNpcTron, 400, 300);
    ASSERT_NE(npc, nullptr);
    // These are read straight after creation, before any frame has run, so they show what the
    // Create event leaves behind and not what a later step makes of it.
    const struct {
        const char* name;
        double value;
    } values[] = {
        {"itemDropped", 0}, {"showBut", 1},        {"unlockid", 0},     {"hideButton", 0},     {"lid", 0},
        {"questKarma", 0},  {"rewardRarity", 1},   {"iRepair", 0},      {"iRepairMax", 200},   {"dialogFirst", 342},
        {"dialogSecond", 343}, {"dialogEnd", 0},   {"playFx", 0},       {"hasMenu", 0},        {"charId", 11},
        {"hAdd", 0},        {"iKilled", 0},        {"iKilledUnlock", 0}, {"iDummy", 0},        {"iExtraSprite", 0},
        {"rewardItem", 14}, {"lookAt", 0},         {"wiredSpecial", 0}, {"rewardFromDialog", 0}, {"drawSign", 0},
        {"setQuest", 0},    {"questId", 0},        {"canRepair", 0},    {"hit", 0},
    };
    for (const auto& v : values) EXPECT_EQ(Value(npc, v.name), v.value) << v.name;
    // The frame is picked at random, so only its range and wholeness can be checked: 0 and 8 pass,
    // 8.5 and 9 do not.
    const double extra = Value(npc, "iExtra");
    EXPECT_TRUE(extra >= 0 && extra <= 8 && extra == std::floor(extra)) << extra;
    EXPECT_EQ(Get(npc, b_image_speed), 1);
    // Both state sprites start as the character's own body. That is why the kill test further down
    // puts in a different killSprite before it looks for a change.
    EXPECT_EQ(Value(npc, "unlockSprite"), spr::spr_npc_tron);
    EXPECT_EQ(Value(npc, "killSprite"), spr::spr_npc_tron);
    ZMObjectBase* button = Button(npc);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Get(button, b_object_index), obj::o_stage_showbutton);
    EXPECT_EQ(Get(button, b_x), 400);
    // The button sits 32 pixels above the character's origin, here at y 268.
    EXPECT_EQ(Get(button, b_y), 300 - 32);
    EXPECT_EQ(Value(button, "isActive"), 0);
    // Each character gets its own speaker and quest.
    ZMObjectBase* dev = Make(obj::objNpcDev, 400, 300);
    EXPECT_EQ(Value(dev, "charId"), 10);
    EXPECT_EQ(Value(dev, "questId"), 16);
}

// The rules the table pins down: a sign needs an unlockid, no iDummy and at least 48 pixels to the
// player. While the flag is unset the sign is spr_967. Once it is set, reward_sign shows only if
// there is a lid whose drop flag is still 0. With wiredSpecial the locked sign also needs a lid.
TEST_F(NpcFrameworkTest, SignsShowAWaitingCharacterOrItsRewardFromFortyEightPixels) {
    // An unlockid of 3 and a lid of 4 point at the stage flags of the same numbers, which the loop
    // fills from unlockFlag and dropFlag. A 0 in either means that the character has no such flag,
    // whatever the stage holds.
    struct Case {
        const char* name;
        double distance;
        double unlockid, lid, unlockFlag, dropFlag, iDummy, wired, hAdd;
        int32_t sign;  // 0: none
    };
    const Case cases[] = {
        {"locked with a reward", 48, 3, 4, 0, 0, 0, 0, 0, spr::spr_967},
        {"locked, no reward", 48, 3, 0, 0, 0, 0, 0, 0, spr::spr_967},
        {"locked, far away", 150, 3, 0, 0, 0, 0, 0, 0, spr::spr_967},
        {"locked, raised by hAdd", 60, 3, 4, 0, 0, 0, 0, 10, spr::spr_967},
        {"locked, 47 px", 47, 3, 4, 0, 0, 0, 0, 0, 0},
        {"unlocked, reward waits", 48, 3, 4, 1, 0, 0, 0, 0, spr::reward_sign},
        {"unlocked, reward collected", 48, 3, 4, 1, 1, 0, 0, 0, 0},
        {"unlocked, no reward", 48, 3, 0, 1, 0, 0, 0, 0, 0},
        {"no unlock flag", 48, 0, 4, 0, 0, 0, 0, 0, 0},
        {"a dummy", 48, 3, 4, 0, 0, 1, 0, 0, 0},
        {"wired up, no reward", 48, 3, 0, 0, 0, 0, 1, 0, 0},
        {"wired up, reward waits", 48, 3, 4, 0, 0, 0, 1, 0, spr::spr_967},
    };
    for (const Case& c : cases) {
        SetStageFlag("stage_unlock", 3, c.unlockFlag);
        SetStageFlag("stage_drop", 4, c.dropFlag);
        ZMObjectBase* npc = Npc(obj::objNpcTron, c.distance);
        // These are written after creation so that they replace whatever the Create event chose
        // for this character.
        for (const auto& [name, value] : {std::pair{"unlockid", c.unlockid}, std::pair{"lid", c.lid},
                                          std::pair{"iDummy", c.iDummy}, std::pair{"wiredSpecial", c.wired},
                                          std::pair{"hAdd", c.hAdd}})
            SetInstanceValue(npc, name, value);
        // Calls recorded earlier are dropped so that the counts below cover exactly one frame.
        m_spy->Clear();
        Run(1);
        const std::vector<CallSpy::Args> signs = Signs(npc);
        // This has to be an ASSERT, since signs[0] is read next and would be out of range on an
        // empty list.
        ASSERT_EQ(signs.size(), c.sign ? 1u : 0u) << c.name;
        if (c.sign) {
            const CallSpy::Args& s = signs[0];
            EXPECT_EQ(s.at(0).real(), c.sign) << c.name;
            EXPECT_EQ(s.at(1).real(), -1) << c.name;
            EXPECT_EQ(s.at(2).real(), Get(npc, b_x)) << c.name;
            // A positive hAdd lifts the sign: with hAdd 10 it is drawn 66 pixels above the
            // character instead of 56.
            EXPECT_EQ(s.at(3).real(), Get(npc, b_y) - 56 - c.hAdd) << c.name;
            // The opacity pulses with the global blink, so the expected value is worked out from
            // its current value; a blink of 0.5 gives 0.7.
            EXPECT_NEAR(s.at(8).real(), 0.6 + 0.2 * G("blink"), 1e-9) << c.name;
        }
        Remove(npc);
    }
}

// Each hold is checked twice, once set and once lifted. The second look proves that the sign was
// missing because of the hold and not because the character had no reason to show one.
TEST_F(NpcFrameworkTest, NoSignWhilePlayIsHeldInTheRoomsFirstSecondOrOnTheViewsEdge) {
    SetStageFlag("stage_unlock", 3, 0);
    const char* holds[] = {"stoptime", "pause", "inventory", "store_open", "loading"};
    for (const char* hold : holds) {
        ZMObjectBase* npc = Npc(obj::objNpcTron, 60);
        SetInstanceValue(npc, "unlockid", 3);
        SetGlobal(hold, 1);
        m_spy->Clear();
        Run(1);
        EXPECT_TRUE(Signs(npc).empty()) << hold;
        SetGlobal(hold, 0);
        // Clearing the global is not enough for stoptime. One more frame has to pass before the
        // sign can be expected again.
        if (std::string(hold) == "stoptime") Run(1);  // the controller lifts the stop
        SetGlobal("mouselock", 0);
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(Signs(npc).size(), 1u) << hold;
        Remove(npc);
    }
    ZMObjectBase* npc = Npc(obj::objNpcTron, 60);
    SetInstanceValue(npc, "unlockid", 3);
    // The clock is set by hand to either side of the limit: at 1 the sign is held back, at 2 it
    // shows.
    SetGlobal("time_room", 1);
    m_spy->Clear();
    Run(1);
    EXPECT_TRUE(Signs(npc).empty()) << "first second";
    SetGlobal("time_room", 2);
    m_spy->Clear();
    Run(1);
    EXPECT_EQ(Signs(npc).size(), 1u);
    // On the view's edge, and just inside it.
    for (const auto& [dx, shown] : {std::pair{0.0, false}, std::pair{1.0, true}}) {
        Set(npc, b_x, G("view_x") + dx);
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(Signs(npc).size(), shown ? 1u : 0u) << "view_x + " << dx;
    }
}

// Which line counts depends on progress: dialogFirst while locked, dialogSecond once unlocked,
// dialogEnd once the reward is collected. If that line is 0 there is no prompt, unless hasMenu is
// set, which is enough with all three at 0. The kill flag overrides the lines.
TEST_F(NpcFrameworkTest, TheTalkButtonShowsThroughThePromptOnlyWhileTheCharacterHasSomethingToSay) {
    // Two variables share the name showBut. The hidden column is about the character's own, which
    // drops to 0 when it is killed or has run out of lines after its unlock. Distance, an open
    // inventory or a missing first line stop the prompt but leave it at 1. The button's showBut is
    // checked separately.
    struct Case {
        const char* name;
        double distance;
        double killFlag, unlockFlag, dropFlag, dialogFirst, dialogSecond, dialogEnd, hasMenu, inventory, hAdd;
        bool prompt;
        bool hidden;  // the character's showBut 0
    };
    const Case cases[] = {
        {"near", 100, 0, 0, 0, 342, 343, 0, 0, 0, 0, true, false},
        {"near, raised", 100, 0, 0, 0, 342, 343, 0, 0, 0, -32, true, false},
        {"touching distance", 0, 0, 0, 0, 342, 343, 0, 0, 0, 0, true, false},
        {"out of the button range", 128, 0, 0, 0, 342, 343, 0, 0, 0, 0, false, false},
        {"an inventory screen open", 100, 0, 0, 0, 342, 343, 0, 0, 1, 0, false, false},
        {"nothing to say", 100, 0, 0, 0, 0, 343, 0, 0, 0, 0, false, false},
        {"a menu to open", 100, 0, 0, 0, 0, 0, 0, 1, 0, 0, true, false},
        {"killed", 100, 1, 0, 0, 342, 343, 0, 0, 0, 0, false, true},
        {"unlocked without a second line", 100, 0, 1, 0, 342, 0, 0, 0, 0, 0, false, true},
        {"unlocked with a second line", 100, 0, 1, 0, 342, 343, 0, 0, 0, 0, true, false},
        {"reward collected without a last line", 100, 0, 1, 1, 342, 343, 0, 0, 0, 0, false, true},
        {"reward collected with a last line", 100, 0, 1, 1, 342, 343, 338, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SetStageFlag("stage_unlock", 5, c.killFlag);
        SetStageFlag("stage_unlock", 3, c.unlockFlag);
        SetStageFlag("stage_drop", 4, c.dropFlag);
        ZMObjectBase* npc = Npc(obj::objNpcTron, c.distance);
        // Flags 5, 3 and 4 set above are tied to the character here, as kill, unlock and reward
        // flag.
        for (const auto& [name, value] :
             {std::pair{"iKilledUnlock", 5.0}, std::pair{"unlockid", 3.0}, std::pair{"lid", 4.0},
              std::pair{"dialogFirst", c.dialogFirst}, std::pair{"dialogSecond", c.dialogSecond},
              std::pair{"dialogEnd", c.dialogEnd}, std::pair{"hasMenu", c.hasMenu}, std::pair{"hAdd", c.hAdd}})
            SetInstanceValue(npc, name, value);
        ZMObjectBase* button = Button(npc);
        // The button starts out shown, so a 0 afterwards can only come from the frame under test.
        SetInstanceValue(button, "showBut", 1);
        SetGlobal("inventory", c.inventory);
        m_spy->Clear();
        Run(1);
        SetGlobal("inventory", 0);
        const std::vector<CallSpy::Args> prompts = m_spy->CallsBy("scrDialogButton", npc);
        ASSERT_EQ(prompts.size(), c.prompt ? 1u : 0u) << c.name;
        if (c.prompt) {
            EXPECT_EQ(prompts[0].at(0).real(), 0) << c.name;
            // The prompt's offset moves with hAdd: 40 at hAdd 0, and 8 for the raised case with
            // -32.
            EXPECT_EQ(prompts[0].at(1).real(), c.hAdd + 40) << c.name;
        } else {
            EXPECT_EQ(Value(button, "showBut"), 0) << c.name << ": hidden whenever the prompt does not run";
        }
        EXPECT_EQ(Value(npc, "showBut"), c.hidden ? 0 : 1) << c.name;
        Remove(npc);
    }
}

// The order inside a frame decides this: the button rules read hideButton before the repair step
// clears it. One frame is therefore lost, and the prompt is back in the second.
TEST_F(NpcFrameworkTest, AHiddenButtonComesBackAFrameAfterTheReasonEndsAndAMissingButtonIsSkipped) {
    ZMObjectBase* npc = Npc(obj::objNpcTron, 100);
    SetInstanceValue(npc, "hideButton", 1);
    Run(1);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", npc), 0u) << "the button rules keep hideButton";
    EXPECT_EQ(Value(npc, "hideButton"), 0) << "nothing to repair clears it";
    Run(1);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", npc), 1u);
    // Without its button the character carries on.
    CallBuiltin("instance_destroy", {InstanceValue(npc, "talkButton")});
    // An open inventory makes the character hide its button, so these frames take the path that
    // would write to it. The id first names a destroyed instance and is then -1, and neither may
    // raise a script error.
    SetGlobal("inventory", 1);
    Run(2);
    SetInstanceValue(npc, "talkButton", -1);
    Run(1);
    SetGlobal("inventory", 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(NpcFrameworkTest, AKillFlagHidesTheButtonAtOnceAndShowsTheKillSpriteFromTheNextFrame) {
    SetStageFlag("stage_unlock", 5, 0);
    SetStageFlag("stage_unlock", 3, 0);
    // At 20 pixels the character is within talking range, so the later silence is not a matter of
    // distance.
    ZMObjectBase* npc = Npc(obj::objNpcTron, 20);
    SetInstanceValue(npc, "iKilledUnlock", 5);
    SetInstanceValue(npc, "unlockid", 3);
    SetInstanceValue(npc, "killSprite", spr::spr_79);
    Run(1);
    EXPECT_EQ(Value(npc, "iKilled"), 0);
    SetStageFlag("stage_unlock", 5, 1);
    // Shown by hand, so that the 0 below proves the kill frame itself hid the button.
    SetInstanceValue(Button(npc), "showBut", 1);
    m_spy->Clear();
    Run(1);
    EXPECT_EQ(Value(npc, "iKilled"), 1);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", npc), 0u);
    EXPECT_EQ(Value(Button(npc), "showBut"), 0) << "hidden at once";
    // iKilled is already 1 here while the body is unchanged, so the sprite choice acts on the kill
    // only in the frame after the flag is seen.
    EXPECT_EQ(Get(npc, b_sprite_index), spr::spr_npc_tron) << "the kill sprite follows in the next frame";
    Run(1);
    EXPECT_EQ(Get(npc, b_sprite_index), spr::spr_79);
    // For a living character the repair step resets hideButton each time. After a kill it stays
    // set, which keeps the button away for good.
    EXPECT_EQ(Value(npc, "hideButton"), 1) << "no repair step clears it any more";
    // A killed character no longer talks or signs, even with its flag cleared again.
    SetStageFlag("stage_unlock", 5, 0);
    m_spy->Clear();
    // iKilled lives on the character and is not taken back when the stage flag is cleared, so the
    // press must bring up no line.
    Press();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Signs(npc).empty());
    EXPECT_EQ(Value(npc, "iKilled"), 1);
}

TEST_F(NpcFrameworkTest, WhileStoppedTheCharacterStandsStillAndOtherwisePlaysItsSoundWhileNoLineIsUp) {
    ZMObjectBase* npc = Npc(obj::objNpcTrip, 200);
    Run(1);
    EXPECT_EQ(CallsWith("scr_sfx", npc, snd::snd_170).size(), 1u);
    EXPECT_EQ(Get(npc, b_image_speed), 1);
    // Any text in the global dialog counts as a line being up, whoever speaks it.
    SetGlobal("dialog", "A line");
    m_spy->Clear();
    Run(1);
    EXPECT_TRUE(CallsWith("scr_sfx", npc, snd::snd_170).empty()) << "silent while a line is up";
    SetGlobal("dialog", "");
    // The character is given a speed first, since a zero after the stop would otherwise prove
    // nothing.
    Set(npc, b_hspeed, 2);
    TimedStop(5);
    CallBuiltin("audio_play_sound", {snd::snd_30, 0, false});
    // Whether a sound really plays can depend on the machine, so the engine is asked before the
    // frame and the expected stop calls follow its answer.
    const bool playing = CallBuiltin("audio_is_playing", {snd::snd_30}).truth();
    const bool playing253 = CallBuiltin("audio_is_playing", {snd::snd_253}).truth();
    m_spy->Clear();
    Run(1);
    EXPECT_EQ(G("stop"), 1);
    // The stop is ended before the checks. They still hold because no further frame has run.
    TimedStop(0);
    EXPECT_EQ(Get(npc, b_hspeed), 0);
    EXPECT_EQ(Get(npc, b_image_speed), 0);
    EXPECT_TRUE(CallsWith("scr_sfx", npc, snd::snd_170).empty());
    EXPECT_EQ(CallsWith("audio_stop_sound", npc, snd::snd_253).size(), playing253 ? 1u : 0u);
    EXPECT_EQ(CallsWith("audio_stop_sound", npc, snd::snd_30).size(), playing ? 1u : 0u);
    // Two frames are allowed for the controller to lift the stop and for the character to start
    // animating again.
    Run(2);
    EXPECT_EQ(G("stop"), 0);
    EXPECT_EQ(Get(npc, b_image_speed), 1);
}

// Only lookAt 2 turns the character: 1 waits and 0 never looks. The limit is exclusive, so 12
// pixels leaves the facing alone while 20 changes it. A player on the left gives a scale of -1,
// one on the right gives 1.
TEST_F(NpcFrameworkTest, ALookingCharacterTurnsTowardsThePlayerBeyondTwelvePixels) {
    // A positive dx puts the player to the left: at 20 the character stands 20 pixels right of the
    // player and should end up with scale -1.
    struct Case {
        const char* name;
        double dx;  // character x minus the player's x
        double lookAt, scale, turned;
    };
    const Case cases[] = {
        {"player far left", 20, 2, 1, -1},   {"player far right", -20, 2, -1, 1},
        {"player 12 px left", 12, 2, 1, 1},  {"player 12 px right", -12, 2, -1, -1},
        {"facing left already", 20, 2, -1, -1}, {"lookAt 1 waits", 20, 1, 1, 1},
        {"not looking", 20, 0, 1, 1},
    };
    for (const Case& c : cases) {
        ZMObjectBase* npc = Npc(obj::objNpcSpeck, 200);
        Set(npc, b_x, m_px + c.dx);
        SetInstanceValue(npc, "lookAt", c.lookAt);
        Set(npc, b_image_xscale, c.scale);
        Run(1);
        EXPECT_EQ(Get(npc, b_image_xscale), c.turned) << c.name;
        // A looking character may move between 1 and 2 during the frame, so both are accepted. A 0
        // has to stay 0, or a character that does not look would start to.
        const double lookAt = Value(npc, "lookAt");
        if (c.lookAt > 0)
            EXPECT_TRUE(lookAt == 1 || lookAt == 2) << c.name;
        else
            EXPECT_EQ(lookAt, 0) << c.name;
        Remove(npc);
    }
}

TEST_F(NpcFrameworkTest, TheOverlayShowsItsRandomFrameAboveZero) {
    // Frame 0 and sprite 0 each mean no overlay, so both must be non-zero for it to be drawn.
    for (const auto& [image, sprite, drawn] :
         {std::tuple{3.0, double(spr::spr_550), true}, std::tuple{0.0, double(spr::spr_550), false},
          std::tuple{3.0, 0.0, false}}) {
        ZMObjectBase* npc = Npc(obj::objNpcDude, 200);
        EXPECT_EQ(Value(npc, "iExtraSprite"), spr::spr_550);
        // The random frame from creation is replaced, otherwise the outcome would change from run
        // to run.
        SetInstanceValue(npc, "iExtra", image);
        SetInstanceValue(npc, "iExtraSprite", sprite);
        // A mirrored body shows that the overlay takes over the character's scale; with the usual
        // 1 a fixed scale would pass too.
        Set(npc, b_image_xscale, -1);
        m_spy->Clear();
        Run(1);
        const std::vector<CallSpy::Args> overlays = CallsWith("draw_sprite_ext", npc, spr::spr_550);
        ASSERT_EQ(overlays.size(), drawn ? 1u : 0u) << image << " " << sprite;
        if (drawn) {
            const CallSpy::Args& o = overlays[0];
            EXPECT_EQ(o.at(1).real(), image);
            EXPECT_EQ(o.at(2).real(), Get(npc, b_x));
            EXPECT_EQ(o.at(3).real(), Get(npc, b_y));
            EXPECT_EQ(o.at(4).real(), Get(npc, b_image_xscale));
            EXPECT_EQ(o.at(7).real(), 16777215);
            EXPECT_EQ(o.at(8).real(), 1);
        }
        Remove(npc);
    }
}

}  // namespace
