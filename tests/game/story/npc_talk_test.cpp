// Talking to the characters of the NPC framework: the line each state speaks,
// the reward and quest completion of the second talk, the screens of the menu
// characters, when the talk input does nothing, and the quest alarm that
// hands out a character's quest once its line has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/npc_fixture.h"

namespace {

// Tests place a character beside the player, press the talk input and read what the spy recorded:
// Lines() for the spoken texts, Rewards() for dropped items, Quests(0) for quests handed out and
// Quests(1) for quests completed. The record grows until m_spy->Clear(), so a count taken without
// clearing first includes the earlier presses of the same test.
class NpcTalkTest : public NpcTest {
protected:
    // The rewards created by the spied scrItemCreate calls of `npc`.
    std::vector<CallSpy::Args> Rewards(const ZMObjectBase* npc) const { return m_spy->CallsBy("scrItemCreate", npc); }
    // The white "INTERPLANETARY TRANSMISSION DETECTED" pop-ups shown.
    int Transmissions() const {
        // The whole && chain is a single bool, so a pop-up adds 0 or 1. The isString() test stands
        // first so that text() is read from strings alone, and 16777215 is 0xFFFFFF, plain white.
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_popup"))
            n += args.at(0).isString() && std::string(args.at(0).text()) == "INTERPLANETARY TRANSMISSION DETECTED" &&
                 args.at(1).real() == 16777215;
        return n;
    }
};

TEST_F(NpcTalkTest, ALockedCharacterSpeaksItsFirstLineThenItsSecondWithTheRewardThenItsLast) {
    SetStageFlag("stage_unlock", 7, 0);
    SetStageFlag("stage_drop", 4, 0);
    ZMObjectBase* npc = Npc(obj::objNpcShiz, 20);
    SetInstanceValue(npc, "lid", 4);  // as its stage's room code gives it
    Run(1);
    EXPECT_TRUE(Lines().empty()) << "no press, no line";
    Press();
    ASSERT_EQ(Lines(), (std::vector<Line>{{Text(372), 13}}));
    EXPECT_EQ(G("conversation"), 372);
    EXPECT_EQ(G("dashTalk"), 1);
    EXPECT_TRUE(Rewards(npc).empty());
    Press();
    EXPECT_EQ(Lines().size(), 2u) << "locked: the first line on every talk";
    EXPECT_TRUE(Quests(1).empty());
    // Unlocked: the second line, the quest's completion and the reward, once.
    SetStageFlag("stage_unlock", 7, 1);
    m_spy->Clear();
    // Back to 0, because the first talk left it at 1 and the check below would then pass without
    // this press having set it.
    SetGlobal("dashTalk", 0);
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(472), 13}}));
    EXPECT_EQ(G("conversation"), 472);
    EXPECT_EQ(G("dashTalk"), 1);
    EXPECT_EQ(Quests(1), std::vector<double>{13});
    ASSERT_EQ(Rewards(npc).size(), 1u);
    // A copy, not a reference: Rewards() returns a temporary vector, and a reference to its
    // element would dangle after this statement.
    const CallSpy::Args reward = Rewards(npc)[0];
    EXPECT_EQ(reward.at(0).real(), Get(npc, b_x));
    EXPECT_EQ(reward.at(1).real(), Get(npc, b_y) - 16);
    EXPECT_EQ(reward.at(2).real(), 65);
    EXPECT_EQ(reward.at(3).real(), 4);
    EXPECT_EQ(reward.at(4).real(), 0) << "the character sets the drop flag itself";
    EXPECT_EQ(StageFlag("stage_drop", 4), 1);
    // Collected: the last line on every talk, nothing more.
    m_spy->Clear();
    Press();
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(472), 13}, {Text(472), 13}}));
    EXPECT_TRUE(Quests(1).empty());
    EXPECT_TRUE(Rewards(npc).empty());
}

TEST_F(NpcTalkTest, WithoutARewardTheSecondLineStaysAndUnlockIdZeroReadsFlagZero) {
    SetStageFlag("stage_unlock", 0, 0);
    ZMObjectBase* npc = Npc(obj::objNpcTron, 20);
    Press();
    SetStageFlag("stage_unlock", 0, 1);
    Press();
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(342), 11}, {Text(343), 11}, {Text(343), 11}}));
    EXPECT_TRUE(Rewards(npc).empty());
    EXPECT_TRUE(Quests(1).empty());
    // Flag 0 is what a character without an unlockid of its own reads, so a leftover 1 would let a
    // later one in the same game state start unlocked.
    SetStageFlag("stage_unlock", 0, 0);
}

