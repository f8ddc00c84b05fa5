// The Ion Drain room code on the real room: which placed instances each arrival
// keeps, what hard mode adds and replaces, the tutorial zones that go once Sky
// Transit or Energy Flux is visited, and the settings the codes give (the four
// exits' rooms, the corner-point enemy's path, the notes, the weather).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room under chosen globals and checks which numbered instances survive and what
// values they carry. EnterFrom writes the previous stage and the mode before entering, and
// ExpectKept then compares the survivors with the placement records. Marks in stage_visited
// persist between entries, so the test that sets them also clears them. Instances are fetched anew
// after each entry.
ZMObjectBase* DrainPlaced(int32_t n) { return RoomCode_Instance(n); }

class IonDrainRoomCodeTest : public UtilityTest {
protected:
    static void Mark(const char* array, int32_t index, const CValue& value) {
        CValue a = GlobalValue(array);
        a[index] = value;
        SetGlobal(array, a);
    }
    // All three globals have to be in place before Enter, since the entry is what the tests
    // observe. Writing the mode each time returns the room to normal mode unless a caller asks
    // otherwise.
    void EnterFrom(int32_t from, double hardmode = 0) {
        SetGlobal("playIntro", 0);
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionFall);
    }
    // The record is checked for removed codes too: a mistyped number would also have no instance
    // and would otherwise pass as removed. EXPECT rather than ASSERT lets one run report every
    // wrong code.
    static void ExpectKept(const std::vector<int32_t>& kept, const std::vector<int32_t>& removed) {
        for (int32_t n : kept) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_NE(DrainPlaced(n), nullptr) << "code " << n << " stays";
        }
        for (int32_t n : removed) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_EQ(DrainPlaced(n), nullptr) << "code " << n << " goes";
        }
    }
};

TEST_F(IonDrainRoomCodeTest, EachArrivalKeepsItsOwnInstances) {
    // Each row splits the same twelve codes between kept and removed, so a code that moves to the
    // wrong arrival fails in both directions. A load keeps only code 0 of them.
    const struct {
        const char* what;
        int32_t from;
        std::vector<int32_t> kept, removed;
    } arrivals[] = {
        {"from Clone Labs", rm::rm_stage_ionStart, {0, 9, 11, 47, 48, 49, 50, 51, 52}, {13, 32, 37}},
        {"from Sky Transit", rm::rm_stage_ionLift, {13}, {0, 9, 11, 32, 37, 47, 48, 49, 50, 51, 52}},
        {"from Sub Access", rm::rm_stage_ionDive, {32, 47, 48, 49}, {0, 9, 11, 13, 37, 50, 51, 52}},
        {"from Energy Flux", rm::rm_stage_casual, {37}, {0, 9, 11, 13, 32, 47, 48, 49, 50, 51, 52}},
        {"a load", rm::rm_saveslot, {0}, {9, 11, 13, 32, 37, 47, 48, 49, 50, 51, 52}},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterFrom(a.from);
        ExpectKept(a.kept, a.removed);
    }
}

TEST_F(IonDrainRoomCodeTest, HardModeAddsItsInstancesAndReplacesTheChest) {
    EnterFrom(rm::rm_saveslot, 0);
    ExpectKept({28, 5}, {33, 38, 39, 40, 41, 42, 43, 53});
    EXPECT_EQ(Number(DrainPlaced(28), "lid"), 2);
    EXPECT_EQ(InstanceCount(obj::obj_272), 0);
    for (double mode : {1.0, 2.0}) {
        SCOPED_TRACE(mode);
        EnterFrom(rm::rm_saveslot, mode);
        ExpectKept({33, 38, 39, 40, 41, 42, 43, 53}, {28});
        EXPECT_EQ(Number(DrainPlaced(38), "unlockid"), 4);
        EXPECT_EQ(Number(DrainPlaced(38), "trigid"), 450);
        const RoomPlacedInstance* chest = RoomCode_Record(28);
        // Code 28 has no instance left in these modes, so the expected position comes from its
        // placement record.
        ASSERT_NE(chest, nullptr);
        ZMObjectBase* stronger = FirstInstance(obj::obj_272);
        ASSERT_NE(stronger, nullptr) << "object 272 takes the chest's place";
        EXPECT_EQ(Get(stronger, "x"), chest->x);
        EXPECT_EQ(Get(stronger, "y"), chest->y);
        // FirstInstance would not reveal a duplicate, so the count is checked as well.
        EXPECT_EQ(InstanceCount(obj::obj_272), 1);
    }
}

