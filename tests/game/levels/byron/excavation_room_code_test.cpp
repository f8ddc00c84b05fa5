// The Excavation room code on the real room: exactly one arrival kept by whether
// the player came from Core Factory, the dimmed, dry and quiet room on every
// start, the wheelers' octagon loops from their own places, the consoles drawn
// 100 nearer the front, the random drop, and the settings every code gives:
// exits, terminals, teleporters, movers, one-way, held and resting blocks, the
// plugs, doors, switches, plates, hatches, laser barriers, lanterns and loot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the Excavation from a chosen neighbour and checks the placed instances by code number.
// Positions are compared with the placement records, depths with an instance made on the spot, and
// drawn items with a counter that stands in for the random script. The plain values are gathered
// into one list, partly written out and partly built from smaller tables of targets, lifts and
// flags, and a single loop compares them.
ZMObjectBase* ExcavationPlaced(int32_t n) { return RoomCode_Instance(n); }

class ExcavationRoomCodeTest : public UtilityTest {
protected:
    // The previous room is set before entry because the arrival codes choose by it.
    void EnterFrom(int32_t room) {
        SetGlobal("stage_prev", room);
        Enter(rm::rm_stage_underground);
    }
};

TEST_F(ExcavationRoomCodeTest, ExactlyOneArrivalStaysAndEveryStartIsDimAndQuiet) {
    // Only Core Factory keeps code 14; a load falls on the same side as Steam Ravine and keeps
    // code 3.
    const struct {
        const char* what;
        int32_t from;
        int32_t kept, removed;
    } arrivals[] = {
        {"from Core Factory", rm::rm_stage_factory, 14, 3},
        {"from Steam Ravine", rm::rm_stage_fall, 3, 14},
        {"a load", rm::rm_saveslot, 3, 14},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        // All four globals start away from their expected values, and again on every pass, so a
        // start that left one alone would fail.
        SetGlobal("darkness", 0.9);
        SetGlobal("thunder", 1);
        SetGlobal("rain", 64);
        SetGlobal("snow", 1);
        EnterFrom(a.from);
        ASSERT_TRUE(RoomCode_Placed(a.kept) && RoomCode_Placed(a.removed));
        EXPECT_NE(ExcavationPlaced(a.kept), nullptr);
        EXPECT_EQ(ExcavationPlaced(a.removed), nullptr);
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
        for (const char* global : {"thunder", "rain", "snow"}) {
            // The kind is checked apart from the value, so that a zero stored as something else,
            // such as a boolean false, does not pass as a number.
            EXPECT_EQ(GlobalValue(global).kind(), uint32_t(VALUE_REAL)) << global;
            EXPECT_EQ(GlobalValue(global).real(), 0) << global;
        }
    }
}

TEST_F(ExcavationRoomCodeTest, TheWheelersLoopRoundAnOctagonFromTheirOwnPlaces) {
    EnterFrom(rm::rm_stage_fall);
    // Relative to the placed position, clockwise on screen since y grows downwards, from the upper
    // right corner round to the wheeler's own place. Placed at (500, 300), row 0 is (564, 300),
    // row 1 is (572, 308) and row 7 is (500, 300).
    const double offsets[8][2] = {{64, 0}, {72, 8}, {72, 24}, {64, 32}, {0, 32}, {-8, 24}, {-8, 8}, {0, 0}};
    for (int32_t n : {90, 91, 92}) {
        SCOPED_TRACE(n);
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ZMObjectBase* wheeler = ExcavationPlaced(n);
        ASSERT_TRUE(placed != nullptr && wheeler != nullptr);
        // This is the index of the last row, not the number of rows: the array below has eight,
        // numbered 0 to 7.
        EXPECT_EQ(Number(wheeler, "points"), 7);
        const CValue cpo = InstanceValue(wheeler, "cpo");
        // Kind and length are asserted before the loop indexes into the array, since it reads all
        // eight rows.
        ASSERT_TRUE(cpo.isArray());
        ASSERT_EQ(cpo.length(), 8);
        for (int i = 0; i < 8; ++i) {
            // Each row is itself an array, so the element is wrapped in a CValue again before its
            // x at index 0 and its y at index 1 are read.
            EXPECT_EQ(CValue(CValue(cpo[i])[0]).real(), placed->x + offsets[i][0]) << "row " << i;
            EXPECT_EQ(CValue(CValue(cpo[i])[1]).real(), placed->y + offsets[i][1]) << "row " << i;
        }
    }
}

TEST_F(ExcavationRoomCodeTest, TheConsolesAreDrawnAHundredNearerTheFrontThanTheirKind) {
    EnterFrom(rm::rm_stage_fall);
    // A console of the same kind made here keeps its create event's depth.
    const CValue made = CallBuiltin("instance_create_depth", {0, 0, 0, obj::o_deko_computer});
    ZMObjectBase* plain = Instance_Find(made.toInt());
    ASSERT_NE(plain, nullptr);
    for (int32_t n : {63, 64}) {
        ASSERT_NE(ExcavationPlaced(n), nullptr) << n;
        // A lower depth is drawn nearer the front, so a kind with depth 200 must give 100 here.
        EXPECT_EQ(Get(ExcavationPlaced(n), "depth"), Get(plain, "depth") - 100) << "code " << n;
    }
}

