// The Ion Station room code on the real room: the instances each arrival keeps,
// the barriers and zones kept by the power cores found and the reactor, the exit
// that becomes the quest target, the hard-mode extras, the drone that leaves
// after Ice City, the tutorial zone that goes once the player is past it, and the
// settings the codes give (exits, riddle tiles, loop enemies, prompts, weather).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests set the globals that the room's code reads, enter the room, and then look up what is
// left of the placed instances by their code numbers. StationPlaced returns null for an instance
// that is gone, so ExpectKept also asks for the placement record to tell a removed code from a
// wrong number. Globals carry over from one entry to the next within a test, so a mark made for
// one case is undone before the next. EnterAs sets the usual starting values, and marks and
// reactor changes must come before it because the room's code runs during the entry.
ZMObjectBase* StationPlaced(int32_t n) { return RoomCode_Instance(n); }

constexpr int32_t kReactorStage = 69;

class IonStationRoomCodeTest : public UtilityTest {
protected:
    // Reads the whole global array, changes one element and writes it back, so the other elements
    // keep their values. The change shows in the room at the next entry.
    static void Mark(const char* array, int32_t index, const CValue& value) {
        CValue a = GlobalValue(array);
        a[index] = value;
        SetGlobal(array, a);
    }
    // The reactor's unlock (flag 5 of Reactor Zone).
    static void SetReactor(double on) {
        CValue a = GlobalValue("stage_unlock");
        // An empty value stands in when the global is no array or is too short: a length of 69
        // ends at index 68, so row 69 is not read. The writes below then fill in the row and its
        // flag.
        CValue row = a.isArray() && a.length() > kReactorStage ? CValue(a[kReactorStage]) : CValue();
        row[5] = on;
        a[kReactorStage] = row;
        SetGlobal("stage_unlock", a);
    }
    // The defaults give an entry with no power core in normal mode. All four globals are written
    // on each call, so a case does not inherit them from the one before.
    void EnterAs(int32_t from, double keys = 0, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("player_key", keys);
        SetGlobal("hardmode", hardmode);
        // Keeps the player left of tutorial zone 5, which goes once playerx is greater than its x.
        // A test that needs another position has to set the globals and call Enter itself.
        SetGlobal("playerx", 0);
        Enter(rm::rm_stage_ionLab);
    }
    // Both lists are checked against the placement records first; without that, a mistyped number
    // in the removed list would pass as an instance that is gone. The checks are EXPECTs, so one
    // run reports each code that differs.
    static void ExpectKept(const std::vector<int32_t>& kept, const std::vector<int32_t>& removed) {
        for (int32_t n : kept) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_NE(StationPlaced(n), nullptr) << "code " << n << " stays";
        }
        for (int32_t n : removed) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_EQ(StationPlaced(n), nullptr) << "code " << n << " goes";
        }
    }
    static double Id(ZMObjectBase* instance) { return Get(instance, "id"); }
};

TEST_F(IonStationRoomCodeTest, EachArrivalKeepsItsOwnInstances) {
    // Each row divides the same five codes between kept and removed, so it shows what stays as
    // well as what goes. Code 37 stays for four of the seven ways in, 36 for two of them, and a
    // load gives the same result as Cloud Gate.
    const struct {
        const char* what;
        int32_t from;
        std::vector<int32_t> kept, removed;
    } arrivals[] = {
        {"from Drone Tunnel", rm::rm_stage_ionLadders, {13}, {24, 32, 36, 37}},
        {"from Constructor", rm::rm_stage_ionRuins, {24}, {13, 32, 36, 37}},
        {"from Cargo Lift", rm::rm_stage_ionBoss, {32}, {13, 24, 36, 37}},
        {"from World Gates", rm::rm_stage_ionBiomes, {36, 37}, {13, 24, 32}},
        {"from Reactor Zone", rm::rm_stage_ionSnake, {36, 37}, {13, 24, 32}},
        {"from Cloud Gate", rm::rm_stage_ionRun, {37}, {13, 24, 32, 36}},
        {"a load", rm::rm_saveslot, {37}, {13, 24, 32, 36}},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        ExpectKept(a.kept, a.removed);
    }
}

