// The quests: the quest table, taking and completing quests in the slots,
// progress from the stage flags, the map rule of "Hidden City", and the
// controller's follow-up checks run on the real quest scripts.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "tests/game/story/story_fixture.h"

namespace {

// The real quest scripts run on the controller m_control, which holds the quest table and texts,
// while the slots, flags and closed marks are global. Story("scrQuestSet", {0, q}) takes quest q
// and {1, q} completes it. The number of defeated guardians and the debug output are answered by
// the spy.
class QuestTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scrBossGetTotal", "show_debug_message"}; }
    void SetUp() override {
        StoryTest::SetUp();
        // An ASSERT that fails in the base SetUp doesn't stop this function, so it has to leave by
        // itself before using the spy.
        if (HasFatalFailure()) return;
        m_spy->Answer("scrBossGetTotal", [this](const CallSpy::Args& a) {
            return CValue(a[0].real() == 0 ? m_defeated : 23);
        });
        m_spy->Answer("show_debug_message", [](const CallSpy::Args&) { return CValue(); });
        // Comes last because the table asks scrBossGetTotal while it is being built.
        Story("scrQuestInit");
    }
    // Reads the table as it stands now, so a test that changes the language or a flag must run
    // scrQuestInit again before the new record shows.
    CValue Record(int quest) const { return El(InstanceValue(m_control, "iQuestList"), quest); }
    static double Slot(int slot) { return At("iQuest", slot); }
    CValue Progress(const CValue& quest) { return Story("scrQuestProgress", {quest}); }

    double m_defeated = 0;
};

TEST_F(QuestTest, TheTableHoldsTheSeventeenQuests) {
    // The fields follow the order of a record, elements 0 to 7. The unlock number is a flag of the
    // target room's stage, the drop number one of the giver room's stage: quest 8 uses unlock flag
    // 5 of stage 69 and drop flag 5 of stage 73. A follow-up of 0 means that no quest comes after
    // it.
    struct Row {
        int giverRoom, targetRoom, unlock, drop, followUp, giver;
        const char* name;
        const char* description;
    };
    const Row rows[] = {
        {rm::rm_stage_ionStart, rm::rm_stage_ionVantrap, 0, 0, 0, obj::o_player_drone, "Quest", "Description"},
        {rm::rm_stage_ionStart, rm::rm_stage_ionVantrap, 1, 0, 2, obj::o_player_drone, "The Arrival",
         "Follow the Vantor#Signals!"},
        {rm::rm_stage_ionVantrap, rm::rm_stage_ionFloor, 9, 0, 3, obj::o_player_drone, "Vantor Trap",
         "Find a way to#help the trapped#Vantor"},
        {rm::rm_stage_ionSnake, rm::rm_stage_ionBiomes, 5, 0, 4, obj::o_player_drone, "Vantor Trap II",
         "Find 3+ Power#Cores to find all#trapped Vantor"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionOutrap, 3, 0, 0, obj::o_player_drone, "Vantor Destiny",
         "Reach Outpost 23#and reset the#master system"},
        {rm::rm_stage_ionSchlucht, rm::rm_stage_ionSchlucht, 4, 5, 0, obj::objNpcDrone, "Reconnect",
         "Connect Unit A#with Unit B"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionBiomes, 2, 0, 7, obj::obj_301, "Power Crisis",
         "Help EX3 to activate#the Gaea World Gate"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionDark, 4, 0, 8, obj::obj_301, "Power Crisis II",
         "Find the Power Core#on Gaea Prime and#return to EX3"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionSnake, 5, 5, 0, obj::obj_301, "Power Crisis III",
         "Use the Power Core#to reactivate the#Main Reactor"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionCity, 1, 0, 0, obj::obj_301, "Hidden City",
         "Find W1C4 in Neon#City. Print the heat#absorber blueprint"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionByronTrap, 3, 0, 0, obj::obj_301, "Byron Core",
         "Find the Power Core#on Byron"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_ionIcity, 8, 0, 0, obj::obj_301, "Icar Core",
         "Find the Power Core#on Icar"},
        {rm::rm_stage_ionBiomes, rm::rm_stage_emperor, 12, 0, 0, obj::obj_301, "Pax Core", "Find the Power Core#on Pax"},
        {rm::rm_stage_ionByCity, rm::rm_stage_ionByCity, 7, 8, 0, obj::objNpcShiz, "The Cult",
         "Sacrifice 3 friendly#souls to the emperor"},
        {rm::rm_stage_ionByCity, rm::rm_stage_ionCity, 9, 8, 0, obj::objNpcMax, "CL4551C", "Find M4X#in every city"},
        {rm::rm_stage_ionFinale, rm::rm_stage_ionBiomes, 6, 0, 0, obj::o_player_drone, "Guardian Hunter",
         "Deactivate all#Guardians: 0%"},
        {rm::rm_stage_ionVent, rm::rm_stage_ionVent, 2, 5, 0, obj::objNpcDev, "Paradoxon",
         "Consume any energy#Item, to help D3V#with testing.."},
        {rm::rm_stage_ionJump, rm::rm_stage_ionLaser, 1, 12, 0, obj::o_stage_npcAlien, "Lyzz Escape",
         "Find and rescue the#Lyzz patron from the#Neon city prison"},
    };
    // Seventeen quests plus entry 0, a filler that lets a quest number serve as the index. An
    // ASSERT, because the loop below reads 18 records.
    ASSERT_EQ(InstanceValue(m_control, "iQuestList").length(), 18);
    for (int q = 0; q <= 17; ++q) {
        const Row& r = rows[q];
        const CValue record = Record(q);
        // Also an ASSERT, so that a short record stops the test before its elements are read.
        ASSERT_EQ(record.length(), 8) << q;
        EXPECT_EQ(El(record, 0).real(), r.giverRoom) << q;
        EXPECT_EQ(El(record, 1).real(), r.targetRoom) << q;
        EXPECT_EQ(El(record, 2).real(), r.unlock) << q;
        EXPECT_EQ(El(record, 3).real(), r.drop) << q;
        EXPECT_EQ(El(record, 4).real(), r.followUp) << q;
        EXPECT_EQ(El(record, 5).real(), r.giver) << q;
        EXPECT_EQ(Text(El(record, 6)), r.name) << q;
        EXPECT_EQ(Text(El(record, 7)), r.description) << q;
    }
    EXPECT_EQ(G("questAll"), 17);
    EXPECT_EQ(Number(m_control, "questMax"), 17);
    // 1 is the Open filter, and a list end of 1 is the starting value until the log page has
    // counted its rows.
    EXPECT_EQ(Number(m_control, "questFilter"), 1);
    EXPECT_EQ(Number(m_control, "questListEnd"), 1);
    EXPECT_EQ(Number(m_control, "scrolledOut"), 0);
    EXPECT_EQ(Text(InstanceValue(m_control, "_txNewQuest")), TextOf(382));
    EXPECT_EQ(Text(InstanceValue(m_control, "_txQuestComplete")), TextOf(351));
    EXPECT_EQ(CallScript("scrGetQuestMax").real(), 17);
}

