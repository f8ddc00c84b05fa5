// The reactions to replies: the next node of every reply, and the effects
// that replies have on karma, relations, stage flags, quests, items, energy,
// the companion's tasks and the end of the game.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "tests/game/story/story_fixture.h"

namespace {

// The colours are packed as blue, green, red from the high byte down: 16776960 is FFFF00 in hex,
// so blue and green are full and red is zero. Popups are compared with these exact numbers.
constexpr double kAqua = 16776960;
constexpr double kOrange = 4235519;
constexpr double kSilver = 12632256;
// Prepare() writes this id to stage_id and S() reads the flags under it, so both must keep using
// the same constant.
constexpr int32_t kStage = 50;

// Fixture for sending one reply at a time to scrDialogReact and checking what it returned, what it
// wrote to the globals and which scripts it called. State builds up across replies within a test
// until Prepare() resets it, so a test that needs independent cases calls Prepare() before each
// one.
class ReactionTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scrItemCreate", "scr_inv_get_amount", "scr_inv_delete_item", "scrDuvStore", "url_open_ext"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        Prepare();
    }
    // Brings the story back to a known start between cases as well as between tests. The calls are
    // cleared last, so nothing recorded while the quests are set up is counted against the reply
    // under test.
    void Prepare() {
        ResetStory();
        SetGlobal("stage_id", kStage);
        SetGlobal("stage_flash", 0);
        SetGlobal("screenshake", 0);
        SetGlobal("player_hack", 0);
        m_held.clear();
        for (const char* name : {"scrItemCreate", "scr_inv_delete_item", "scrDuvStore", "url_open_ext"})
            m_spy->Answer(name, [](const CallSpy::Args&) { return CValue(); });
        // The amount is looked up when the script is called, so a test may fill m_held after
        // Prepare(). An item with no entry counts as 0 held.
        m_spy->Answer("scr_inv_get_amount", [this](const CallSpy::Args& a) {
            const auto it = m_held.find(a[0].toInt());
            return CValue(it == m_held.end() ? 0 : it->second);
        });
        Story("scrQuestInit");
        ClearCalls();
    }
    // The room change is requested first and one step is run to carry it out. The control object
    // is then looked up again, because m_control may still point to the one from the room before.
    // Prepare() runs last, so quests, karma and held items set before this call are lost, and
    // stage_id is kStage again whatever the room.
    void EnterRoom(int32_t room) {
        Run_SetNewRoom(room);
        Run(1);
        RemovePlayer();
        m_control = FirstInstance(obj::o_control);
        Prepare();
    }
    // Returns the next node, where 0 means the conversation ends.
    double React(double reply) { return Story("scrDialogReact", {reply}).real(); }
    static double S(int32_t k) { return FlagOf("stage_unlock", kStage, k); }
    static double R(int32_t k) { return At("player_relations", k); }
    // Slot 0 is a valid slot, so only a negative result means the quest is not held.
    static bool Taken(int quest) { return CallScript("scrQuestGetSlot", {quest}).real() >= 0; }
    // Reads every argument as a number, so calls with text arguments need Text() instead. A call
    // index that was never recorded throws from at() and fails the test.
    std::vector<double> Args(const char* name, size_t call = 0) const {
        std::vector<double> out;
        for (const CValue& v : m_spy->Calls(name).at(call)) out.push_back(v.real());
        return out;
    }

    // Amount held by item id. The stubbed delete script does not reduce it.
    std::map<int, double> m_held;
};