// Both presses are silent for different reasons. The first finds the character unlocked with a
// second line of 0, yet drops the reward and sets drop flag 4; that flag moves the second press on
// to the last line, which is 0 as well.
TEST_F(NpcTalkTest, ASilentSecondLineStillDropsTheRewardAndALastLineOfZeroSaysNothing) {
    SetStageFlag("stage_unlock", 3, 1);
    SetStageFlag("stage_drop", 4, 0);
    ZMObjectBase* npc = Npc(obj::objNpcTron, 20);
    SetInstanceValue(npc, "unlockid", 3);
    SetInstanceValue(npc, "lid", 4);
    SetInstanceValue(npc, "dialogSecond", 0);
    Press();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Rewards(npc).size(), 1u);
    EXPECT_EQ(StageFlag("stage_drop", 4), 1);
    Press();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(G("dashTalk"), 0) << "nothing said, nothing taken from the dash";
}

TEST_F(NpcTalkTest, AWiredDummySpeaksItsSecondLineAndALineFromTheDialogueRewardsNothingItself) {
    SetStageFlag("stage_unlock", 3, 0);
    SetStageFlag("stage_drop", 4, 0);
    struct Case {
        const char* name;
        double iDummy, wired, fromDialog, unlockFlag;
    };
    for (const Case& c : {Case{"wired dummy", 1, 1, 0, 0}, Case{"reward from the dialogue", 0, 0, 1, 1}}) {
        SetStageFlag("stage_unlock", 3, c.unlockFlag);
        ZMObjectBase* npc = Npc(obj::objNpcTron, 20);
        // The elements of a braced list in a range-for must share one type, here a pair of const
        // char* and double. That is why the numbers are written 3.0 and 4.0: a plain 3 would make
        // a pair with int and not compile.
        for (const auto& [name, value] :
             {std::pair{"unlockid", 3.0}, std::pair{"lid", 4.0}, std::pair{"iDummy", c.iDummy},
              std::pair{"wiredSpecial", c.wired}, std::pair{"rewardFromDialog", c.fromDialog}})
            SetInstanceValue(npc, name, value);
        m_spy->Clear();
        Press();
        Press();
        EXPECT_EQ(Lines(), (std::vector<Line>{{Text(343), 11}, {Text(343), 11}})) << c.name;
        EXPECT_TRUE(Rewards(npc).empty()) << c.name;
        EXPECT_EQ(StageFlag("stage_drop", 4), 0) << c.name;
        // The next character is placed at the same 20 px, so one left standing here would be in
        // talking range too.
        Destroy(npc);
    }
    // A dummy that is not wired up is locked.
    ZMObjectBase* npc = Npc(obj::objNpcTron, 20);
    // The counterpart of the first case: iDummy is 1 but wiredSpecial is left alone, so the dummy
    // obeys unlock flag 3 and says its first line, 342.
    SetInstanceValue(npc, "unlockid", 3);
    SetInstanceValue(npc, "iDummy", 1);
    SetStageFlag("stage_unlock", 3, 0);
    m_spy->Clear();
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(342), 11}}));
}

// The range is exclusive: 35 px is too far and 34 px is enough. Each later part keeps the
// character at 34 px and changes one condition, so distance can't be the reason for the silence.
TEST_F(NpcTalkTest, TheTalkInputNeedsTheGroundNoLineNoScreenAndUnderThirtyFivePixels) {
    ZMObjectBase* npc = Npc(obj::objNpcTron, 35);
    Press();
    EXPECT_TRUE(Lines().empty()) << "35 px";
    PlaceAt(npc, 34);
    Press();
    EXPECT_EQ(Lines().size(), 1u) << "34 px";
    m_spy->Clear();
    for (const char* blocker : {"dialog", "inventory"}) {
        // The press is made by hand instead of with Press(), so that the blocker is up in exactly
        // the frame that sees the input and both are gone afterwards.
        SetGlobal("move_sprint_press", 1);
        // The two blockers differ in kind: an open line is a non-empty string in "dialog", an open
        // screen a non-zero number in "inventory".
        if (std::string(blocker) == "dialog")
            SetGlobal("dialog", "A line");
        else
            SetGlobal(blocker, 1);
        Run(1);
        SetGlobal("move_sprint_press", 0);
        SetGlobal("dialog", "");
        SetGlobal("inventory", 0);
        EXPECT_TRUE(Lines().empty()) << blocker;
    }
    // Held sprint is no press.
    SetGlobal("move_sprint", 1);
    Run(1);
    SetGlobal("move_sprint", 0);
    EXPECT_TRUE(Lines().empty()) << "held";
}