// Some records depend on the state at the time of building. Six of 23 guardians is 26.08, shown as
// 26%; flag 13 of stage 94 decides whether quest 14 leads to rm_stage_ionIcity or
// rm_stage_ionCity; and quest 7 has no German description, so it keeps the English one.
TEST_F(QuestTest, GermanDescriptionsAndTheRowsBuiltFromTheGameState) {
    m_defeated = 6;
    SetGlobal("language", 1);
    SetFlag("stage_unlock", 94, 13, 1);
    // Moved off its starting value so that the check for 1 below shows the rebuild resetting it.
    SetInstanceValue(m_control, "questFilter", 0);
    Story("scrQuestInit");
    EXPECT_EQ(Text(El(Record(1), 7)), "Folge den Vantor#Signalen!");
    EXPECT_EQ(Text(El(Record(7), 7)), "Find the Power Core#on Gaea Prime and#return to EX3");
    EXPECT_EQ(Text(El(Record(15), 7)), "Deaktiviere alle#Guardians: 26%");
    EXPECT_EQ(Text(El(Record(7), 6)), "Power Crisis II") << "names stay";
    EXPECT_EQ(El(Record(14), 1).real(), rm::rm_stage_ionIcity);
    EXPECT_EQ(Number(m_control, "questFilter"), 1) << "a rebuild puts the filter back";
    SetGlobal("language", 0);
    Story("scrQuestInit");
    EXPECT_EQ(Text(El(Record(15), 7)), "Deactivate all#Guardians: 26%");
    // The percentage is stored as text in the record, so the new count has no effect until
    // scrQuestInit runs again, when 23 of 23 gives 100%.
    m_defeated = 23;
    EXPECT_EQ(Text(El(Record(15), 7)), "Deactivate all#Guardians: 26%") << "until the next rebuild";
    SetFlag("stage_unlock", 94, 13, 0);
    Story("scrQuestInit");
    EXPECT_EQ(El(Record(14), 1).real(), rm::rm_stage_ionCity);
    EXPECT_EQ(Text(El(Record(15), 7)), "Deactivate all#Guardians: 100%");
}

