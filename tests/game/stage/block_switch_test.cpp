// Floor switches: pressed by what stands on them, recorded in the room's
// button table, setting the stage's unlock flag when enough are down; and the
// animation and damage frames of other blocks.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int kStage = 3;
// The flag inside the stage's row that the switches set; Switch ties each one to it unless told
// otherwise.
constexpr int kFlag = 5;

// Places floor switches in a row, puts weights on them and calls scr_block_anim on each by hand,
// so a test decides in which order the switches notice a change. Two tables carry the state
// between them: stage_buttons with one entry per switch number, and the stage's row in
// stage_unlock with the common flag. The sounds, read back as a list of codes, show which
// transitions took place and in what order.
class BlockSwitchTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        SetGlobal("stage_camx", 0);
        SetGlobal("stage_camy", 0);
        SetFlag(0);
        // The button table is global and shared by all switches, so presses left from before would
        // count towards the four.
        for (int n = 0; n <= 6; ++n) SetButton(n, 0);
    }
    static double FlagValue() {
        const CValue table = GlobalValue("stage_unlock");
        const CValue row = table[kStage];
        return row[kFlag].real();
    }
    // Edits the stage's row in place.
    static void SetFlag(double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        row[kFlag] = value;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    // The button table is flat, indexed by the switch number with no stage in between, unlike the
    // unlock table.
    static void SetButton(int n, double value) {
        CValue table = GlobalValue("stage_buttons");
        table[n] = value;
        SetGlobal("stage_buttons", table);
    }
    static double Button(int n) {
        const CValue table = GlobalValue("stage_buttons");
        return table[n].real();
    }
    // A switch numbered `id` at x on the floor row y = 100.
    static ZMObjectBase* Switch(double x, double id, double unlockid = kFlag) {
        ZMObjectBase* s = Instance_Find(CallBuiltin("instance_create_depth", {x, 100, 0, obj::o_block_1616_switch}).toInt());
        SetInstanceValue(s, "myid", id);
        SetInstanceValue(s, "unlockid", unlockid);
        return Kept(s);  // a switch is a block too: the last check reads the ones the clearing took
    }
    // Something solid standing on the switch.
    static ZMObjectBase* Weight(ZMObjectBase* s) { return Make(obj::obj_184, Get(s, "x") - 8, Get(s, "y") - 20); }
    // Keeps the first argument of each call, in call order, so a test can compare the whole
    // sequence at once.
    static std::vector<double> Sounds(const CallSpy& spy) {
        std::vector<double> codes;
        for (const CallSpy::Args& a : spy.Calls("scr_sfx")) codes.push_back(a.at(0).real());
        return codes;
    }
};

// Three switches down leave the flag alone; the fourth sets it, and from then on each of the five
// shows itself pressed, with or without a weight.
TEST_F(BlockSwitchTest, TheFourthButtonDownSetsTheFlagAndEverySwitchStaysDown) {
    CallSpy spy({"scr_sfx"});
    std::vector<ZMObjectBase*> switches;
    for (int n = 1; n <= 5; ++n) switches.push_back(Switch(40.0 * n, n));
    for (int n = 0; n < 3; ++n) Weight(switches[n]);
    for (ZMObjectBase* s : switches) Call(s, "scr_block_anim");
    EXPECT_EQ(Sounds(spy), (std::vector<double>{70, 70, 70}));
    EXPECT_EQ(FlagValue(), 0) << "three down do nothing";
    spy.Clear();
    Weight(switches[3]);
    // The first three are already down and stay silent. The fourth plays its click, 70, then 76 as
    // it completes the set. The fifth is called after it in the same round and already finds the
    // flag set.
    for (ZMObjectBase* s : switches) Call(s, "scr_block_anim");
    EXPECT_EQ(Sounds(spy), (std::vector<double>{70, 76}));
    EXPECT_EQ(FlagValue(), 1);
    spy.Clear();
    // All weights go, and the frame after it completes their removal. Without the flag the
    // switches would now be released.
    CallBuiltin("instance_destroy", {obj::obj_184});
    Run(1);
    for (ZMObjectBase* s : switches) {
        Call(s, "scr_block_anim");
        EXPECT_EQ(Get(s, "image_index"), 1) << "locked down for good";
    }
    EXPECT_TRUE(spy.Calls("scr_sfx").empty());
    EXPECT_EQ(Button(5), 0) << "the untouched fifth never wrote its entry after the unlock";
}