TEST_F(NpcTalkTest, InTheAirOrWithoutAPlayerTheTalkInputDoesNothing) {
    // The player lifted 100 px: it is falling in the frame of the press.
    Set(m_player, b_y, m_py - 100);
    // Lifted by the same 100 px as the player, so the character stays in range; the two checks
    // after the press show that the missing ground alone keeps it silent.
    ZMObjectBase* npc = Make(obj::objNpcTron, m_px + 20, m_py - 100);
    Press();
    EXPECT_EQ(Value(m_player, "ground"), 0);
    EXPECT_LT(AsSelf(npc, "distance_to_point", {G("playerx"), G("playery") - 8}).real(), 35);
    EXPECT_TRUE(Lines().empty());
    Destroy(npc);
    RemovePlayer();
    Run(1);
    // Placed at 10 px, well inside the range, so that the missing player is what stops the talk.
    Npc(obj::objNpcTron, 10);
    Press();
    EXPECT_TRUE(Lines().empty()) << "no player";
}

// hasMenu replaces talking even where the character has no screen: the crafter opens 7, Wicca
// opens 6, and Tron opens nothing but still says no line.
TEST_F(NpcTalkTest, MenuCharactersOpenTheirScreenAndSayNothing) {
    struct Case {
        int32_t object;
        double screen;
    };
    for (const Case& c : {Case{obj::objNpcCrafter, 7}, Case{obj::objNpcWicca, 6}, Case{obj::objNpcTron, 0}}) {
        ZMObjectBase* npc = Npc(c.object, 20);
        SetInstanceValue(npc, "hasMenu", 1);
        m_spy->Clear();
        Press();
        EXPECT_EQ(G("inventory"), c.screen) << c.object;
        EXPECT_TRUE(Lines().empty()) << c.object;
        // An open screen blocks the talk input, so leaving it up would make the next case's press
        // do nothing.
        SetGlobal("inventory", 0);
        Destroy(npc);
    }
}

// The press arms the alarm with 20 frames. When it fires while "dialog" is not empty, it hands out
// nothing and arms itself again with room_speed frames; once the line is closed, the next firing
// hands out quest 14 and clears setQuest. That 0 is why a second talk arms the alarm without
// giving the quest twice.
TEST_F(NpcTalkTest, TheFirstLineOfAQuestGiverArmsTheQuestAlarmWhichWaitsForTheLineToClose) {
    EnterStage(rm::rm_stage_ionByCity);
    SetFlag("stage_unlock", 94, 13, 0);
    ZMObjectBase* npc = Npc(obj::objNpcMax, 20);
    EXPECT_EQ(Value(npc, "setQuest"), 14);
    EXPECT_EQ(Value(npc, "questId"), 14);
    Press();
    ASSERT_EQ(Lines(), (std::vector<Line>{{Text(416), 16}}));
    EXPECT_EQ(Get(npc, b_alarm), 20);
    SetGlobal("dialog", Text(416).c_str());  // the line is up
    Run(20);
    EXPECT_TRUE(Quests(0).empty()) << "the line is still up";
    EXPECT_EQ(Get(npc, b_alarm), Get(npc, b_room_speed)) << "tried again every second";
    SetGlobal("dialog", "");
    Run(int(Get(npc, b_room_speed)));
    EXPECT_EQ(Quests(0), std::vector<double>{14});
    EXPECT_EQ(Value(npc, "setQuest"), 0);
    // The quest table reads this same flag: once it is 1, a rebuild moves the target room of quest
    // 14 on to rm_stage_ionIcity.
    EXPECT_EQ(Flag("stage_unlock", 94, 13), 1) << "met in Heat City";
    // Talking again arms the alarm again, but the quest is handed out once.
    Press();
    // Long enough for the alarm's 20 frames to run out, since no line is up to delay it.
    Run(100);
    EXPECT_EQ(Quests(0), std::vector<double>{14});
}

