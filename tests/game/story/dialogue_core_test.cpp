// The dialogue core: the request slot and its waiting request, the reply
// table and reply memory, the answers built for a node, karma, and the alien
// languages.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "tests/game/story/story_fixture.h"

namespace {

// Calls the dialogue scripts by name and checks the globals, return values and spied calls they
// leave behind. A request fills dialog and character, or the matching Buffer pair while a line is
// up, and a reset moves the waiting pair on. The node in conversation selects reply ids, which
// scrDialogInit turns into texts, colours and a panel on the control instance. Ids stored by
// scrDialogReplySet then change both the colours and the karma of later replies. The tests share
// globals and the reply memory within one body, so the order of calls in each matters.
class DialogueCoreTest : public StoryTest {
protected:
    // Adds two names to the spied calls: SetCells supplies the answers of the inventory script,
    // and the text drawing is counted to show that nothing was drawn.
    std::vector<const char*> MoreSpied() const override { return {"draw_text_pixel", "scr_inv_get_amount"}; }
    // Only a query whose first argument is 3 gets the given amount; others get 0. After
    // SetCells(10), asking for 3 gives 10 and asking for 4 gives 0.
    void SetCells(double cells) {
        m_spy->Answer("scr_inv_get_amount", [cells](const CallSpy::Args& a) {
            return CValue(a[0].real() == 3 ? cells : 0);
        });
    }
};

// There is a single waiting place and no queue: the second request lands there and the third
// overwrites it, so "second" is never shown.
TEST_F(DialogueCoreTest, ThreeRequestsInOneFrameShowTheFirstAndKeepTheLast) {
    CallScript("scr_dialog", {"first", 1});
    CallScript("scr_dialog", {"second", 2});
    CallScript("scr_dialog", {"third", 3});
    EXPECT_EQ(Text(GlobalValue("dialog")), "first");
    EXPECT_EQ(G("character"), 1);
    EXPECT_EQ(Text(GlobalValue("dialogBuffer")), "third");
    EXPECT_EQ(G("characterBuffer"), 3);
    // Changed after the requests were made, so a reset that brought back a node saved with the
    // request would fail the check for 263.
    SetGlobal("conversation", 263);
    CallScript("scrDialogReset");
    EXPECT_EQ(Text(GlobalValue("dialog")), "third");
    EXPECT_EQ(G("character"), 3);
    EXPECT_EQ(G("conversation"), 263) << "the node is the one current when the request is taken";
    EXPECT_EQ(Text(GlobalValue("dialogBuffer")), "");
    EXPECT_EQ(G("characterBuffer"), 0);
    // With nothing waiting, a reset only empties the text.
    CallScript("scrDialogReset");
    EXPECT_EQ(Text(GlobalValue("dialog")), "");
    EXPECT_EQ(G("character"), 3) << "the reset leaves the speaker";
}

TEST_F(DialogueCoreTest, AnEmptyRequestEmptiesTheWaitingSlotOrLeavesTheScreenFree) {
    CallScript("scr_dialog", {"", 4});
    EXPECT_EQ(Text(GlobalValue("dialog")), "");
    // The empty request before this one did not occupy the screen, so "up" is shown at once and
    // "waiting" goes to the buffer. The next empty request then overwrites "waiting" with an empty
    // text.
    CallScript("scr_dialog", {"up", 1});
    CallScript("scr_dialog", {"waiting", 2});
    CallScript("scr_dialog", {"", 5});
    EXPECT_EQ(Text(GlobalValue("dialogBuffer")), "");
    // A marker value: a reset that takes a waiting line sets this global to 0, so a 7 that
    // survives shows that the branch was not entered.
    SetGlobal("characterBuffer", 7);
    CallScript("scrDialogReset");
    EXPECT_EQ(Text(GlobalValue("dialog")), "");
    EXPECT_EQ(G("characterBuffer"), 7) << "nothing waited, so the waiting speaker is left alone";
}

TEST_F(DialogueCoreTest, ARequestWithoutTextIsClearedByTheBoxWithoutDrawing) {
    // Without arguments the line becomes undefined, which differs from the empty string: an empty
    // line leaves the slot free, an undefined one makes the next request wait.
    CallScript("scr_dialog");
    EXPECT_TRUE(GlobalValue("dialog").isUndefined());
    CallScript("scr_dialog", {"waits", 2});
    EXPECT_EQ(Text(GlobalValue("dialogBuffer")), "waits") << "a line that is no text still counts as up";
    ClearCalls();
    // One run of the box has to do both things: drop the undefined line and bring up the waiting
    // one with its speaker. The text is not drawn until a later run, hence the count of 0.
    Story("scr_ui_dialog");
    EXPECT_EQ(m_spy->Count("draw_text_pixel"), 0u);
    EXPECT_EQ(Text(GlobalValue("dialog")), "waits");
    EXPECT_EQ(G("character"), 2);
}

TEST_F(DialogueCoreTest, EveryNodeOfTheReplyTableGivesItsReplies) {
    // Node 485 depends on the amount of cells; with none it gives only 349, which is what its
    // table entry expects.
    SetCells(0);
    // Rows are filled from the front and padded with 0, so each node returns three ids. The last
    // three entries, 0, 500 and 262, all expect the single reply 271, whose text is "WALK AWAY".
    const std::map<int, std::array<int, 3>> table = {
        {251, {286, 287, 0}},   {263, {269, 270, 271}}, {276, {269, 270, 271}}, {264, {273, 272, 271}},
        {265, {274, 275, 271}}, {266, {271, 0, 0}},     {267, {282, 0, 0}},     {268, {278, 277, 271}},
        {279, {285, 0, 0}},     {284, {283, 0, 0}},     {288, {291, 289, 0}},   {290, {291, 0, 0}},
        {292, {300, 0, 0}},     {303, {305, 304, 0}},   {308, {300, 0, 0}},     {336, {300, 354, 0}},
        {342, {348, 349, 0}},   {343, {344, 345, 346}}, {353, {356, 355, 354}}, {358, {356, 355, 354}},
        {357, {360, 359, 0}},   {372, {375, 376, 0}},   {378, {451, 271, 0}},   {388, {389, 271, 0}},
        {393, {394, 395, 271}}, {397, {398, 399, 271}}, {410, {413, 414, 0}},   {411, {413, 414, 0}},
        {412, {413, 414, 0}},   {430, {431, 271, 0}},   {444, {445, 271, 0}},   {452, {455, 271, 0}},
        {453, {454, 271, 0}},   {474, {475, 349, 0}},   {481, {482, 483, 349}}, {485, {349, 0, 0}},
        {0, {271, 0, 0}},       {500, {271, 0, 0}},     {262, {271, 0, 0}},
    };
    for (const auto& [node, rows] : table) {
        const std::vector<int> expected(rows.begin(), rows.end());
        EXPECT_EQ(Ids(CallScript("scrDialogReply", {node})), expected) << "node " << node;
    }
    // An exact comparison would miss the entry for 263 here, as the argument is off by a
    // millionth.
    EXPECT_EQ(Ids(CallScript("scrDialogReply", {263.000001})), (std::vector<int>{269, 270, 271}))
        << "nodes compare within the tolerance";
    // One count per table entry plus one for the fractional node above: 39 + 1 = 40.
    EXPECT_EQ(m_spy->Count("scr_inv_get_amount"), table.size() + 1) << "the P-Cells are counted for every node";
}

// Below 10 cells only 349 is offered. From 10 on, 486 appears at the tested levels 0 to 2 and 487
// at levels 1 to 3, with 349 closing the list. Level 1 with 10 cells therefore gives all three,
// while level 0 or 3 leaves one offer and a padding 0.
TEST_F(DialogueCoreTest, TheBlueprintOfferFollowsTheLevelAndThePCells) {
    struct Case {
        double cells, level;
        std::vector<int> rows;
    };
    for (const Case& c : {Case{9, 1, {349, 0, 0}}, Case{10, 0, {486, 349, 0}}, Case{10, 3, {487, 349, 0}},
                          Case{10, 1, {486, 487, 349}}, Case{25, 2, {486, 487, 349}}}) {
        SetCells(c.cells);
        SetAt("upgrade", 3, c.level);
        EXPECT_EQ(Ids(CallScript("scrDialogReply", {485})), c.rows) << c.cells << " cells, level " << c.level;
    }
}

// Slots 1 to 9 hold reply ids and element 0 holds the slot to be written next. A lookup returns
// the highest slot with the given id, or 0 if there is none, so looking up 0 tells whether a slot
// is still unused.
TEST_F(DialogueCoreTest, TheReplyMemoryIsARingOfNineSlots) {
    EXPECT_EQ(CallScript("scrDialogReplyGet", {0}).real(), 9) << "the highest slot still holding 0";
    for (int pick = 1; pick <= 9; ++pick) {
        EXPECT_GT(CallScript("scrDialogReplyGet", {0}).real(), 0) << "before pick " << pick;
        // The return value is the slot just written, so pick 1 stores 301 in slot 1 and pick 9
        // stores 309 in slot 9.
        EXPECT_EQ(CallScript("scrDialogReplySet", {300 + pick}).real(), pick);
    }
    EXPECT_EQ(CallScript("scrDialogReplyGet", {0}).real(), 0) << "all nine slots written";
    EXPECT_EQ(At("replyStore", 0), 1) << "the cursor is back at slot 1";
    EXPECT_EQ(CallScript("scrDialogReplyGet", {309}).real(), 9);
    EXPECT_EQ(CallScript("scrDialogReplySet", {400}).real(), 1) << "the tenth pick overwrites slot 1";
    EXPECT_EQ(CallScript("scrDialogReplyGet", {301}).real(), 0);
    EXPECT_EQ(CallScript("scrDialogReplyGet", {400}).real(), 1);
    // The memory does not look for duplicates. The cursor stands at 2, so 305 replaces 302 there
    // while slot 5 keeps its older copy, and the lookup finds the higher one.
    CallScript("scrDialogReplySet", {305});
    EXPECT_EQ(CallScript("scrDialogReplyGet", {305}).real(), 5) << "picked twice: the higher slot";
    // The cursor is now at 3, so 400 is held in slots 1 and 3 and the lookup gives 3.
    CallScript("scrDialogReplySet", {400});
    EXPECT_EQ(CallScript("scrDialogReplyGet", {400}).real(), 3);
}

TEST_F(DialogueCoreTest, TheAnswersOfANodeChooseTheirPanelAndColours) {
    struct Case {
        int node;
        double gptype, switchOs;
        double options, height, sprite;
    };
    // The height is 13 per answer, so three answers give 39. The sprite depends on the number of
    // answers and on the input globals: a gptype of 2 or a set switch_os selects the second sprite
    // of a pair, while a gptype of 1 keeps the first.
    for (const Case& c : {Case{263, 0, 0, 3, 39, spr::spr_870}, Case{263, 2, 0, 3, 39, spr::spr_843},
                          Case{263, 0, 1, 3, 39, spr::spr_843}, Case{263, 1, 0, 3, 39, spr::spr_870},
                          Case{251, 0, 0, 2, 26, spr::spr_966}, Case{251, 2, 0, 2, 26, spr::spr_1235},
                          Case{0, 0, 0, 1, 13, spr::spr_751}, Case{0, 0, 1, 1, 13, spr::spr_459}}) {
        SetGlobal("conversation", c.node);
        SetGlobal("control_gptype", c.gptype);
        SetGlobal("switch_os", c.switchOs);
        // Cleared before each build, so the 1 checked below must come from this run and not from
        // the previous case.
        SetInstanceValue(m_control, "answerSet", 0);
        Story("scrDialogInit");
        const std::string which = "node " + std::to_string(c.node) + " gptype " + std::to_string(int(c.gptype)) +
                                  " switch " + std::to_string(int(c.switchOs));
        EXPECT_EQ(Number(m_control, "answerOptions"), c.options) << which;
        EXPECT_EQ(Number(m_control, "answerHeightMax"), c.height) << which;
        EXPECT_EQ(Number(m_control, "answerSprite"), c.sprite) << which;
        EXPECT_EQ(Number(m_control, "answerSet"), 1) << which;
    }
    // The last case left switch_os at 1; both input globals go back to 0 before the texts and
    // colours are checked.
    SetGlobal("control_gptype", 0);
    SetGlobal("switch_os", 0);
    SetGlobal("conversation", 263);
    // 270 is the second reply of node 263, so only colour index 1 may turn from white to silver.
    CallScript("scrDialogReplySet", {270});
    Story("scrDialogInit");
    const CValue texts = InstanceValue(m_control, "ansTx");
    EXPECT_EQ(Text(El(texts, 0)), TextOf(269));
    EXPECT_EQ(Text(El(texts, 2)), "WALK AWAY");
    const CValue colours = InstanceValue(m_control, "repCo");
    EXPECT_EQ(El(colours, 0).real(), 16777215);
    EXPECT_EQ(El(colours, 1).real(), 12632256) << "a remembered reply is silver";
    EXPECT_EQ(El(colours, 2).real(), 16777215);
    // The build before this one left "WALK AWAY" in the third row. Node 251 has only two replies,
    // so the check also shows that the old text is replaced.
    SetGlobal("conversation", 251);
    Story("scrDialogInit");
    EXPECT_EQ(Text(El(InstanceValue(m_control, "ansTx"), 2)), "") << "an empty row has no text";
}

// Each build limits answerHeight to the range from 0 to 13 times the number of answers. Three
// answers cut 60 down to 39, a repeated build leaves 39 as it is, one answer cuts it to 13, and -4
// is raised to 0.
TEST_F(DialogueCoreTest, ARebuildKeepsTheAreaWithinThirteenPixelsARow) {
    SetGlobal("conversation", 263);
    SetInstanceValue(m_control, "answerHeight", 60);
    Story("scrDialogInit");
    EXPECT_EQ(Number(m_control, "answerHeight"), 39);
    Story("scrDialogInit");
    EXPECT_EQ(Number(m_control, "answerHeight"), 39);
    SetGlobal("conversation", 0);
    Story("scrDialogInit");
    EXPECT_EQ(Number(m_control, "answerHeight"), 13);
    SetInstanceValue(m_control, "answerHeight", -4);
    Story("scrDialogInit");
    EXPECT_EQ(Number(m_control, "answerHeight"), 0);
}

// The value stays between -10 and 10, and a call is announced only if it really moved the value.
// At 10 a further gain is silent, as is an amount of 0.
TEST_F(DialogueCoreTest, KarmaMovesWithinItsRangeAndAnnouncesChanges) {
    struct Case {
        double start, amount, end;
        std::vector<std::pair<std::string, double>> popups;
        std::vector<double> sounds;
    };
    // A step cut short by the limit still counts as a change: -9 - 2 would be -11 and ends at -10
    // with a loss, and 9.5 + 3 ends at 10 with a gain.
    const Case cases[] = {
        {10, 1, 10, {}, {}},
        {3, 0, 3, {}, {}},
        {-9, -2, -10, {{"KARMA LOST..", 4235519}}, {20}},
        {0, 1, 1, {{"KARMA GAINED!", 16776960}}, {19}},
        {9.5, 3, 10, {{"KARMA GAINED!", 16776960}}, {19}},
    };
    for (const Case& c : cases) {
        SetGlobal("player_karma", c.start);
        ClearCalls();
        CallScript("scrKarma", {c.amount});
        const std::string which = std::to_string(c.start) + " + " + std::to_string(c.amount);
        EXPECT_EQ(G("player_karma"), c.end) << which;
        EXPECT_EQ(Popups(), c.popups) << which;
        EXPECT_EQ(Sounds(), c.sounds) << which;
    }
}

// Unlike scrKarma, this script speaks up at the limits even when the value cannot move: 10 + 1
// stays at 10 but shows the maximum message again. Between the limits it uses the ordinary
// messages, and 0 is silent.
TEST_F(DialogueCoreTest, KarmaOfARepliedLineAnnouncesTheExtremesEveryTime) {
    struct Case {
        double start, amount, end;
        std::vector<std::pair<std::string, double>> popups;
        std::vector<double> sounds;
    };
    const Case cases[] = {
        {9, 1, 10, {{"KARMA MAXIMUM - YOU'RE A GOOD SOUL", 16776960}}, {19}},
        {10, 1, 10, {{"KARMA MAXIMUM - YOU'RE A GOOD SOUL", 16776960}}, {19}},
        {-9, -1, -10, {{"NO KARMA LEFT - YOU BECAME AN EVIL CREATURE", 16711935}}, {20}},
        {-10, -1, -10, {{"NO KARMA LEFT - YOU BECAME AN EVIL CREATURE", 16711935}}, {20}},
        {2, -1, 1, {{"KARMA LOST..", 4235519}}, {20}},
        {2, 1, 3, {{"KARMA GAINED!", 16776960}}, {19}},
        {2, 0, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SetGlobal("player_karma", c.start);
        ClearCalls();
        // The same id is used in every case and still takes effect, so the script itself does not
        // remember the reply; only scrDialogReplySet does that.
        CallScript("scrKarmaReply", {288, c.amount});
        const std::string which = std::to_string(c.start) + " + " + std::to_string(c.amount);
        EXPECT_EQ(G("player_karma"), c.end) << which;
        EXPECT_EQ(Popups(), c.popups) << which;
        EXPECT_EQ(Sounds(), c.sounds) << which;
    }
    SetGlobal("player_karma", 9);
    ClearCalls();
    CallScript("scrKarmaReply", {288, 1});
    EXPECT_EQ(m_spy->Order().front(), "scr_popup") << "at the maximum the pop-up comes before the sound";
    CallScript("scrDialogReplySet", {288});
    // Well inside the range, so a call that ignored the memory would give 5 with a pop-up and a
    // sound.
    SetGlobal("player_karma", 4);
    ClearCalls();
    CallScript("scrKarmaReply", {288, 1});
    EXPECT_EQ(G("player_karma"), 4) << "a remembered id changes nothing";
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Sounds().empty());
}

// Each language has its own rule. Language 1 is understood at relation 4 but not at 3, and
// language 2 in every case. Language 3 returns its flag's value, so 2 stays 2, while language 4
// gives 1 for a flag of 0.5 as well as 1.
TEST_F(DialogueCoreTest, TheLanguagesFollowRelationsAndFlags) {
    struct Case {
        double relation7, byraan, lyzz;
        std::array<double, 4> understood;  // languages 1 to 4
    };
    for (const Case& c : {Case{3, 0, 0, {0, 1, 0, 0}}, Case{4, 0, 0, {1, 1, 0, 0}}, Case{0, 2, 0, {0, 1, 2, 0}},
                          Case{0, 1, 1, {0, 1, 1, 1}}, Case{0, 0, 0.5, {0, 1, 0, 1}}}) {
        SetAt("player_relations", 7, c.relation7);
        SetFlag("stage_unlock", 79, 5, c.byraan);
        SetFlag("stage_unlock", 94, 14, c.lyzz);
        for (int language = 1; language <= 4; ++language)
            EXPECT_EQ(CallScript("scrGetLanguage", {language}).real(), c.understood[language - 1])
                << "language " << language << " relation " << c.relation7;
        EXPECT_EQ(CallScript("scrGetLanguage", {1.0}).real(), c.understood[0]);
    }
    // Values just outside 1 to 4 and one between two languages: 2.5 must not be rounded to a
    // neighbour, as language 2 would answer 1.
    for (double other : {0.0, 5.0, -1.0, 2.5}) {
        EXPECT_EQ(CallScript("scrGetLanguage", {other}).real(), 0) << other;
        EXPECT_EQ(Text(CallScript("scrGetLanguageName", {other})), "None") << other;
    }
    EXPECT_EQ(Text(CallScript("scrGetLanguageName")), "None");
    const char* names[] = {"Gandarin", "Machine", "Byraan", "Lyzz"};
    for (int language = 1; language <= 4; ++language)
        EXPECT_EQ(Text(CallScript("scrGetLanguageName", {language})), names[language - 1]);
}

}  // namespace