// scrQuestGetSlot looks for a value in the slots: a quest number finds its slot, 0 finds the
// highest empty one, and -1 means not found. Taking a quest writes it into that empty slot, so the
// first goes to 17 and the second to 16.
TEST_F(QuestTest, TakingQuestsFillsTheSlotsFromSeventeenDown) {
    EXPECT_EQ(CallScript("scrQuestGetSlot", {0}).real(), 17) << "the highest empty slot";
    EXPECT_EQ(CallScript("scrQuestGetSlot", {1}).real(), -1);
    Story("scrQuestSet", {0, 1});
    EXPECT_EQ(Slot(17), 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"New Quest: The Arrival", 16777215}}));
    EXPECT_EQ(G("wikiMode"), 1);
    EXPECT_EQ(G("canJumpToWiki"), 200);
    Story("scrQuestSet", {0, 2});
    EXPECT_EQ(Slot(16), 2);
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 2);
    EXPECT_EQ(CallScript("scrQuestGetSlot", {2}).real(), 16);
    // Values that a successful take would overwrite with 200 and 1, so that even a silent retake
    // would be noticed.
    SetGlobal("canJumpToWiki", 5);
    SetGlobal("wikiMode", 0);
    ClearCalls();
    // A number this close to 2 counts as quest 2, which is already held; it must be neither
    // refused as a fraction nor stored a second time.
    Story("scrQuestSet", {0, 2.000001});
    EXPECT_TRUE(Popups().empty()) << "retaking changes nothing";
    EXPECT_EQ(G("canJumpToWiki"), 5);
    EXPECT_EQ(G("wikiMode"), 0);
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 2);
    // Just below and just above the range 1 to 17, a negative, a fraction and a string: each
    // leaves the total at 2.
    for (const CValue& bad : {CValue(0), CValue(18), CValue(-1), CValue(2.5), CValue("3")}) {
        Story("scrQuestSet", {0, bad});
        EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 2) << "no quest: nothing taken";
    }
    // The two scripts cover different ranges: the total includes slot 19, while the search stops
    // at 17, so a quest stored there counts as held by one and as missing by the other.
    SetAt("iQuest", 19, 5);
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 3) << "slots 18 to 20 count";
    EXPECT_EQ(CallScript("scrQuestGetSlot", {5}).real(), -1) << "but are not searched";
}

TEST_F(QuestTest, TheGermanPopupUsesTheTextOfTheControllersTable) {
    SetGlobal("language", 1);
    Story("scrQuestInit");
    // The language changes after the table was built, so the pop-up can show its source: it must
    // use _txNewQuest as stored on the controller and not look the text up again.
    SetGlobal("language", 0);
    Story("scrQuestSet", {0, 6});
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0].first, Text(InstanceValue(m_control, "_txNewQuest")) + ": Power Crisis");
}

// The slots come from the save, so they may be undefined or too short. Reading then gives a total
// of 0 and slot -1; taking a quest still lands in slot 17, and starting from nothing it leaves an
// array of 21 elements.
TEST_F(QuestTest, MissingShortOrDamagedSlotsReadAsEmpty) {
    SetGlobal("iQuest", CValue());
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 0);
    EXPECT_EQ(CallScript("scrQuestGetSlot", {3}).real(), -1);
    Story("scrQuestSet", {0, 3});
    EXPECT_EQ(GlobalValue("iQuest").length(), 21);
    EXPECT_EQ(Slot(17), 3);
    SetGlobal("iQuest", Zeros(2));
    Story("scrQuestSet", {0, 4});
    EXPECT_EQ(Slot(17), 4);
    EXPECT_EQ(Story("scrQuestProgress", {0}).real(), 0);
    // A damaged save that fills every usable slot: the quest is announced as turned away.
    CValue full = Zeros(21);
    // Slots 0 and 18 to 20 stay 0, yet none of them may be used as a free place: with 1 to 17
    // full, quest 1 is turned away with a pop-up and a sound and is not stored.
    for (int32_t s = 1; s <= 17; ++s) full[s] = 5;
    SetGlobal("iQuest", full);
    ClearCalls();
    Story("scrQuestSet", {0, 1});
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"QUEST LIMIT REACHED!", 4235519}}));
    EXPECT_EQ(Sounds(), (std::vector<double>{10}));
    EXPECT_EQ(CallScript("scrQuestGetSlot", {1}).real(), -1);
}

