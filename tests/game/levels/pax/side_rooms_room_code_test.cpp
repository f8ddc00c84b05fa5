// The room code of the Clone Center's and Storage Hub's side rooms (Flux Booster,
// Sub Valve) on their real rooms: the hard-mode-only instances by difficulty, the
// settings by code number, the weather kept from the room before, the switches and
// lamps by their values, and the loot slot the item shares with the trader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The tests enter two small rooms with a chosen previous room, difficulty and set of globals, then
// compare the instances placed by code number with tables or with their placement records. What a
// room should react to is set before it is entered. Checks on what the room start gives read at
// once, while those on weather, switches, lamps and loot first run two frames. Tests that change a
// mode global put it back to 0 at the end.
constexpr int32_t kSubValve = 57;

class SideRoomsRoomCodeTest : public UtilityTest {
protected:
    // No frame is run here; a test that needs the instances to have stepped calls Run itself.
    void EnterFrom(int32_t room, int32_t from, double hardmode) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(room);
    }
    // A number variable of the live instance placed with code n (a missing one fails).
    static double Of(int32_t n, const char* name) {
        ZMObjectBase* instance = RoomCode_Instance(n);
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        // The -1 keeps a null away from Number, and the failure is already recorded by then.
        EXPECT_NE(instance, nullptr) << "code " << n;
        return instance ? Number(instance, name) : -1;
    }
};

TEST_F(SideRoomsRoomCodeTest, TheHardModeOnlyInstancesComeFromDifficultyOne) {
    const struct {
        int32_t room;
        std::vector<int32_t> hardOnly;
        // Number of codes in the room, used as an exclusive bound: 16 means codes 0 to 15.
        int32_t codes;
    } rooms[] = {{rm::rm_stage_starthide, {3, 6, 7, 8}, 16}, {rm::rm_stage_cavehide, {3, 10, 11}, 15}};
    for (const auto& r : rooms) {
        for (double hardmode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "room " << r.room << " hardmode " << hardmode);
            EnterFrom(r.room, rm::rm_stats, hardmode);
            for (int32_t n = 0; n < r.codes; ++n) {
                ASSERT_TRUE(RoomCode_Placed(n)) << "code " << n;
                const bool hardOnly = std::find(r.hardOnly.begin(), r.hardOnly.end(), n) != r.hardOnly.end();
                // Code 3 is hard-only in both rooms, so at hardmode 0 it must be gone and at 1 or
                // 2 alive; code 4 must be alive at all three.
                EXPECT_EQ(RoomCode_Instance(n) != nullptr, !hardOnly || hardmode > 0) << "code " << n;
            }
        }
    }
}

TEST_F(SideRoomsRoomCodeTest, TheCodesGiveTheirSettings) {
    const struct {
        int32_t room, n;
        const char* variable;
        double value;
    } rows[] = {
        {rm::rm_stage_starthide, 0, "destination", rm::rm_stage_start},
        {rm::rm_stage_starthide, 1, "unlockid", 1},
        {rm::rm_stage_starthide, 2, "unlockid", 1},
        {rm::rm_stage_starthide, 4, "lid", 2},
        {rm::rm_stage_starthide, 4, "myid", 13},
        {rm::rm_stage_starthide, 5, "lid1", 3},
        {rm::rm_stage_starthide, 5, "lid4", 6},
        {rm::rm_stage_starthide, 9, "myid", 2},
        {rm::rm_stage_starthide, 10, "myid", 0},
        {rm::rm_stage_starthide, 11, "myid", 3},
        {rm::rm_stage_starthide, 12, "myid", 3},
        {rm::rm_stage_starthide, 13, "myid", 2},
        {rm::rm_stage_starthide, 14, "myid", 0},
        {rm::rm_stage_starthide, 15, "lid", 1},
        {rm::rm_stage_cavehide, 0, "destination", rm::rm_stage_cave},
        {rm::rm_stage_cavehide, 1, "lid", 1},
        {rm::rm_stage_cavehide, 8, "lid", 2},
        {rm::rm_stage_cavehide, 9, "lid1", 3},
        {rm::rm_stage_cavehide, 9, "lid2", 4},
        {rm::rm_stage_cavehide, 9, "lid3", 5},
        {rm::rm_stage_cavehide, 9, "lid4", 6},
        {rm::rm_stage_cavehide, 12, "myid", 5},
        {rm::rm_stage_cavehide, 13, "lid", 6},
        {rm::rm_stage_cavehide, 13, "myid", 13},
        {rm::rm_stage_cavehide, 14, "unlockid", 6},
    };
    // No room has index -1, so the first row always enters. Rows of one room stand together, so
    // each room is entered once; a row out of place would only cost another entry.
    int32_t entered = -1;
    for (const auto& r : rows) {
        if (r.room != entered) EnterFrom(r.room, rm::rm_stats, 2);
        entered = r.room;
        EXPECT_EQ(Of(r.n, r.variable), r.value) << "room " << r.room << " code " << r.n << " " << r.variable;
    }
}