TEST_F(IonDrainRoomCodeTest, TheTutorialZonesGoOnceSkyTransitOrEnergyFluxIsVisited) {
    // One index is marked at a time, which shows that either visit alone is enough to remove the
    // zones.
    for (int32_t stage : {64, 55}) {
        SCOPED_TRACE(stage);
        for (double mode : {0.0, 1.0}) {
            EnterFrom(rm::rm_saveslot, mode);
            ASSERT_NE(DrainPlaced(5), nullptr) << "before, in mode " << mode;
            EXPECT_EQ(Number(DrainPlaced(5), "trigid"), 258);
            EXPECT_EQ(Number(DrainPlaced(5), "unlockKill"), 1);
            // Code 38 exists only above mode 0, so its removal after the visit proves something
            // only in mode 1.
            EXPECT_EQ(DrainPlaced(38) != nullptr, mode > 0);
            Mark("stage_visited", stage, 1);
            EnterFrom(rm::rm_saveslot, mode);
            ExpectKept({}, {5, 38});
            // Clears the mark before the next round; left set, it would make the check that code 5
            // is present fail there.
            Mark("stage_visited", stage, 0);
        }
    }
}

TEST_F(IonDrainRoomCodeTest, TheCodesGiveTheirSettings) {
    // Of the arrivals tested above, this is the only one that keeps codes 11 and 52, whose
    // settings are read below.
    EnterFrom(rm::rm_stage_ionStart);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 80);
    const struct {
        int32_t n;
        int32_t room;
    } exits[] = {{7, rm::rm_stage_ionLift},
                 {12, rm::rm_stage_ionStart},
                 {31, rm::rm_stage_ionDive},
                 {36, rm::rm_stage_casual}};
    for (const auto& e : exits) {
        ASSERT_NE(DrainPlaced(e.n), nullptr) << e.n;
        EXPECT_EQ(Number(DrainPlaced(e.n), "destination"), e.room) << e.n;
    }
    // The path is the cut square around the enemy's own place, clockwise, ending there.
    ZMObjectBase* rad = DrainPlaced(20);
    ASSERT_NE(rad, nullptr);
    // The value is the last index, not the number of entries: the array holds eight points, 0 to
    // 7.
    EXPECT_EQ(Number(rad, "points"), 7);
    const CValue cpo = InstanceValue(rad, "cpo");
    ASSERT_TRUE(cpo.isArray());
    ASSERT_EQ(cpo.length(), 8);
    const double x = Get(rad, "xstart"), y = Get(rad, "ystart");
    // Offsets from the starting point, each corner cut by 8. They span x from -8 to 56 and y from
    // 0 to 64; an enemy starting at (100, 200) goes first to (148, 200) and finishes at (100,
    // 200).
    const double corners[8][2] = {{48, 0}, {56, 8}, {56, 56}, {48, 64}, {0, 64}, {-8, 56}, {-8, 8}, {0, 0}};
    for (int i = 0; i < 8; ++i) {
        const CValue point = cpo[i];
        EXPECT_EQ(point[0].real(), x + corners[i][0]) << "corner " << i;
        EXPECT_EQ(point[1].real(), y + corners[i][1]) << "corner " << i;
    }
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {4, "myid", 53},      {4, "haveCheck", 1},  {10, "myid", 7},     {10, "haveCheck", 1}, {15, "destroyable", 1},
        {15, "unlockid", 3},  {17, "onOff", 1},     {21, "moveDist", 64}, {22, "moveDir", -1},  {22, "moveDist", 64},
        {24, "myid", 53},     {24, "lid", 3},       {25, "lid", 4},      {16, "lid", 1},       {23, "lid", 5},
        {29, "lid", 6},       {30, "lid", 7},       {45, "unlockid", 2}, {45, "onOff", 1},     {11, "unlockid", 1},
        {47, "unlockid", 5},  {52, "unlockid", 5},  {6, "trigid", 260},  {1, "unlockid", 2},   {34, "unlockid", 3},
    };
    for (const auto& s : settings) {
        ASSERT_NE(DrainPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(DrainPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The value compared is an object index, not an instance.
    for (int32_t n : {4, 10}) EXPECT_EQ(Number(DrainPlaced(n), "blockType"), obj::o_item) << n;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the note may change freely.
    EXPECT_EQ(std::string(InstanceValue(DrainPlaced(26), "noteText").text()).rfind("Exo Bombs can also be used", 0), 0u);
    EXPECT_EQ(std::string(InstanceValue(DrainPlaced(35), "noteText").text()).rfind("A modified K4-RMA Unit", 0), 0u);
    // For these two codes only the placement is checked, not a setting or a surviving instance.
    for (int32_t n : {27, 44}) EXPECT_TRUE(RoomCode_Record(n)) << n;
}

}  // namespace