// Completing quest 1 announces it, marks it closed and takes its follow-up, quest 2, into the next
// free slot. The closed mark, not the slot, stops a second completion, since the quest stays in
// slot 17.
TEST_F(QuestTest, ACompletionRunsOnceAndTakesTheFollowUp) {
    SetGlobal("stats_quests", 0);
    Story("scrQuestSet", {0, 1});
    // Drops the pop-up and sounds of taking quest 1, so the lists below hold those of the
    // completion alone.
    ClearCalls();
    SetInstanceValue(m_control, "questCompleted", 0);
    Story("scrQuestSet", {1, 1});
    EXPECT_EQ(Sounds(), (std::vector<double>{127, 76}));
    EXPECT_EQ(Number(m_control, "questCompleted"), 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"The Arrival Quest completed!", 16777215},
                                                                       {"New Quest: Vantor Trap", 16777215}}));
    EXPECT_EQ(Slot(16), 2);
    EXPECT_EQ(Slot(17), 1) << "a completed quest keeps its slot";
    ASSERT_EQ(m_spy->Count("show_debug_message"), 1u);
    EXPECT_EQ(Text(m_spy->Calls("show_debug_message")[0][0]),
              "FOLLOW UP QUEST ADDED -> TEST DIDN'T WORK -> WAS DEACTIVATED WHY?");
    ClearCalls();
    Story("scrQuestSet", {1, 1});
    // Quest 9 is in no slot, and a quest that isn't held can't be completed.
    Story("scrQuestSet", {1, 9});
    EXPECT_TRUE(Popups().empty()) << "a second completion, or one of an untaken quest, does nothing";
    EXPECT_TRUE(Sounds().empty());
    // Quest 3 is the follow-up of quest 2 and is taken before quest 2 is completed. The last
    // pop-up is then the completion itself, and the total stays at 3: quests 1, 2 and 3.
    Story("scrQuestSet", {0, 3});
    Story("scrQuestSet", {1, 2});
    EXPECT_EQ(Popups().back().first, "Vantor Trap Quest completed!") << "a taken follow-up is not taken again";
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 3);
    EXPECT_EQ(G("stats_quests"), 0) << "statistics are left to their update";
    CallScript("scr_ini_reset");
    for (int q = 0; q <= 17; ++q) EXPECT_EQ(At("questClosed", q), 0) << "a slot reset forgets completions";
}

// Progress is computed from the flags and needs no quest to be held. Without a drop flag of its
// own, quest 6 is done at 2 as soon as its unlock flag is set; quest 8 has both, so either one
// gives 1 and the two together 2. Quest 1 goes up to 3 with a further flag of stage 87. The last
// row shows that a drop number of 0 is still read, as flag 0.
TEST_F(QuestTest, ProgressIsWorkedOutFromTheStageFlags) {
    struct Flag {
        const char* table;
        int stage, flag;
    };
    struct Case {
        int quest;
        std::vector<Flag> set;
        double value;
    };
    const Case cases[] = {
        {6, {}, 0},
        {6, {{"stage_unlock", 73, 2}}, 2},
        {8, {{"stage_unlock", 69, 5}}, 1},
        {8, {{"stage_unlock", 69, 5}, {"stage_drop", 73, 5}}, 2},
        {8, {{"stage_drop", 73, 5}}, 1},
        {1, {{"stage_unlock", 87, 1}}, 2},
        {1, {{"stage_unlock", 87, 1}, {"stage_unlock", 87, 2}}, 3},
        {17, {{"stage_drop", 68, 12}}, 1},
        {17, {{"stage_unlock", 123, 1}, {"stage_drop", 68, 12}}, 2},
        {16, {{"stage_unlock", 82, 2}, {"stage_drop", 82, 5}}, 2},
        {6, {{"stage_drop", 73, 0}}, 1},
    };
    for (const Case& c : cases) {
        // Clears the flags of the previous case, which would otherwise add to this one: several
        // rows use the same quest.
        ResetStory();
        for (const Flag& f : c.set) SetFlag(f.table, f.stage, f.flag, 1);
        EXPECT_EQ(Progress(c.quest).real(), c.value) << "quest " << c.quest << " with " << c.set.size() << " flags";
    }
    ResetStory();
    SetFlag("stage_unlock", 87, 1, 1);
    SetFlag("stage_unlock", 69, 5, 1);
    SetFlag("stage_unlock", 123, 1, 1);
    double sum = 0;
    for (int q = 1; q <= 17; ++q) sum += Progress(q).real();
    // Quest number 0 stands for the whole log: the sum over quests 1 to 17. Flag 1 of stage 87
    // alone adds 2, and the check for more than 0 keeps the comparison from passing on two zeros.
    EXPECT_EQ(Progress(0).real(), sum);
    EXPECT_GT(sum, 0);
    // An undefined value gives 0 like the other bad ones and must not be taken for quest 0, whose
    // sum is above 0 at this point.
    for (const CValue& bad : {CValue(18), CValue(-1), CValue(2.5), CValue("1"), CValue()})
        EXPECT_EQ(Progress(bad).real(), 0);
    SetGlobal("stage_unlock", CValue());
    EXPECT_EQ(Progress(0).real(), 0) << "missing tables read as unset flags";
}