TEST_F(SideRoomsRoomCodeTest, PatrolsAndPathsAreGivenFromThePlacedPosition) {
    // Code 3 is one of this room's hard-only instances, so the difficulty must be above 0 for its
    // patrol to be read.
    EnterFrom(rm::rm_stage_cavehide, rm::rm_stage_cave, 2);
    // The second number is the distance to the right of the placed x: with 80, an enemy placed at
    // x 200 has its waypoint at 280.
    for (const auto& [n, far] : {std::pair{2, 80}, std::pair{3, 96}}) {
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ASSERT_NE(placed, nullptr) << n;
        EXPECT_EQ(Of(n, "waypoint_tx"), placed->x + far) << n;
    }
    const struct {
        int32_t room, n;
        double dy;
    } paths[] = {{rm::rm_stage_cavehide, 4, 128},   {rm::rm_stage_cavehide, 5, -128}, {rm::rm_stage_cavehide, 6, -128},
                 {rm::rm_stage_cavehide, 7, 128},   {rm::rm_stage_cavehide, 10, 128}, {rm::rm_stage_cavehide, 11, 128},
                 {rm::rm_stage_starthide, 7, 128}};
    // The room entered above is still the current one, so the cavehide rows use it at hardmode 2,
    // which keeps the hard-only codes 10 and 11. Only the last row enters again, at hardmode 1,
    // enough for the hard-only code 7.
    int32_t entered = rm::rm_stage_cavehide;
    for (const auto& p : paths) {
        if (p.room != entered) EnterFrom(p.room, rm::rm_stats, 1);
        entered = p.room;
        // The record holds the position from the room's data, so the expected path does not depend
        // on where the instance is now.
        const RoomPlacedInstance* placed = RoomCode_Record(p.n);
        ASSERT_NE(placed, nullptr) << p.n;
        EXPECT_EQ(Of(p.n, "points"), 1) << p.n;
        ZMObjectBase* enemy = RoomCode_Instance(p.n);
        // Of has already recorded the missing instance; skipping it lets the other paths be
        // checked.
        if (enemy == nullptr) continue;
        // The path is an array of two points, each an x and y pair: the placed position, then one
        // straight above or below it. For code 5, with dy -128, a placed y of 300 gives a second y
        // of 172. The variable points is 1 although two entries are stored.
        const CValue cpo = InstanceValue(enemy, "cpo");
        ASSERT_TRUE(cpo.isArray()) << p.n;
        ASSERT_EQ(cpo.length(), 2) << p.n;
        const CValue first = cpo[0], second = cpo[1];
        EXPECT_EQ(first[0].real(), placed->x) << p.n;
        EXPECT_EQ(first[1].real(), placed->y) << p.n;
        EXPECT_EQ(second[0].real(), placed->x) << p.n;
        EXPECT_EQ(second[1].real(), placed->y + p.dy) << p.n;
    }
}