TEST_F(ExcavationRoomCodeTest, ThePickUpDrawsItsItemOnEveryStart) {
    CallSpy spy({"scr_inv_get_drop_random"});
    // Shared by both entries through the reference capture, so each call of the script gets a
    // number of its own.
    double next = 30;
    spy.Answer("scr_inv_get_drop_random", [&next](const CallSpy::Args&) { return CValue(next++); });
    EnterFrom(rm::rm_stage_fall);
    ASSERT_NE(ExcavationPlaced(55), nullptr);
    EXPECT_EQ(Number(ExcavationPlaced(55), "myid"), 30);
    EXPECT_EQ(Number(ExcavationPlaced(55), "lid"), 5);
    EnterFrom(rm::rm_stage_fall);
    // The 31 shows two things: the item was drawn again, and the first entry called the script
    // only once, as a further call would have used this number up.
    EXPECT_EQ(Number(ExcavationPlaced(55), "myid"), 31);
    EXPECT_EQ(Number(ExcavationPlaced(55), "lid"), 5);
}

TEST_F(ExcavationRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterFrom(rm::rm_stage_fall);
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    std::vector<Setting> settings = {
        {48, "destination", rm::rm_stage_fall},
        {49, "destination", rm::rm_stage_factory},
        {0, "lid", 4},
        {15, "lid", 1},
        {16, "lid", 2},
        {17, "lid", 3},
        {68, "lid", 6},
        {68, "myid", 32},
        {77, "lid", 7},
        {77, "sBig", 1},
        {2, "tid", 1},
        {2, "super", 0},
        {9, "tid", 2},
        {9, "lvlup", 1},
        {10, "tid", 4},
        {10, "super", 0},
        {41, "move", 1},
        {41, "mo_dist_max", 128},
        {41, "platform", 1},
        {65, "platform", 1},
        {65, "mo_dist_max", 160},
        {65, "dir", 1},
        {65, "bottom", 1},
        {65, "move", 2},
        {56, "myid", 3},
        {57, "myid", 1},
        {58, "myid", 2},
        {59, "myid", 3},
        {60, "myid", 1},
        {61, "myid", 2},
        {74, "unlockid", 5},
        {74, "spawn", 1},
        {85, "unlockid", 6},
        {85, "spawn", 2},
        {86, "unlockid", 6},
        {94, "unlockid", 4},
        {94, "spawn", 4},
        {94, "hide", 1},
    };
    // Kept apart from the list above because x and y belong together; each row becomes a tarx and
    // a tary entry. Codes 25 and 28 share one target.
    const struct {
        int32_t n;
        double x, y;
    } targets[] = {{18, 328, 48}, {19, 216, 48}, {24, 32, 344},   {25, 160, 472},  {27, 912, 496},
                   {28, 160, 472}, {29, 1216, 576}, {81, 1530, 350}, {82, 1880, 110}};
    for (const auto& t : targets) {
        settings.push_back({t.n, "tarx", t.x});
        settings.push_back({t.n, "tary", t.y});
    }
    const struct {
        int32_t n;
        double distance;
    } lifts[] = {{22, 152}, {30, 112}, {47, 80}};
    // The three lifts differ only in distance, so the other settings are written once. Code 65 has
    // the opposite dir and is therefore spelled out in the list above.
    for (const auto& l : lifts) {
        settings.push_back({l.n, "mo_dist_max", l.distance});
        settings.push_back({l.n, "dir", -1});
        settings.push_back({l.n, "bottom", 1});
        settings.push_back({l.n, "move", 2});
    }
    // Flags 1 to 4 with the codes that carry them in unlockid. Flags 5 and 6, and code 94 with
    // flag 4, are in the list above beside their spawn values.
    const struct {
        int32_t flag;
        std::vector<int32_t> codes;
    } flags[] = {{1, {52, 56, 57, 58}}, {2, {50, 53}}, {3, {51, 54, 59, 60, 61}}, {4, {69, 70, 71, 72, 76, 79, 80}}};
    for (const auto& f : flags)
        for (int32_t n : f.codes) settings.push_back({n, "unlockid", double(f.flag)});
    // These codes collect rows from several places: code 59 must hold myid 3, unlockid 3, elements
    // 3 and tier 1.
    for (int32_t n : {59, 60, 61}) {
        settings.push_back({n, "elements", 3});
        settings.push_back({n, "tier", 1});
    }
    // Five of the seven codes listed under flag 4; 76 and 79 are not checked for these two
    // variables.
    for (int32_t n : {69, 70, 71, 72, 80}) {
        settings.push_back({n, "noCam", 1});
        settings.push_back({n, "playerpass", 1});
    }
    for (int32_t n : {1, 8, 20, 21, 23, 26, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 75})
        settings.push_back({n, "platform", 1});
    for (int32_t n : {4, 73, 93}) settings.push_back({n, "ladderkill", 1});
    for (int32_t n : {5, 6, 7, 11, 12, 13}) settings.push_back({n, "water", 1});
    for (int32_t n : {62, 66, 67, 87, 88, 89}) settings.push_back({n, "bottom", 1});
    for (int32_t n : {83, 84}) settings.push_back({n, "active", 1});
    // Runs after all the tables have been added, so a row appended below this loop would go
    // unchecked.
    for (const Setting& s : settings) {
        ZMObjectBase* it = ExcavationPlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The note is compared outside the list because a Setting holds only a number, while this
    // value is whatever scr_text returns for 75.
    ASSERT_NE(ExcavationPlaced(78), nullptr);
    EXPECT_EQ(InstanceValue(ExcavationPlaced(78), "noteText"), CallScript("scr_text", {75}));
}

}  // namespace