// The table belongs to the instance that runs the script, so one without it builds all 18 entries
// on first use. The slots are global, so a quest taken by this instance lands in slot 17 as usual,
// and the pop-up comes from the controller.
TEST_F(QuestTest, AnInstanceWithoutTheTableBuildsItsOwn) {
    ZMObjectBase* board = Make(obj::o_empty, 0, 0);
    SetFlag("stage_unlock", 87, 1, 1);
    EXPECT_EQ(Call(board, "scrQuestProgress", {1}).real(), 2);
    EXPECT_EQ(InstanceValue(board, "iQuestList").length(), 18);
    Call(board, "scrQuestSet", {0, 5});
    EXPECT_EQ(Slot(17), 5);
    ASSERT_EQ(Popups().size(), 1u) << "the controller announces it";
    EXPECT_EQ(Popups()[0].first, "New Quest: Reconnect");
}

TEST_F(QuestTest, TheHiddenCityGoalMovesTheMapTargetInNeonCity) {
    struct Case {
        int room;
        double goal, target;
        double after;
    };
    // Three conditions must hold together: the Neon City room, the goal flag set and a map target
    // of 66. The first case meets them and moves the target to 73 at 590, 430; each other case
    // breaks exactly one and leaves the target alone.
    for (const Case& c : {Case{rm::rm_stage_ionCity, 1, 66, 73}, Case{rm::rm_stage_ionCity, 0, 66, 66},
                          Case{rm::rm_stage_ionCity, 1, 65, 65}, Case{rm::rm_stage_ionBiomes, 1, 66, 66}}) {
        Run_SetNewRoom(c.room);
        Run(1);
        RemovePlayer();
        SetFlag("stage_unlock", 94, 1, c.goal);
        SetGlobal("mapTargetId", c.target);
        // Marker values, 1 and 2, that would reveal a write to the coordinates in the cases that
        // must change nothing.
        SetGlobal("mapTargetX", 1);
        SetGlobal("mapTargetY", 2);
        CallScript("scrQuestCheckSec");
        EXPECT_EQ(G("mapTargetId"), c.after) << c.room << " " << c.goal << " " << c.target;
        EXPECT_EQ(G("mapTargetX"), c.after == 73 ? 590 : 1);
        EXPECT_EQ(G("mapTargetY"), c.after == 73 ? 430 : 2);
    }
}

