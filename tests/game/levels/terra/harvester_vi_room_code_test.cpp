// The Harvester VI room code on the real room: one arrival kept by whether the
// player comes from Canyon Pass, the vault's blocks gone once the decision terminal's link
// is set, and the settings the codes give (exits, the hint at the tanks,
// pick-ups, the one-way shelf, the decision terminal's link, weather).
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

constexpr int32_t kHarvesterViStage = 87;

ZMObjectBase* HarvesterViPlaced(int32_t n) { return RoomCode_Instance(n); }

class HarvesterViRoomCodeTest : public UtilityTest {
protected:
    void EnterAs(int32_t from) {
        SetGlobal("stage_prev", from);
        Enter(rm::rm_stage_ionVantrap);
    }
    // Play runs: nothing loads, and the unfocused test window's pause is lifted.
    static void HarvesterViPlay() {
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        SetGlobal("mouselock", 0);
    }
    static void SetHarvesterViUnlock(int32_t flag, double value) {
        CValue unlock = GlobalValue("stage_unlock");
        CValue row = unlock.isArray() && unlock.length() > kHarvesterViStage ? CValue(unlock[kHarvesterViStage]) : CValue();
        row[flag] = value;
        unlock[kHarvesterViStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(HarvesterViRoomCodeTest, TheArrivalIsKeptByWhetherThePlayerComesFromCanyonPass) {
    const struct {
        const char* what;
        int32_t from;
        bool fromPass;
    } cases[] = {
        {"from Canyon Pass", rm::rm_stage_ionPassage, true},
        {"from Drone Tunnel", rm::rm_stage_ionLadders, false},
        {"from Wind Valley", rm::rm_stage_ionSchlucht, false},
        {"a load", rm::rm_saveslot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAs(c.from);
        ASSERT_TRUE(RoomCode_Placed(0));
        ASSERT_TRUE(RoomCode_Placed(4));
        EXPECT_EQ(HarvesterViPlaced(0) != nullptr, !c.fromPass);
        EXPECT_EQ(HarvesterViPlaced(4) != nullptr, c.fromPass);
    }
}

TEST_F(HarvesterViRoomCodeTest, TheVaultOpensOnceTheHarvesterIsRescued) {
    for (double pulled : {0.0, 1.0}) {
        SCOPED_TRACE(pulled);
        SetHarvesterViUnlock(1, pulled);
        EnterAs(rm::rm_stage_ionLadders);
        HarvesterViPlay();
        Run(60);
        for (int32_t n = 11; n <= 14; ++n) EXPECT_EQ(HarvesterViPlaced(n) != nullptr, pulled == 0) << n;
    }
    SetHarvesterViUnlock(1, 0);
}

TEST_F(HarvesterViRoomCodeTest, TheCodesGiveTheirSettings) {
    SetGlobal("darkness", 0);
    SetGlobal("rain", 64);
    EnterAs(rm::rm_stage_ionLadders);
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.8);
    EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "destination", rm::rm_stage_ionPassage}, {2, "destination", rm::rm_stage_ionLadders},
        {3, "trigid", 329}, {3, "unlockid", 3}, {5, "lid", 2}, {9, "lid", 3},
        {6, "platform", 1}, {7, "platform", 1}, {8, "platform", 1},
        {10, "unlockid", 1}, {11, "unlockid", 1}, {12, "unlockid", 1}, {13, "unlockid", 1}, {14, "unlockid", 1},
    };
    for (const auto& s : settings) {
        ASSERT_NE(HarvesterViPlaced(s.n), nullptr) << s.n;
        EXPECT_EQ(Number(HarvesterViPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
}

}  // namespace
