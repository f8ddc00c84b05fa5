// The guided tutorial line's markers and the hint sign: a marker acts only
// on its own step of the line, passes the line on when the player reaches
// it and goes once the line is past; a hint fades out while its link entry
// is in the state its onOff names, is remembered by its lid once gone, and a
// quest hint goes while its quest is not held and the player has not come
// near.
#include <gtest/gtest.h>

#include "tests/game/utility_fixture.h"

namespace {
namespace stage_hints_test {

class StageHintsTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("player_exists", 0);
        SetGlobal("stage_id", kStage);
    }
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // Sets link entry `id` of the test's stage.
    static void Link(int32_t id, double value) {
        CValue all = GlobalValue("stage_unlock");
        CValue row = all[kStage];
        row[id] = value;
        all[kStage] = row;
        SetGlobal("stage_unlock", all);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static constexpr int32_t kStage = 7;
};

TEST_F(StageHintsTest, AMarkerActsOnItsOwnStepPassesTheLineOnAndGoesOnceItIsPast) {
    SetGlobal("tutoline", 2);
    ZMObjectBase* past = Place(obj::o_stage_tutoline, 100, 100);
    ZMObjectBase* current = Place(obj::o_stage_tutoline, 200, 100);
    ZMObjectBase* next = Place(obj::o_stage_tutoline, 300, 100);
    SetInstanceValue(past, "tutoget", 1);
    SetInstanceValue(current, "tutoget", 2);
    SetInstanceValue(current, "tutoset", 3);
    SetInstanceValue(next, "tutoget", 3);
    SetInstanceValue(next, "tutoset", 4);
    Row(0, 384, 160);
    ZMObjectBase* player = Place(obj::o_player, 150, 140);
    SetGlobal("playIntro", 0);
    Run(2);
    EXPECT_EQ(Live(obj::o_stage_tutoline), 2) << "the marker of step 1 goes";
    EXPECT_EQ(G("tutoline"), 2) << "the player has not reached the marker of step 2";
    EXPECT_GT(Number(current, "fade"), 0) << "the active marker shows";
    EXPECT_EQ(Number(next, "fade"), 0);
    Set(player, "x", 250);
    Run(2);
    EXPECT_EQ(G("tutoline"), 3) << "passed: the line moves on to the marker's tutoset";
    Run(1);
    EXPECT_EQ(Live(obj::o_stage_tutoline), 1);
    EXPECT_EQ(G("tutoline"), 3) << "the next marker waits until the player reaches it";
    Set(player, "x", 300);
    Run(2);
    EXPECT_EQ(G("tutoline"), 4);
    RemovePlayer();
}

TEST_F(StageHintsTest, AHintFadesOutInItsLinkStateAndIsRememberedByItsLid) {
    struct Case {
        double onOff, shownWhile, hiddenWhile, lid;
    };
    for (const Case& c : {Case{0, 0, 1, 3}, Case{1, 1, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << "onOff " << c.onOff);
        Link(4, c.shownWhile);
        ZMObjectBase* hint = Place(obj::o_stage_hint, 120, 100);
        SetInstanceValue(hint, "unlockid", 4);
        SetInstanceValue(hint, "onOff", c.onOff);
        SetInstanceValue(hint, "lid", c.lid);
        Run(5);
        EXPECT_EQ(Number(hint, "show"), 30) << "shown while the link is in the other state";
        Link(4, c.hiddenWhile);
        Run(10);
        EXPECT_EQ(Number(hint, "show"), 20) << "one step down a draw";
        Run(25);
        EXPECT_EQ(Live(obj::o_stage_hint), 0);
        const CValue drops = GlobalValue("stage_drop");
        EXPECT_EQ(CValue(CValue(drops[kStage])[static_cast<int32_t>(c.lid)]).real(), 1) << "remembered as used";
        // Entering again, the remembered hint goes at once.
        ZMObjectBase* again = Place(obj::o_stage_hint, 120, 100);
        SetInstanceValue(again, "lid", c.lid);
        Run(1);
        EXPECT_EQ(Live(obj::o_stage_hint), 0);
    }
}

TEST_F(StageHintsTest, AQuestHintGoesWhileItsQuestIsNotHeldUnlessThePlayerCameNear) {
    ZMObjectBase* far = Place(obj::o_stage_hint, 100, 100);
    ZMObjectBase* near = Place(obj::o_stage_hint, 300, 100);
    for (ZMObjectBase* hint : {far, near}) SetInstanceValue(hint, "iQuest", 9);
    Row(0, 384, 120);
    Place(obj::o_player, 310, 100);
    SetGlobal("playIntro", 0);
    Run(3);
    RemovePlayer();
    Run(1);
    ASSERT_EQ(Live(obj::o_stage_hint), 1);
    EXPECT_EQ(Number(near, "seen"), 1);
}

}  // namespace stage_hints_test
}  // namespace