TEST_F(ReactionTest, EveryReplyLeadsToItsNextNode) {
    struct Case {
        double reply, next;
        int relation;  // -1: no relation written
        double relationValue;
    };
    // The last rows cover the number matching: 270.000001 still counts as reply 270, while 269.5
    // is neither 269 nor 270 and ends the conversation like the unknown 12345.
    const Case cases[] = {
        {269, 276, -1, 0}, {270, 264, 7, 1}, {272, 265, 7, 2}, {275, 268, 7, 4}, {277, 279, 7, 5},
        {278, 284, -1, 0}, {282, 268, -1, 0}, {283, 279, 7, 5}, {289, 290, -1, 0}, {291, 292, 0, 1},
        {305, 308, -1, 0}, {355, 358, -1, 0}, {359, 361, -1, 0}, {376, 373, -1, 0}, {389, 390, -1, 0},
        {483, 484, -1, 0}, {271, 0, -1, 0},   {349, 0, -1, 0},   {354, 0, -1, 0},   {0, 0, -1, 0},
        {12345, 0, -1, 0}, {270.000001, 264, 7, 1}, {269.5, 0, -1, 0},
    };
    for (const Case& c : cases) {
        Prepare();
        // 999 is a marker no reply in the table returns, so a node left alone can be told from one
        // that was cleared or overwritten.
        SetGlobal("conversation", 999);
        EXPECT_EQ(React(c.reply), c.next) << c.reply;
        if (c.relation >= 0) { EXPECT_EQ(R(c.relation), c.relationValue) << c.reply; }
        EXPECT_EQ(G("conversation"), c.next == 0 ? 0 : 999) << "only an end clears the node: " << c.reply;
        EXPECT_EQ(G("player_karma"), 0) << c.reply;
        EXPECT_TRUE(Popups().empty()) << c.reply;
    }
    EXPECT_EQ(Story("scrDialogReact", {"270"}).real(), 0) << "a reply given as text is no reply";
}

// The first request takes the screen and the second has to wait. The unknown reply ends the
// conversation, which must bring up the waiting text with its character and clear node 263.
TEST_F(ReactionTest, AnEndingReplyShowsTheWaitingRequest) {
    CallScript("scr_dialog", {"on screen", 3});
    CallScript("scr_dialog", {"waiting", 5});
    SetGlobal("conversation", 263);
    EXPECT_EQ(React(12345), 0);
    EXPECT_EQ(Text(GlobalValue("dialog")), "waiting");
    EXPECT_EQ(G("character"), 5);
    EXPECT_EQ(G("conversation"), 0);
}

TEST_F(ReactionTest, TheFirstAnswersChangeKarmaOnce) {
    struct Case {
        double reply;
        int relation;
        double before, next, karma, after;
    };
    // The relation value acts as the guard. Reply 274 at relation 2 gives karma 1 and raises the
    // relation to 3, but at 4 it changes neither. Replies 286 and 287 share relation 0, so giving
    // one also uses up the karma of the other. The next node is the same either way.
    const Case cases[] = {
        {286, 0, 0, 288, 1, 1},  {286, 0, 1, 288, 0, 1}, {287, 0, 0, 292, -1, 1}, {287, 0, 1, 292, 0, 1},
        {273, 7, 0, 266, -1, 3}, {273, 7, 3, 266, 0, 3}, {274, 7, 2, 267, 1, 3},  {274, 7, 4, 267, 0, 4},
    };
    for (const Case& c : cases) {
        Prepare();
        SetAt("player_relations", c.relation, c.before);
        EXPECT_EQ(React(c.reply), c.next) << c.reply << " at " << c.before;
        EXPECT_EQ(G("player_karma"), c.karma) << c.reply << " at " << c.before;
        EXPECT_EQ(R(c.relation), c.after) << c.reply << " at " << c.before;
    }
    Prepare();
    React(286);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"KARMA GAINED!", kAqua}}));
}