TEST_F(NpcTalkTest, OtherCharactersArmNoQuestAlarm) {
    for (int32_t object : {obj::objNpcTron, obj::objNpcShiz}) {
        ZMObjectBase* npc = Npc(object, 20);
        Press();
        // Written as "not above 0" so that both 0 and -1 count as an alarm that isn't running.
        EXPECT_FALSE(Get(npc, b_alarm) > 0) << object;
        Destroy(npc);
    }
    // D3V's quest alarm is armed, but it sets no quest of its own to hand out.
    ZMObjectBase* dev = Npc(obj::objNpcDev, 20);
    Press();
    EXPECT_EQ(Get(dev, b_alarm), 20);
    // One frame more than the alarm holds, so it has fired by the time of the check.
    Run(21);
    EXPECT_TRUE(Quests(0).empty());
}

// The alarm is fired directly, so the character can stand 300 px away and no talk is needed. Each
// visit is a new instance with its quest still to hand out, hence 14 twice, while the pop-up is
// held back on the second visit by flag 2 of stage 112, which outlives the instance.
TEST_F(NpcTalkTest, MaxInNeonCityAnnouncesTheTransmissionOncePerSave) {
    EnterStage(rm::rm_stage_ionCity);
    SetFlag("stage_unlock", 112, 2, 0);
    for (int visit = 0; visit < 2; ++visit) {
        ZMObjectBase* npc = Npc(obj::objNpcMax, 300);
        Alarm(npc);
        EXPECT_EQ(Value(npc, "setQuest"), 0);
        EXPECT_EQ(Get(npc, b_alarm), Get(npc, b_room_speed));
        Destroy(npc);
    }
    EXPECT_EQ(Quests(0), (std::vector<double>{14, 14}));
    EXPECT_EQ(Transmissions(), 1);
    EXPECT_EQ(Flag("stage_unlock", 112, 2), 1);
    EXPECT_TRUE(Quests(1).empty());
}

// Two guards keep the reward single. Within one instance itemDropped stops a second item; across
// visits drop flag 5 does. Completion has no such guard here: each of the three alarms reports
// quest 14 complete again.
TEST_F(NpcTalkTest, MaxInIceCityCompletesItsQuestWithOneRewardWhileItsDropFlagIsZero) {
    EnterStage(rm::rm_stage_ionIcity);
    SetStageFlag("stage_drop", 5, 0);
    SetStageFlag("stage_unlock", 6, 0);
    ZMObjectBase* npc = Npc(obj::objNpcMax, 300);
    SetInstanceValue(npc, "lid", 5);
    SetInstanceValue(npc, "unlockid", 6);
    // Counted beforehand because the spied scrItemCreate still creates the item; the check below
    // expects exactly one more.
    const int32_t items = InstanceCount(obj::o_item);
    Alarm(npc);
    EXPECT_EQ(Quests(0), std::vector<double>{14});
    EXPECT_EQ(Quests(1), std::vector<double>{14});
    EXPECT_EQ(StageFlag("stage_unlock", 6), 1);
    ASSERT_EQ(Rewards(npc).size(), 1u);
    EXPECT_EQ(Rewards(npc)[0].at(1).real(), Get(npc, b_y) - 16);
    EXPECT_EQ(Rewards(npc)[0].at(2).real(), 14);
    // Unlike the reward of a talk, which passes 0 and has its flag set by the character, this item
    // carries the flag number itself, so the flag stays 0 until the item is taken.
    EXPECT_EQ(Rewards(npc)[0].at(4).real(), 5) << "the item sets the drop flag when taken";
    EXPECT_EQ(Value(npc, "itemDropped"), 1);
    EXPECT_EQ(InstanceCount(obj::o_item), items + 1);
    // Handed out again in the same instance: no second reward.
    SetInstanceValue(npc, "setQuest", 14);
    Alarm(npc);
    EXPECT_EQ(Rewards(npc).size(), 1u);
    // A later visit with the reward taken: none.
    SetStageFlag("stage_drop", 5, 1);
    // A new instance starts without itemDropped, which leaves the drop flag as the thing that
    // withholds the reward.
    ZMObjectBase* again = Npc(obj::objNpcMax, 300);
    SetInstanceValue(again, "lid", 5);
    Alarm(again);
    EXPECT_TRUE(Rewards(again).empty());
    EXPECT_EQ(Quests(1), (std::vector<double>{14, 14, 14}));
    EXPECT_EQ(Transmissions(), 0);
}

}  // namespace
