// The Kruger Lab room code on the real room: the arrival kept by the way the
// player came, the cabin's button gone and the cabin shown open once flag 2 is
// set, the snake's part table cleared on every entry, the hard-mode enemy, the
// keyboard-only hint, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter the real room with a chosen previous room, flag, mode and input device, then
// check which placed instances are left and what their variables hold. KrugerPlaced gives null for
// an instance that the entry removed. EnterAs writes its inputs before the entry because the
// room's code reads them while it runs, and each call replaces all of them. The last test enters
// twice, with globals changed in between, to show that the second entry sets them afresh.
ZMObjectBase* KrugerPlaced(int32_t n) { return RoomCode_Instance(n); }

constexpr int32_t kKrugerStage = 74;

class KrugerLabRoomCodeTest : public UtilityTest {
protected:
    // With the defaults the button (code 5) and the hint (code 35) stay and the enemy (code 14)
    // goes, so a test names just the inputs that it varies.
    void EnterAs(int32_t from, double flag2 = 0, double hardmode = 0, double input = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        SetGlobal("control_input", input);
        CValue table = GlobalValue("stage_unlock");
        // The row is read before it is changed, so the stage's other flags survive; element 2
        // alone is replaced.
        CValue row = table[kKrugerStage];
        row[2] = flag2;
        table[kKrugerStage] = row;
        SetGlobal("stage_unlock", table);
        Enter(rm::rm_stage_ionCharger);
    }
};

TEST_F(KrugerLabRoomCodeTest, EachWayInKeepsItsOwnArrival) {
    // Exactly one of codes 0, 12 and 18 stays in each row. Code 12 serves both Constructor and a
    // load, so it acts as the arrival for a way in without one of its own.
    const struct {
        const char* what;
        int32_t from;
        bool byron, other, well;
    } arrivals[] = {
        {"from Byron Sim", rm::rm_stage_ionPurple, true, false, false},
        {"from CereLab A", rm::rm_stage_ionBrunnen, false, false, true},
        {"from Constructor", rm::rm_stage_ionRuins, false, true, false},
        {"a load", rm::rm_saveslot, false, true, false},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        // Confirms that the room places all three codes, so a null below means removed and not a
        // wrong number.
        for (int32_t n : {0, 12, 18}) ASSERT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(KrugerPlaced(0) != nullptr, a.byron);
        EXPECT_EQ(KrugerPlaced(12) != nullptr, a.other);
        EXPECT_EQ(KrugerPlaced(18) != nullptr, a.well);
    }
}

TEST_F(KrugerLabRoomCodeTest, TheSecondFlagTakesTheButtonAndShowsTheCabinOpen) {
    const struct {
        double flag2;
        bool button;
        double cabinSprite;
    } cases[] = {{0, true, spr::spr_1576}, {1, false, spr::spr_1012}, {2, false, spr::spr_1012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag 2 at " << c.flag2);
        EnterAs(rm::rm_stage_ionRuins, c.flag2);
        EXPECT_EQ(KrugerPlaced(5) != nullptr, c.button);
        // The button's variables can be read only while it exists. The cabin stays in all three
        // cases and changes its sprite instead.
        if (c.button) {
            EXPECT_EQ(Number(KrugerPlaced(5), "unlockid"), 1);
            EXPECT_EQ(Number(KrugerPlaced(5), "unlockid2"), 2);
        }
        ZMObjectBase* cabin = KrugerPlaced(6);
        ASSERT_NE(cabin, nullptr);
        EXPECT_EQ(Number(cabin, "unlockid"), 1);
        EXPECT_EQ(Get(cabin, "sprite_index"), c.cabinSprite);
    }
}

TEST_F(KrugerLabRoomCodeTest, TheModeAndTheInputDecideTwoInstances) {
    const struct {
        double hardmode, input;
        bool enemy, hint;
    } cases[] = {{0, 0, false, true}, {1, 1, true, true}, {2, 2, true, false}, {0, 2, false, false}};
    // The pairs keep the two rules apart. Enemy 14 stays in modes 1 and 2 whatever the input is,
    // and hint 35 goes at input 2 in hard mode and normal mode alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hardmode " << c.hardmode << " input " << c.input);
        EnterAs(rm::rm_stage_ionRuins, 0, c.hardmode, c.input);
        EXPECT_EQ(KrugerPlaced(14) != nullptr, c.enemy);
        EXPECT_EQ(KrugerPlaced(35) != nullptr, c.hint);
        if (c.hint) {
            EXPECT_EQ(Number(KrugerPlaced(35), "trigid"), 334);
        }
    }
}

TEST_F(KrugerLabRoomCodeTest, EveryEntryClearsTheSnakeAndTheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionRuins);
    CValue parts = GlobalValue("snakeVar");
    // Fills indices 0 to 12 with a nonzero value, so the zeros checked below must come from the
    // second entry. Rain is set to 0 for the same reason: the 128 has to be written again.
    for (int32_t i = 0; i < 13; ++i) parts[i] = 4;
    SetGlobal("snakeVar", parts);
    SetGlobal("rain", 0);
    EnterAs(rm::rm_stage_ionRuins);
    const CValue cleared = GlobalValue("snakeVar");
    ASSERT_TRUE(cleared.isArray());
    // Guards the loop below, which reads up to index 12.
    ASSERT_GE(cleared.length(), 13);
    for (int32_t i = 0; i < 13; ++i) EXPECT_EQ(CValue(cleared[i]).real(), 0) << i;
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 128);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "ladderkill", 1},   {8, "ladderkill", 1},  {9, "ladderkill", 1},   {34, "ladderkill", 1},
        {3, "lid", 1},          {4, "unlockid", 2},    {7, "unlockid", 1},     {10, "tarx", 600},
        {10, "tary", 240},      {11, "tarx", 550},     {11, "tary", 440},      {13, "destination", rm::rm_stage_ionRuins},
        {15, "moveDist", 64},   {15, "moveDir", 1},    {16, "moveDist", 64},   {16, "moveDir", -1},
        {17, "destination", rm::rm_stage_ionBrunnen},  {19, "destination", rm::rm_stage_ionPurple},
        {21, "unlockid", 3},    {21, "spawn", 2},      {22, "unlockid", 1},    {22, "onOff", 1},
        {23, "unlockid", 1},    {23, "onOff", 0},      {24, "unlockid", 1},    {24, "onOff", 1},
        {26, "lid", 2},         {26, "myid", 50},      {27, "platform", 1},    {28, "platform", 1},
        {29, "sBig", 1},        {29, "lid", 3},        {30, "tarx", 100},      {30, "tary", 100},
        {31, "tarx", 830},      {31, "tary", 100},     {32, "lid", 4},         {32, "myid", 10},
        {33, "lid", 5},         {33, "myid", 10},
    };
    // These codes are expected after an arrival from Constructor in normal mode with flag 2 off;
    // button 5 and enemy 14 depend on those inputs and have their own tests.
    for (const auto& s : settings) {
        ASSERT_NE(KrugerPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(KrugerPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The expected text is fetched by its number through the same script, so a change of wording
    // does not break the check, while a wrong number does.
    EXPECT_EQ(InstanceValue(KrugerPlaced(2), "noteText"), CallScript("scr_text", {310}));
    EXPECT_EQ(InstanceValue(KrugerPlaced(20), "noteText"), CallScript("scr_text", {327}));
    ASSERT_NE(KrugerPlaced(25), nullptr);
    // The instance exists but is fully transparent, which is why its presence is asserted first.
    EXPECT_EQ(Get(KrugerPlaced(25), "image_alpha"), 0);
}

}  // namespace
