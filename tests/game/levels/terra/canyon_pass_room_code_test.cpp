// The Canyon Pass room code on the real room: one arrival kept by whether the
// player comes from Wind Valley, the flyers kept from hard mode 1 up, and the
// settings the codes give (exits, the lift and moving platforms, fixed teleporter
// targets, the barrier gate, pick-ups and the vault's paired items, the crate,
// jump pads, scan marker, notes, weather).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Checks the room by entering it with a chosen previous room and mode and then reading its placed
// instances by code number. EnterAs sets the globals before it calls Enter, since the codes decide
// during entry which instances stay. Presence is tested in two steps, first that the room has the
// code and then whether its instance is there. The settings are compared through tables, so a new
// setting needs a new row and no new code.
ZMObjectBase* CanyonPassPlaced(int32_t n) { return RoomCode_Instance(n); }

class CanyonPassRoomCodeTest : public UtilityTest {
protected:
    // Sets the mode each time, so a loop over modes or a previous test body's choice does not
    // carry over to an entry that leaves the argument out.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_ionPassage);
    }
};

TEST_F(CanyonPassRoomCodeTest, TheArrivalIsKeptByWhetherThePlayerComesFromWindValley) {
    const struct {
        const char* what;
        int32_t from;
        bool fromValley;
    } cases[] = {
        {"from Wind Valley", rm::rm_stage_ionSchlucht, true},
        {"from Harvester VI", rm::rm_stage_ionVantrap, false},
        {"a load", rm::rm_saveslot, false},
    };
    // Only Wind Valley keeps code 2, and the other two origins keep code 4. The load stands for a
    // previous room that is not a neighbour, and must still leave the player one arrival.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(2));
        ASSERT_TRUE(RoomCode_Placed(4));
        EXPECT_EQ(CanyonPassPlaced(2) != nullptr, c.fromValley);
        EXPECT_EQ(CanyonPassPlaced(4) != nullptr, !c.fromValley);
    }
}

TEST_F(CanyonPassRoomCodeTest, TheFlyersComeFromHardModeOne) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(hardmode);
        EnterAs(rm::rm_stage_ionVantrap, hardmode);
        // Both flyers follow the same threshold: at 0 they must be gone, at 1 and 2 they must be
        // there.
        for (int32_t n : {9, 20}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            EXPECT_EQ(CanyonPassPlaced(n) != nullptr, hardmode >= 1) << "code " << n;
        }
    }
}

TEST_F(CanyonPassRoomCodeTest, TheCodesGiveTheirSettings) {
    // The weather starts from values the room has to change: darkness from 0 to 0.4, and rain,
    // snow and thunder from 1 to 0. Had they started at 0, the checks below would pass even if the
    // room left them alone.
    SetGlobal("darkness", 0);
    for (const char* name : {"rain", "snow", "thunder"}) SetGlobal(name, 1);
    EnterAs(rm::rm_stage_ionVantrap);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.4);
    for (const char* name : {"rain", "snow", "thunder"}) EXPECT_DOUBLE_EQ(GlobalValue(name).real(), 0) << name;
    // In the vault, items 29 and 31 share lid 9, and 30 and 32 share lid 10, while their myid
    // values differ. Keep the two lids equal within each pair when editing these rows.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionSchlucht}, {1, "destination", rm::rm_stage_ionVantrap},
        {3, "dir", 1}, {3, "mo_dist_max", 56}, {3, "move", 2},
        {8, "dir", 1}, {8, "mo_dist_max", 96}, {8, "move", 1},
        {22, "dir", 1}, {22, "mo_dist_max", 56}, {22, "move", 1},
        {5, "lid", 1}, {6, "lid", 3}, {7, "lid", 4}, {19, "lid", 6}, {25, "lid", 7}, {26, "lid", 8}, {33, "lid", 14},
        {18, "myid", 45}, {18, "lid", 5}, {36, "myid", 48}, {36, "lid", 2},
        {29, "myid", 11}, {29, "lid", 9}, {31, "myid", 12}, {31, "lid", 9},
        {30, "myid", 10}, {30, "lid", 10}, {32, "myid", 13}, {32, "lid", 10},
        {10, "unlockid", 2}, {11, "unlockid", 2}, {11, "reverse", 0}, {12, "unlockid", 2}, {12, "onOff", 1},
        {16, "onOff", 1}, {21, "isExplosive", 1}, {23, "moveDist", 0}, {27, "moveDist", 0},
        {34, "scanOb", obj::objBlockTechfly},
    };
    for (const auto& s : settings) {
        ASSERT_NE(CanyonPassPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(CanyonPassPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    // The targets are fixed points, wherever the teleporters stand.
    const struct {
        // Targets are room coordinates, not distances from the pad, so moving a teleporter in the
        // layout must leave its row unchanged.
        int32_t n;
        double x, y;
    } targets[] = {{13, 1215, 290}, {14, 1940, 215}, {15, 944, 210}, {17, 1960, 88}, {24, 1188, 468}};
    for (const auto& t : targets) {
        const RoomPlacedInstance* placed = RoomCode_Record(t.n);
        ZMObjectBase* teleporter = CanyonPassPlaced(t.n);
        ASSERT_NE(placed, nullptr) << t.n;
        ASSERT_NE(teleporter, nullptr) << t.n;
        EXPECT_EQ(Number(teleporter, "tarx"), t.x) << "code " << t.n;
        EXPECT_EQ(Number(teleporter, "tary"), t.y) << "code " << t.n;
        // Fails only when both coordinates match. A pad at 1215, 400 with the target 1215, 290
        // passes, since it still moves the player.
        EXPECT_FALSE(placed->x == t.x && placed->y == t.y) << "code " << t.n << " stands on its own target";
    }
    const struct {
        int32_t n;
        const char* start;
    } notes[] = {{28, "In case of emergency, the laser barriers"}, {35, "Activate your Shield on the Tech Platform"}};
    for (const auto& note : notes) {
        ASSERT_NE(CanyonPassPlaced(note.n), nullptr) << note.n;
        const std::string text = InstanceValue(CanyonPassPlaced(note.n), "noteText").text();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The rest of the note may change without failing it.
        EXPECT_EQ(text.rfind(note.start, 0), 0u) << "code " << note.n << ": " << text;
    }
}

}  // namespace