TEST_F(IonStationRoomCodeTest, PowerCoresAndTheReactorDecideTheBarriersAndTheQuestTarget) {
    SetReactor(0);
    // A value that is no expected target, so the check below passes only if this entry writes
    // questa. It is set again before the second entry, or the first target could linger.
    SetGlobal("questa", -7);
    EnterAs(rm::rm_saveslot, 0);
    ExpectKept({30, 40, 41, 33, 63, 5}, {38, 39, 88});
    EXPECT_EQ(GlobalValue("questa").real(), Id(StationPlaced(23))) << "no core: Constructor is the target";
    EXPECT_EQ(Number(StationPlaced(41), "unlockid"), 6);

    SetGlobal("questa", -7);
    EnterAs(rm::rm_saveslot, 1);
    // One core swaps the two groups: 38, 39 and 88 now stay while 30, 40, 41 and zone 5 go. Codes
    // 33 and 63 are unchanged, as the reactor is still off.
    ExpectKept({38, 39, 88, 33, 63}, {30, 40, 41, 5});
    EXPECT_EQ(GlobalValue("questa").real(), Id(StationPlaced(12))) << "a core: Drone Tunnel is the target";

    SetReactor(1);
    EnterAs(rm::rm_saveslot, 2);
    ExpectKept({}, {38, 39, 88, 33, 63, 30, 40, 41});
    SetReactor(0);
}

TEST_F(IonStationRoomCodeTest, TheModesKeepTheirOwnInstances) {
    EnterAs(rm::rm_saveslot, 0, 0);
    ExpectKept({51, 52, 85}, {49, 54, 84, 86, 61, 62});
    // Modes 1 and 2 must give the same instances, so a test of the mode for exactly 1 would fail
    // here on the second pass.
    for (double mode : {1.0, 2.0}) {
        SCOPED_TRACE(mode);
        EnterAs(rm::rm_saveslot, 0, mode);
        ExpectKept({49, 54, 84, 86, 61, 62}, {51, 52});
        EXPECT_EQ(Number(StationPlaced(84), "unlockid"), 12);
        EXPECT_EQ(Number(StationPlaced(86), "points"), 7);
    }
}

TEST_F(IonStationRoomCodeTest, ProgressRemovesTheDroneAndTheTutorialZones) {
    EnterAs(rm::rm_saveslot);
    ExpectKept({50, 64, 5}, {8});
    ZMObjectBase* drone = StationPlaced(50);
    EXPECT_EQ(Number(drone, "charId"), 18);
    EXPECT_EQ(Number(drone, "iKilledUnlock"), 8);
    EXPECT_EQ(Number(drone, "unlockSprite"), spr::spr_79);
    EXPECT_EQ(Number(drone, "killSprite"), spr::spr_75);
    EXPECT_EQ(Number(StationPlaced(64), "trigid"), 48);
    EXPECT_EQ(Number(StationPlaced(5), "trigid"), 253);
    // This mark alone must remove drone 50. It is cleared after the check so that the zone cases
    // below each start from one mark.
    Mark("stage_visited", 112, 1);
    EnterAs(rm::rm_saveslot);
    ExpectKept({}, {50});
    Mark("stage_visited", 112, 0);
    // Either of these stages removes zone 64 and leaves zone 5. Stage 75 further down does the
    // reverse, which shows that the two zones follow separate progress.
    for (int32_t stage : {74, 73}) {
        Mark("stage_visited", stage, 1);
        EnterAs(rm::rm_saveslot);
        ExpectKept({5}, {64});
        Mark("stage_visited", stage, 0);
    }
    Mark("stage_visited", 75, 1);
    EnterAs(rm::rm_saveslot);
    ExpectKept({64}, {5});
    Mark("stage_visited", 75, 0);
    // The player to the right of the zone when the code runs; at its very x it stays.
    const RoomPlacedInstance* zone = RoomCode_Record(5);
    ASSERT_NE(zone, nullptr);
    for (double dx : {1.0, 0.0}) {
        SetGlobal("stage_prev", rm::rm_saveslot);
        // A power core also removes zone 5, so the count has to be 0 for the position to decide
        // alone. EnterAs is not used here because it would put playerx back to 0.
        SetGlobal("player_key", 0);
        SetGlobal("playerx", zone->x + dx);
        Enter(rm::rm_stage_ionLab);
        EXPECT_EQ(StationPlaced(5) == nullptr, dx > 0) << dx;
    }
}

