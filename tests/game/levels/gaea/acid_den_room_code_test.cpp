// The Acid Den room code on the real room: the arrival kept by the room the
// player comes from, and the settings the codes give (exits, the rolled and the
// fixed chests, the one-way platforms, the lamp's radius, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* AcidDenPlaced(int32_t n) { return RoomCode_Instance(n); }

class AcidDenRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionToxic);
    }
};

TEST_F(AcidDenRoomCodeTest, ExactlyOneArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool fromBunker;
    } cases[] = {
        {"from the Gaea Bunker", rm::rm_stage_ionWild, true},
        {"from the Gaea Portal", rm::rm_stage_ionDark, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(7));
        ASSERT_TRUE(RoomCode_Placed(16));
        EXPECT_EQ(AcidDenPlaced(7) != nullptr, !c.fromBunker);
        EXPECT_EQ(AcidDenPlaced(16) != nullptr, c.fromBunker);
    }
}

TEST_F(AcidDenRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_light_create_ext", "scr_inv_get_drop_random"});
    EnterAs(rm::rm_stage_ionDark);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionDark}, {18, "destination", rm::rm_stage_ionWild},
        {1, "lid", 1}, {2, "lid", 2}, {19, "lid", 3},
    };
    for (const auto& s : settings) {
        ASSERT_NE(AcidDenPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(AcidDenPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
        ASSERT_NE(AcidDenPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(AcidDenPlaced(n), "platform"), 1) << "code " << n;
    }
    EXPECT_EQ(spy.Count("scr_inv_get_drop_random"), 2u) << "one roll for each of the two chests";
    // The radius is there before the lamp's create event, which sizes its light by it (radius / 80).
    const RoomPlacedInstance* lamp = RoomCode_Record(5);
    ASSERT_NE(lamp, nullptr);
    EXPECT_GE(lamp->preCreateCode, 0);
    int made = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
        if (a.at(1).real() != lamp->x || a.at(2).real() != lamp->y) continue;
        EXPECT_DOUBLE_EQ(a.at(3).real(), 1.6);
        ++made;
    }
    EXPECT_EQ(made, 1);
}

}  // namespace