TEST_F(BlockSwitchTest, ReleaseAndPressPlayTheirSoundsAndAStartPressedSwitchClicks) {
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* s = Switch(100, 2);
    ZMObjectBase* weight = Weight(s);
    Call(s, "scr_block_anim");
    EXPECT_EQ(Button(2), 1);
    // Destroys this one weight by its id, not all instances of its object.
    CallBuiltin("instance_destroy", {Get(weight, "id")});
    Run(1);
    Call(s, "scr_block_anim");
    EXPECT_EQ(Button(2), 0);
    // The same offset from the switch as Weight uses, 8 left and 20 up, so only the kind of thing
    // standing there differs.
    Make(obj::o_player_parent, 92, 80);
    Call(s, "scr_block_anim");
    EXPECT_EQ(Sounds(spy), (std::vector<double>{70, 49, 70})) << "the player's parent presses it too";
}

TEST_F(BlockSwitchTest, SwitchesWithoutANumberOrFlagDoNothingAndSevenIsRecordedNotCounted) {
    CallSpy spy({"scr_sfx"});
    // A number of 0 or below marks a switch without an entry in the button table: it must not go
    // down even under a weight.
    for (double id : {0.0, -1.0}) {
        ZMObjectBase* s = Switch(100, id);
        Weight(s);
        Call(s, "scr_block_anim");
        EXPECT_EQ(Get(s, "image_index"), 0) << id;
    }
    ZMObjectBase* noFlag = Switch(200, 1, 0);
    Weight(noFlag);
    Call(noFlag, "scr_block_anim");
    EXPECT_EQ(Get(noFlag, "image_index"), 0);
    EXPECT_TRUE(spy.Calls("scr_sfx").empty());
    // Three of the four needed are entered directly. If the seventh were counted, it would be the
    // fourth and would set the flag.
    for (int n = 1; n <= 3; ++n) SetButton(n, 1);
    ZMObjectBase* seventh = Switch(300, 7);
    Weight(seventh);
    Call(seventh, "scr_block_anim");
    EXPECT_EQ(Button(7), 1);
    EXPECT_EQ(FlagValue(), 0) << "button 7 does not count towards the four";
}

TEST_F(BlockSwitchTest, ASwitchOfASetFlagIsDownAtOnceAndAnimatedBlocksHoldDuringAPan) {
    // Set before the switch exists, so nothing ever presses it. It still goes down, and its own
    // table entry stays 0 because that records real presses only.
    SetFlag(1);
    ZMObjectBase* s = Switch(100, 3);
    Call(s, "scr_block_anim");
    EXPECT_EQ(Get(s, "image_index"), 1);
    EXPECT_EQ(Button(3), 0);
    ZMObjectBase* belt = Instance_Find(CallBuiltin("instance_create_depth", {200, 60, 0, obj::o_blockzug}).toInt());
    Call(belt, "scr_block_anim");
    EXPECT_NEAR(Get(belt, "image_speed"), 0.4, 1e-6);
    // A value other than 0 stands for a camera pan in progress, during which the belt has to stop.
    SetGlobal("stage_camx", 10);
    Call(belt, "scr_block_anim");
    EXPECT_EQ(Get(belt, "image_speed"), 0);
    // A scratched unbreakable block shows its damage frame once out of hit points.
    ZMObjectBase* scratched = Instance_Find(CallBuiltin("instance_create_depth", {200, 160, 0, obj::o_block_1616}).toInt());
    Call(scratched, "scr_block_anim");
    EXPECT_EQ(Get(scratched, "image_index"), 0);
    SetInstanceValue(scratched, "hp", 0);
    Call(scratched, "scr_block_anim");
    // The set-up draws destroimg as 1 or 2, so the expected frame is read from the block itself.
    EXPECT_EQ(Get(scratched, "image_index"), Number(scratched, "destroimg"));
}

}  // namespace