TEST_F(ReactionTest, KarmaTests) {
    struct Case {
        double reply, karma, energy;
        double next, energyAfter;
        std::vector<std::pair<std::string, double>> popups;
        bool cult;
    };
    // Reply 395 needs karma above 2 and then 1000 energy. Karma 2 fails and costs nothing; karma 3
    // with 999 energy ends without a popup; with 1000 the energy drops to 0 and node 396 follows.
    // Reply 394 reaches the same node with no karma test, for 2000 energy.
    const Case cases[] = {
        {395, 2, 5000, 501, 5000, {{"KARMA TEST FAILED 2 > 2", kOrange}}, false},
        {395, 3, 999, 0, 999, {}, false},
        {395, 3, 1000, 396, 0, {{"KARMA TEST PASSED", kAqua}}, false},
        {375, 0, 0, 433, 0, {{"KARMA TEST PASSED", kAqua}, {"New Quest: The Cult", 16777215}}, true},
        {375, -4, 0, 433, 0, {{"KARMA TEST PASSED", kAqua}, {"New Quest: The Cult", 16777215}}, true},
        {375, 1, 0, 374, 0, {{"KARMA TEST FAILED 1 > -2", kOrange}}, false},
        {394, 0, 2000, 396, 0, {}, false},
        {394, 0, 1999, 0, 1999, {}, false},
    };
    for (const Case& c : cases) {
        Prepare();
        SetGlobal("player_karma", c.karma);
        SetGlobal("player_energy", c.energy);
        const std::string which = std::to_string(int(c.reply)) + " karma " + std::to_string(int(c.karma));
        EXPECT_EQ(React(c.reply), c.next) << which;
        EXPECT_EQ(G("player_energy"), c.energyAfter) << which;
        EXPECT_EQ(Popups(), c.popups) << which;
        EXPECT_EQ(Taken(13), c.cult) << which;
    }
}

// One energy short of the price of 1000 leads to node 206 and leaves the flag clear. Once flag 14
// is set, the reply ends the conversation and the 5000 energy stays untouched.
TEST_F(ReactionTest, LanguagesAreLearned) {
    SetGlobal("player_energy", 999);
    EXPECT_EQ(React(451), 206);
    EXPECT_EQ(S(14), 0);
    SetGlobal("player_energy", 1000);
    EXPECT_EQ(React(451), 0);
    EXPECT_EQ(G("player_energy"), 0);
    EXPECT_EQ(S(14), 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Lyzz " + TextOf(438), kAqua}}));
    EXPECT_EQ(Popups()[0].first, "Lyzz Language learned");
    SetGlobal("player_energy", 5000);
    EXPECT_EQ(React(451), 0) << "learned once";
    EXPECT_EQ(G("player_energy"), 5000);
    ClearCalls();
    EXPECT_EQ(React(431), 432);
    // This language's flag is kept under stage 79, not under the current stage, so S() cannot read
    // it.
    EXPECT_EQ(FlagOf("stage_unlock", 79, 5), 1);
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Byraan Language learned", kAqua}}));
}

TEST_F(ReactionTest, TheXenomassIsHandedInOnce) {
    EXPECT_EQ(React(445), 0);
    EXPECT_EQ(Sounds(), (std::vector<double>{82}));
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Xenoxmass: 0", kSilver}}));
    EXPECT_EQ(m_spy->Count("scr_inv_delete_item"), 0u);
    // Two are held, and the stub leaves them in m_held, so the refusal of the second hand-in below
    // cannot come from an empty inventory.
    m_held[12] = 2;
    ClearCalls();
    EXPECT_EQ(React(445), 446);
    EXPECT_EQ(S(7), 1);
    EXPECT_EQ(S(3), 1);
    EXPECT_EQ(G("stage_flash"), 1);
    EXPECT_EQ(Args("scr_inv_delete_item"), (std::vector<double>{12, 1, 0, 1}));
    ClearCalls();
    EXPECT_EQ(React(445), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(m_spy->Count("scr_inv_delete_item"), 0u);
}

TEST_F(ReactionTest, ThePrototypeRewardIsGivenOnce) {
    EXPECT_EQ(React(344), 347);
    EXPECT_EQ(Args("scrItemCreate"), (std::vector<double>{128, 80, 66, 2, 0}));
    EXPECT_EQ(FlagOf("stage_drop", 88, 5), 1);
    // The three replies share one drop flag: after 344 has paid out, 345 and 346 give nothing
    // either.
    for (double reply : {344.0, 345.0, 346.0}) {
        ClearCalls();
        EXPECT_EQ(React(reply), 0) << reply;
        EXPECT_EQ(m_spy->Count("scrItemCreate"), 0u) << reply;
    }
    for (const auto& [reply, item] : {std::pair{345.0, 71.0}, std::pair{346.0, 67.0}}) {
        // The reset makes the reward available again, so each remaining reply can be checked for
        // its own item, the third argument of the create call.
        Prepare();
        EXPECT_EQ(React(reply), 347);
        EXPECT_EQ(Args("scrItemCreate")[2], item);
    }
}

TEST_F(ReactionTest, BlueprintLevelsMoveWithinTheirRange) {
    struct Case {
        double reply, level, after;
        bool taken;
    };
    // Reply 486 raises the level and 487 lowers it, within 0 to 3. At either limit the level stays
    // and no item is taken: 486 at 3 leaves 3, while 487 at 2 gives 1 and removes ten of item 3.
    for (const Case& c : {Case{486, 0, 1, true}, Case{486, 3, 3, false}, Case{487, 2, 1, true}, Case{487, 0, 0, false}}) {
        Prepare();
        SetAt("upgrade", 3, c.level);
        EXPECT_EQ(React(c.reply), 0);
        EXPECT_EQ(At("upgrade", 3), c.after) << c.reply << " at " << c.level;
        EXPECT_EQ(m_spy->Count("scr_inv_delete_item"), c.taken ? 1u : 0u) << c.reply << " at " << c.level;
        if (c.taken) {
            EXPECT_EQ(Args("scr_inv_delete_item"), (std::vector<double>{3, 10, 0, 1}));
            EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"BLUEPRINTS UPDATED", kAqua}}));
        }
    }
    Prepare();
    SetGlobal("language", 1);
    React(486);
    EXPECT_EQ(Popups().at(0).first, "BAUPLAN ANGEPASST");
}