TEST_F(IonStationRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionRun);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        int32_t room;
    } exits[] = {{11, rm::rm_stage_ionRun},
                 {12, rm::rm_stage_ionLadders},
                 {22, rm::rm_stage_ionBoss},
                 {23, rm::rm_stage_ionRuins}};
    for (const auto& e : exits) {
        ASSERT_NE(StationPlaced(e.n), nullptr) << e.n;
        EXPECT_EQ(Number(StationPlaced(e.n), "destination"), e.room) << e.n;
    }
    // The ids run down by 4 within a group of four codes and up by 1 from group to group: id = 13
    // - 4 * (i % 4) + i / 4. For code 70, i is 5, which gives 13 - 4 + 1 = 10.
    const int32_t tiles[] = {13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3, 16, 12, 8, 4};
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(Number(StationPlaced(65 + i), "myId"), tiles[i]) << 65 + i;
    EXPECT_EQ(Number(StationPlaced(82), "myId"), 0);
    ZMObjectBase* loop = StationPlaced(85);
    ASSERT_NE(loop, nullptr);
    const CValue cpo = InstanceValue(loop, "cpo");
    ASSERT_EQ(cpo.length(), 8);
    // The path is measured from where the instance was created, since its current x and y may
    // change as it moves.
    const double x = Get(loop, "xstart"), y = Get(loop, "ystart");
    // Offsets of an 80 by 32 loop with its corners cut by 8, in path order. The third point, for
    // example, must be (x + 72, y + 24) in room coordinates.
    const double corners[8][2] = {{64, 0}, {72, 8}, {72, 24}, {64, 32}, {0, 32}, {-8, 24}, {-8, 8}, {0, 0}};
    for (int i = 0; i < 8; ++i) {
        const CValue point = cpo[i];
        EXPECT_EQ(point[0].real(), x + corners[i][0]) << i;
        EXPECT_EQ(point[1].real(), y + corners[i][1]) << i;
    }
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {3, "move", 2},        {3, "mo_dist_max", 80}, {3, "dir", -1},        {3, "wait", 1},      {7, "move", 1},
        {7, "mo_dist_max", 64}, {9, "mo_dist_max", 128}, {6, "moveDist", 0},   {58, "moveDist", 0}, {59, "moveDist", 0},
        {10, "myid", 1},       {10, "lid", 6},         {89, "myid", 45},      {89, "lid", 8},      {90, "lid", 1},
        {14, "lid", 4},        {18, "platform", 1},    {55, "platform", 1},   {26, "onOff", 1},    {48, "tid", 1},
        {53, "scanOb", obj::obj_261}, {53, "corrY", 8}, {57, "spawn", 3},     {57, "unlockid", 9}, {60, "showHold", 1},
        {87, "unlockid2", 8},  {87, "iSpecial", 1},    {87, "kbtype", 9},     {83, "spawn", 3},    {56, "ladderkill", 1},
        {0, "unlockid", 6},    {2, "unlockid", 8},     {15, "unlockid", 3},   {81, "unlockid", 11}, {43, "unlockid", 5},
    };
    for (const auto& s : settings) {
        // Stops the test on a missing instance, because the next line reads a variable through the
        // pointer.
        ASSERT_NE(StationPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(StationPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    EXPECT_EQ(InstanceValue(StationPlaced(57), "showMsg"), CValue("Shortcut Unlocked!"));
    // A search with rfind from position 0 can match at the very start alone, so the result is 0
    // for a text with this beginning and npos for another one.
    EXPECT_EQ(std::string(InstanceValue(StationPlaced(47), "noteText").text()).rfind("We need to replace", 0), 0u);
    EXPECT_FALSE(InstanceValue(StationPlaced(35), "noteText").isUndefined());
}

}  // namespace
