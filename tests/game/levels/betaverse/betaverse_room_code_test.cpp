// The room code of the five virtual rooms on the real rooms: each clears the
// darkness and the rain and gives its instances their settings, the same
// whatever the mode or the room the player came from; the note's text, and the
// two Kernel EX pick-ups that share one flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the virtual rooms and compares the instances that their room code sets up with a table of
// expected values. Each table row names a room, the number of a code in it, a variable and its
// value, and RoomCode_Instance finds the instance for that number. EnterBetaverse prepares the
// globals, enters the room and runs a few frames. The note and the shared pick-up flag are tested
// apart from the table, as they depend on a text and on progress set before entry.
struct BetaverseSetting {
    int32_t room;
    int32_t n;
    const char* variable;
    double value;
};

// Codes 6 and 7 of rm_stage_vrxb both have lid 4 and item 12, which is the pair that the last test
// relies on.
constexpr BetaverseSetting kBetaverseSettings[] = {
    {rm::rm_stage_vr, 0, "xdis", 160},     {rm::rm_stage_vr, 0, "ydis", 0},      {rm::rm_stage_vr, 1, "lid", 1},
    {rm::rm_stage_vr, 2, "lid", 2},        {rm::rm_stage_vr, 3, "lid", 3},       {rm::rm_stage_vr, 3, "myid", 46},
    {rm::rm_stage_vr, 4, "lid", 4},        {rm::rm_stage_vr, 4, "myid", 3},      {rm::rm_stage_vr, 5, "platform", 1},
    {rm::rm_stage_vr, 6, "platform", 1},
    {rm::rm_stage_vr2, 0, "bottom", 0},    {rm::rm_stage_vr2, 1, "bottom", 0},   {rm::rm_stage_vr2, 2, "bottom", 0},
    {rm::rm_stage_vr2, 3, "myid", 12},     {rm::rm_stage_vr2, 3, "lid", 1},      {rm::rm_stage_vr2, 4, "myid", 12},
    {rm::rm_stage_vr2, 4, "lid", 2},       {rm::rm_stage_vr2, 5, "myid", 12},    {rm::rm_stage_vr2, 5, "lid", 3},
    {rm::rm_stage_vrx, 0, "bottom", 0},
    {rm::rm_stage_vrxb, 1, "xmax", 128},   {rm::rm_stage_vrxb, 1, "ymin", -48},  {rm::rm_stage_vrxb, 2, "xmax", 160},
    {rm::rm_stage_vrxb, 2, "ymin", -32},   {rm::rm_stage_vrxb, 3, "lid", 1},     {rm::rm_stage_vrxb, 3, "myid", 45},
    {rm::rm_stage_vrxb, 4, "lid", 2},      {rm::rm_stage_vrxb, 4, "myid", 9},    {rm::rm_stage_vrxb, 5, "lid", 3},
    {rm::rm_stage_vrxb, 6, "lid", 4},      {rm::rm_stage_vrxb, 6, "myid", 12},   {rm::rm_stage_vrxb, 7, "lid", 4},
    {rm::rm_stage_vrxb, 7, "myid", 12},    {rm::rm_stage_vrxb, 8, "lid", 5},     {rm::rm_stage_vrxb, 8, "myid", 63},
    {rm::rm_stage_vrxb, 8, "myStrength", 4},
    {rm::rm_stage_ionVr, 1, "rm_prev", rm::rm_stage_ionCity},
};

// Row of this room in the global stage_drop, where the taken pick-ups are recorded.
constexpr int32_t kKernelExStage = 54;

class BetaverseRoomCodeTest : public UtilityTest {
protected:
    void EnterBetaverse(int32_t room, int32_t from, double hardmode, int frames = 2) {
        // Darkness and rain start above zero so that their clearing shows, and all four globals
        // are set before Enter because the room code runs during it.
        SetGlobal("darkness", 0.6);
        SetGlobal("rain", 1);
        SetGlobal("hardmode", hardmode);
        SetGlobal("stage_prev", from);
        Enter(room);
        Run(frames);
    }
};

TEST_F(BetaverseRoomCodeTest, EachRoomGetsItsSettingsWhateverTheArrivalAndMode) {
    const struct {
        int32_t room, from;
    } arrivals[] = {
        {rm::rm_stage_vr, rm::rm_stage_lab},        {rm::rm_stage_vr2, rm::rm_stage_gateway},
        {rm::rm_stage_vrx, rm::rm_stage_tech},      {rm::rm_stage_vrxb, rm::rm_stage_factory},
        {rm::rm_stage_ionVr, rm::rm_stage_ionByCity},
    };
    for (const auto& a : arrivals) {
        for (double hardmode : {0.0, 2.0}) {
            SCOPED_TRACE(std::to_string(a.room) + (hardmode > 0 ? " hard" : " normal"));
            // The second pass changes mode and arrival together: hardmode 2, coming from
            // rm_saveslot. Both passes have to give the same table values.
            EnterBetaverse(a.room, hardmode > 0 ? rm::rm_saveslot : a.from, hardmode);
            EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
            EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
            for (const BetaverseSetting& s : kBetaverseSettings) {
                if (s.room != a.room) continue;
                // Fatal, because the next line reads from the instance.
                ASSERT_NE(RoomCode_Instance(s.n), nullptr) << "code " << s.n;
                EXPECT_EQ(Number(RoomCode_Instance(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
            }
        }
    }
    SetGlobal("hardmode", 0);
}

TEST_F(BetaverseRoomCodeTest, TheBetaverseNoteHoldsText488) {
    const std::string expected = CallScript("scr_text", {488}).text();
    // Guards the comparison below, which would also hold if both texts were missing.
    ASSERT_FALSE(expected.empty());
    // The desk hands its note to the workstation it turns into at its first draw.
    EnterBetaverse(rm::rm_stage_ionVr, rm::rm_stage_ionByCity, 0, 0);
    ASSERT_NE(RoomCode_Instance(0), nullptr);
    EXPECT_EQ(InstanceValue(RoomCode_Instance(0), "noteText").text(), expected);
}

TEST_F(BetaverseRoomCodeTest, KernelExPickUpsSixAndSevenShareOneFlag) {
    CValue drop = GlobalValue("stage_drop");
    // Starts from the existing row if the array reaches that far, otherwise from an empty value
    // that the next assignment fills.
    CValue row = drop.isArray() && drop.length() > kKernelExStage ? CValue(drop[kKernelExStage]) : CValue();
    // Index 4 is the lid shared by codes 6 and 7. It has to be set before the room is entered,
    // when the pick-ups look for it.
    row[4] = 1;
    drop[kKernelExStage] = row;
    SetGlobal("stage_drop", drop);
    EnterBetaverse(rm::rm_stage_vrxb, rm::rm_stage_factory, 0);
    for (int32_t n : {6, 7}) {
        // Being placed in the room yet having no instance tells a taken pick-up from one that was
        // never there.
        EXPECT_TRUE(RoomCode_Placed(n)) << n;
        EXPECT_EQ(RoomCode_Instance(n), nullptr) << "pick-up " << n << " counts as taken";
    }
    // Codes 3, 4 and 8 have the lids 1, 2 and 5, so flag 4 leaves them in place.
    for (int32_t n : {3, 4, 8}) EXPECT_NE(RoomCode_Instance(n), nullptr) << "pick-up " << n << " has a flag of its own";
}

}  // namespace