TEST_F(ReactionTest, QuestsFromReplies) {
    EXPECT_EQ(React(285), 0);
    EXPECT_TRUE(Taken(6));
    EXPECT_EQ(React(455), 456);
    EXPECT_TRUE(Taken(17));
    EXPECT_EQ(R(9), 1);
    // Quest 2 has to be held first, so that reply 356 has a quest to complete before it hands out
    // quest 3.
    Story("scrQuestSet", {0, 2});
    ClearCalls();
    EXPECT_EQ(React(356), 357);
    EXPECT_EQ(At("questClosed", 2), 1);
    EXPECT_TRUE(Taken(3));
    EXPECT_EQ(S(9), 1);
    ClearCalls();
    EXPECT_EQ(React(356), 357) << "chosen again";
    EXPECT_TRUE(Popups().empty()) << "quest 2 completes once and 3 is taken";
    EXPECT_EQ(React(300), 0);
    EXPECT_FALSE(Taken(16)) << "outside the Root Vent";
    // The same reply is repeated after the room change, so the room alone decides whether quest 16
    // is given.
    EnterRoom(rm::rm_stage_ionVent);
    EXPECT_EQ(React(300), 0);
    EXPECT_TRUE(Taken(16));
}

TEST_F(ReactionTest, TheCompanionsTasksAndTheLink) {
    EXPECT_EQ(React(304), 306);
    EXPECT_EQ(G("player_hack"), 1);
    EXPECT_EQ(React(475), 308);
    EXPECT_EQ(G("player_hack"), 2);
    // The calls are not cleared between the two replies, so this count covers both of them.
    EXPECT_EQ(m_spy->Count("scrDuvStore"), 1u);
    EXPECT_EQ(React(482), 0);
    ASSERT_EQ(m_spy->Count("url_open_ext"), 1u);
    EXPECT_EQ(Text(m_spy->Calls("url_open_ext")[0][0]), TextOf(484));
    EXPECT_EQ(Text(m_spy->Calls("url_open_ext")[0][1]), "_blank");
    EXPECT_EQ(React(454), 0);
    EXPECT_EQ(S(15), 1);
}