TEST_F(SideRoomsRoomCodeTest, TheWeatherOfTheRoomBeforeGoesOn) {
    for (int32_t room : {rm::rm_stage_starthide, rm::rm_stage_cavehide}) {
        // Set again for each room, so the second pass does not depend on what the first left
        // behind.
        SetGlobal("rain", 96);
        SetGlobal("thunder", 1);
        EnterFrom(room, rm::rm_stats, 0);
        Run(2);
        EXPECT_EQ(GlobalValue("rain").real(), 96) << room;
        EXPECT_EQ(GlobalValue("thunder").real(), 1) << room;
        EXPECT_EQ(GlobalValue("snow").real(), 0) << room;
        SetGlobal("thunder", 0);
    }
}

TEST_F(SideRoomsRoomCodeTest, TheFluxBoosterSwitchesAndLampsShowTheCurrentNoob) {
    SetGlobal("noob", 2);
    EnterFrom(rm::rm_stage_starthide, rm::rm_stats, 0);
    Run(2);
    // The settings table gives switches 9, 10 and 11 the myid 2, 0 and 3; with noob at 2 only
    // switch 9 matches.
    for (const auto& [n, current] : {std::pair{9, true}, std::pair{10, false}, std::pair{11, false}}) {
        ASSERT_NE(RoomCode_Instance(n), nullptr) << n;
        EXPECT_EQ(Get(RoomCode_Instance(n), "sprite_index"), current ? spr::spr_309 : spr::spr_312) << "switch " << n;
    }
    // The lamps are not in the switches' order: 13 has myid 2, 12 has 3 and 14 has 0, so 13 is the
    // lit one.
    for (const auto& [n, lit] : {std::pair{13, true}, std::pair{12, false}, std::pair{14, false}}) {
        ASSERT_NE(RoomCode_Instance(n), nullptr) << n;
        EXPECT_EQ(Get(RoomCode_Instance(n), "image_index"), lit ? 5 : 0) << "lamp " << n;
    }
    SetGlobal("noob", 0);
}

TEST_F(SideRoomsRoomCodeTest, TheSubValveLampIsLitInHardcoreMode) {
    for (double hardcore : {0, 1}) {
        SetGlobal("hardcore", hardcore);
        // The room is entered afresh for each value, with hardmode left at 0, so the lamp's change
        // comes from hardcore and not from the difficulty.
        EnterFrom(rm::rm_stage_cavehide, rm::rm_stage_cave, 0);
        Run(2);
        ASSERT_NE(RoomCode_Instance(12), nullptr);
        EXPECT_EQ(Get(RoomCode_Instance(12), "image_index"), hardcore > 0 ? 5 : 0) << hardcore;
    }
    SetGlobal("hardcore", 0);
}

TEST_F(SideRoomsRoomCodeTest, TheSubValveItemSharesItsSlotWithTheTradersFourthStock) {
    CValue drop = GlobalValue("stage_drop");
    // Reading the stage's row needs an array longer than 57; otherwise the row starts as an empty
    // value and gets its slot below.
    CValue row = drop.isArray() && drop.length() > kSubValve ? CValue(drop[kSubValve]) : CValue();
    // Slot 6 is both the lid of code 13, the item, and the lid4 of code 9, the trader, as the
    // settings table shows.
    row[6] = 1;
    drop[kSubValve] = row;
    // The row goes back into the array and the array into the global before the entry, so the room
    // start finds the slot taken.
    SetGlobal("stage_drop", drop);
    EnterFrom(rm::rm_stage_cavehide, rm::rm_stage_cave, 0);
    Run(2);
    EXPECT_TRUE(RoomCode_Placed(13));
    EXPECT_EQ(RoomCode_Instance(13), nullptr) << "slot 6 is recorded: the item is taken";
    // The taken slot removes the item alone; the trader stays.
    EXPECT_NE(RoomCode_Instance(9), nullptr);
}

}  // namespace
