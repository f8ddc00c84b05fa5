// The Root Vent room code on the real room: the arrival kept by the room the
// player comes from, the closet's blocks gone once the lever's link is set, and
// the settings the codes give (exits, pick-ups, the hanging spiders' waypoints
// 64 px from where they hang, links, the reward locker, the shelf, the blocks
// drawn without their top, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int32_t kRootVentStage = 82;

ZMObjectBase* RootVentPlaced(int32_t n) { return RoomCode_Instance(n); }

class RootVentRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionVent);
    }
    // Play runs: nothing loads, and the unfocused test window's pause is lifted.
    static void RootVentPlay() {
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
    }
    static void SetRootVentUnlock(int32_t flag, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kRootVentStage ? CValue(unlock[kRootVentStage]) : CValue();
        row[flag] = value;
        unlock[kRootVentStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(RootVentRoomCodeTest, TheArrivalIsKeptByTheRoomThePlayerComesFrom) {
    const struct {
        const char* what;
        int32_t from;
        bool fromSewer;
    } cases[] = {
        {"from Sewer Access", rm::rm_stage_ionSewer, true},
        {"from Sub Floor", rm::rm_stage_ionSink, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(3));
        EXPECT_EQ(RootVentPlaced(0) != nullptr, c.fromSewer);
        EXPECT_EQ(RootVentPlaced(3) != nullptr, !c.fromSewer);
    }
}

TEST_F(RootVentRoomCodeTest, TheClosetsBlocksGoOnceTheLeverIsPulledWhenThePlayerSeesThem) {
    for (double pulled : {0.0, 1.0}) {
        SCOPED_TRACE(pulled);
        SetRootVentUnlock(1, pulled);
        EnterAs(rm::rm_stage_ionSink);
        RootVentPlay();
        Run(30);
        // Blocks out of view rest: the player stands on the east ledge, before the closet.
        ZMObjectBase* player = FirstInstance(obj::o_player);
        ASSERT_NE(player, nullptr);
        Set(player, "x", 800);
        Set(player, "y", 223);
        Run(60);
        for (int32_t n : {11, 13}) EXPECT_EQ(RootVentPlaced(n) != nullptr, pulled == 0) << n;
    }
    SetRootVentUnlock(1, 0);
}

TEST_F(RootVentRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ionSink);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {2, "destination", rm::rm_stage_ionSink}, {7, "destination", rm::rm_stage_ionSewer},
        {1, "lid", 3},        {4, "lid", 2},         {5, "lid", 1},      {6, "lid", 4},
        {11, "destroyable", 1}, {11, "unlockid", 1}, {12, "unlockid", 1}, {13, "unlockid", 1},
        {15, "unlockid", 2},  {15, "lid", 5},        {16, "platform", 1}, {17, "drawTop", 0},
        {18, "drawTop", 0},
    };
    for (const auto& s : settings) {
        ASSERT_NE(RootVentPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RootVentPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    const struct {
        int32_t n;
        double offset;
    } spiders[] = {{10, -64}, {14, 64}};
    for (const auto& s : spiders) {
        const RoomPlacedInstance* placed = RoomCode_Record(s.n);
        ASSERT_NE(placed, nullptr) << s.n;
        ASSERT_NE(RootVentPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(RootVentPlaced(s.n), "waypoint_ty"), placed->y + s.offset) << "code " << s.n;
    }
    for (int32_t n : {8, 9}) EXPECT_NE(RootVentPlaced(n), nullptr) << n;
}

}  // namespace