// Here the quest scripts are not called directly: a test prepares slots, flags and counters, and a
// real frame lets the controller find what follows from them. The order is EnterStage(), then
// Hold() and the flags, then FireQuestCheck(); EnterStage() resets the story, so whatever is set
// before it is lost.
class QuestControllerTest : public QuestTest {
protected:
    // A stage with its loading over and no player; the controller's quest update
    // sees a changed checksum in the next frame that fires alarm 2.
    void FireQuestCheck() {
        SetInstanceValue(m_control, "questUpdate", -1);
        SetInstanceValue(m_control, "questCheck", 0);
        const BuiltinName alarm("alarm");
        // Alarm 2 is left with one frame and fires in the Run(1) below; the other six entries are
        // set to -1, which means off, so that they don't act in the same frame.
        for (int k = 0; k < 7; ++k) Builtin(m_control, alarm, k) = k == 2 ? 1 : -1;
        Run(1);
    }
    void EnterStage() {
        Run_SetNewRoom(rm::rm_stage_cave);
        Run(1);
        RemovePlayer();
        SetGlobal("loading", 0);
        // Fetched again after the room change, because the controller of the new room need not be
        // the instance that SetUp worked with.
        m_control = FirstInstance(obj::o_control);
        ResetStory();
        SetGlobal("stage", 1);
        SetGlobal("inventory", 0);
        SetGlobal("player_key", 0);
    }
    // Writes the slots directly from 17 down, {2, 3} giving quest 2 in slot 17 and quest 3 in 16,
    // so that no pop-up or follow-up of a normal take gets in the way.
    static void Hold(std::initializer_list<int> quests) {
        int32_t slot = 17;
        for (int q : quests) SetAt("iQuest", slot--, q);
    }
    // Looks through the whole list, since one check may announce several quests and their order
    // doesn't matter here.
    bool Popped(const std::string& text) const {
        for (const auto& p : Popups())
            if (p.first == text) return true;
        return false;
    }
};

TEST_F(QuestControllerTest, TheFollowUpChecksCloseAndGiveQuests) {
    EnterStage();
    // Quest 3 is the follow-up of quest 2, so holding it means that quest 2 must be over: the
    // check closes 2 without looking for its flag here.
    Hold({2, 3});
    FireQuestCheck();
    EXPECT_EQ(At("questClosed", 2), 1) << "3 and 2 held: 2 completed";
    EXPECT_TRUE(Popped("Vantor Trap Quest completed!"));

    EnterStage();
    Hold({3});
    // Flag 5 of stage 73 is the unlock flag of quest 3 in the table; with it set the check must
    // supply the follow-up, quest 4. Its slot isn't fixed by the test: 0 or more just means it was
    // found.
    SetFlag("stage_unlock", 73, 5, 1);
    FireQuestCheck();
    EXPECT_GE(CallScript("scrQuestGetSlot", {4}).real(), 0) << "3 done: 4 taken";
    EXPECT_TRUE(Popped("New Quest: Vantor Destiny"));

    EnterStage();
    Hold({17});
    // The drop flag is set without the unlock flag, so progress is 1, and the check still closes
    // quest 17.
    SetFlag("stage_drop", 68, 12, 1);
    FireQuestCheck();
    EXPECT_EQ(At("questClosed", 17), 1) << "17 waiting with its drop flag: completed";

    EnterStage();
    Hold({3});
    // Here the cause is a counter, not a flag: with player_key at 3 the check sets quest 3's
    // unlock flag itself and then closes the quest.
    SetGlobal("player_key", 3);
    FireQuestCheck();
    EXPECT_EQ(FlagOf("stage_unlock", 73, 5), 1);
    EXPECT_EQ(At("questClosed", 3), 1) << "three cores: 3 completed";

    EnterStage();
    Hold({15});
    // Equal to the total that the spy answers, 23, so all guardians count as defeated; the check
    // sets flag 6 of stage 73, quest 15's unlock flag, and closes it.
    m_defeated = 23;
    FireQuestCheck();
    EXPECT_EQ(FlagOf("stage_unlock", 73, 6), 1);
    EXPECT_EQ(At("questClosed", 15), 1) << "all guardians: 15 completed";
}

// FireQuestCheck() sets questUpdate to -1 again, so the second call runs the full check on the
// same slots. The closed mark of quest 2 is still there, as EnterStage() isn't called in between,
// and it has to keep the pop-up from coming back.
TEST_F(QuestControllerTest, ALaterChecksumChangeClosesNothingTwice) {
    EnterStage();
    Hold({2, 3});
    FireQuestCheck();
    ASSERT_TRUE(Popped("Vantor Trap Quest completed!"));
    ClearCalls();
    FireQuestCheck();
    EXPECT_FALSE(Popped("Vantor Trap Quest completed!"));
    // Still quests 2 and 3: the repeated check has neither added a quest nor emptied a slot.
    EXPECT_EQ(CallScript("scrGetQuestTotal").real(), 2);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