TEST_F(ReactionTest, MachinesAreRepairedOrTurnedOff) {
    ZMObjectBase* trip = Make(obj::objNpcTrip, 40, 40);
    SetInstanceValue(trip, "canRepair", 0);
    SetInstanceValue(trip, "iKilledUnlock", 4);
    EXPECT_EQ(React(398), 0);
    EXPECT_EQ(Number(trip, "canRepair"), 1);
    // The drop is placed relative to the control object: x 100 is kept and y 50 becomes 38, twelve
    // higher.
    Set(m_control, "x", 100);
    Set(m_control, "y", 50);
    EXPECT_EQ(React(399), 0);
    EXPECT_EQ(G("player_karma"), -2);
    EXPECT_EQ(G("stage_flash"), 1);
    EXPECT_EQ(Args("scrItemCreate"), (std::vector<double>{100, 38, 14, 0, 7}));
    EXPECT_EQ(S(4), 1);
    ZMObjectBase* drone = Make(obj::objNpcDrone, 60, 40);
    // Only the recorded calls are cleared, since Args() reads the first one. Karma carries over,
    // so the -4 at the end is the -2 from reply 399 plus another -2 from reply 360.
    ClearCalls();
    EXPECT_EQ(React(348), 350);
    EXPECT_EQ(Number(drone, "wiredSpecial"), 1);
    EXPECT_TRUE(Taken(5));
    EXPECT_EQ(React(360), 0);
    EXPECT_EQ(S(6), 1);
    EXPECT_EQ(Args("scrItemCreate"), (std::vector<double>{560, 380, 15, 0, 0}));
    EXPECT_EQ(G("player_karma"), -4);
}

TEST_F(ReactionTest, TheHarvesterDecisionEndsTheGameOnce) {
    EnterRoom(rm::rm_stage_ionOutrap);
    Story("scrQuestSet", {0, 4});
    ClearCalls();
    EXPECT_EQ(React(413), 0);
    EXPECT_EQ(S(2), 1);
    EXPECT_EQ(G("player_karma"), -1);
    EXPECT_EQ(G("screenshake"), 1);
    EXPECT_EQ(S(3), 1);
    EXPECT_EQ(At("questClosed", 4), 1);
    ASSERT_EQ(Live(obj::o_finalfade), 1);
    // Lower depths are drawn later, so this value puts the fade in front of the rest of the room.
    EXPECT_EQ(Get(FirstInstance(obj::o_finalfade), "depth"), -9999999);
    // Clearing flag 2 lets the decision be taken a second time while the fade from the first still
    // exists, which separates the guard on karma from the guard on the fade.
    SetFlag("stage_unlock", kStage, 2, 0);
    SetGlobal("screenshake", 0);
    ClearCalls();
    EXPECT_EQ(React(413), 0);
    EXPECT_EQ(G("player_karma"), -2) << "the karma still changes while its flag is clear";
    EXPECT_EQ(G("screenshake"), 1);
    EXPECT_EQ(Live(obj::o_finalfade), 1) << "with a fade present: no second one";
    EXPECT_EQ(React(414), 0);
    EXPECT_EQ(S(1), 1);
    // Reply 414 has its own flag and adds one karma, taking the total from -2 to -1.
    EXPECT_EQ(G("player_karma"), -1);
    EXPECT_EQ(Live(obj::o_finalfade), 1);
}

// Outside the harvester's room the choice still sets its flag and changes karma, but flag 3 stays
// clear and no fade is created.
TEST_F(ReactionTest, TheHarvesterDecisionElsewhereLeavesTheGameRunning) {
    EXPECT_EQ(React(414), 0);
    EXPECT_EQ(S(1), 1);
    EXPECT_EQ(G("player_karma"), 1);
    EXPECT_EQ(S(3), 0);
    EXPECT_EQ(Live(obj::o_finalfade), 0);
}

}  // namespace
