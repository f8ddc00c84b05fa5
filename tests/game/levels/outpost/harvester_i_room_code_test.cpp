// The Harvester I room code on the real room: the exit, the chest, the two
// link groups, the one-way steps and the trigger's line the codes set, the same
// from every way in and mode.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters the real room twice, with different previous rooms and hard modes, and holds both entries
// to one set of tables. HarvesterIPlaced finds the live instance of a code, and a null ends the
// test before anything is read from it. The codes' variables are checked in one table and the
// platform flag in a separate list; codes 4, 9, 16 and 19 are in both.
ZMObjectBase* HarvesterIPlaced(int32_t n) { return RoomCode_Instance(n); }

class HarvesterIRoomCodeTest : public UtilityTest {};

TEST_F(HarvesterIRoomCodeTest, EveryEntryGetsTheSameSettings) {
    struct Setting {
        int32_t n;
        const char* variable;
        double value;
    };
    const Setting settings[] = {
        {0, "destination", rm::rm_stage_ionFinale}, {1, "lid", 1}, {12, "trigid", 449},
        {2, "unlockid", 1},  {3, "unlockid", 1},  {10, "unlockid", 1}, {11, "unlockid", 1},
        {13, "unlockid", 1}, {14, "unlockid", 1}, {21, "unlockid", 1},
        {4, "unlockid", 2},  {9, "unlockid", 2},  {16, "unlockid", 2}, {19, "unlockid", 2},
    };
    const int32_t platforms[] = {4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20};
    // The two entries differ in the room left and in the mode at once, so a failure in only the
    // second doesn't say which of the two caused it.
    const struct {
        int32_t from;
        double hardmode;
    } entries[] = {{rm::rm_stage_ionFinale, 0}, {rm::rm_saveslot, 2}};
    for (const auto& e : entries) {
        SCOPED_TRACE(testing::Message() << "from " << e.from << " hardmode " << e.hardmode);
        SetGlobal("stage_prev", e.from);
        SetGlobal("hardmode", e.hardmode);
        // Set again for each entry, because the first one leaves the expected 0.8 and 0 behind and
        // the second would then pass without the room code writing anything.
        SetGlobal("darkness", 0);
        SetGlobal("rain", 1);
        Enter(rm::rm_stage_ionOutrap);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (const Setting& s : settings) {
            ASSERT_NE(HarvesterIPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(HarvesterIPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        for (int32_t n : platforms) {
            ASSERT_NE(HarvesterIPlaced(n), nullptr) << n;
            EXPECT_EQ(Number(HarvesterIPlaced(n), "platform"), 1) << "code " << n;
        }
    }
}

}  // namespace
