// The Toxic Pit is playable: from the Gaea Camp's arrival on the drained east pit's floor
// up its stepped bank and along the walkway to the ladder up to the Main Gate, and from
// the Main Gate's arrival, with the pools drained by link 1, down the bank to the Gaea Camp.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

constexpr int32_t kToxicPitWalkStage = 35;

class ToxicPitWalkTest : public WalkTest {
protected:
    ToxicPitWalkTest() { m_untilHandOver = true; }
    void TearDown() override {
        SetLinkOne(0);
        WalkTest::TearDown();
    }
    void SetLinkOne(double value) {
        CValue unlock = GlobalValue("stage_unlock");
        if (!unlock.isArray()) return;
        CValue row = unlock.length() > kToxicPitWalkStage ? CValue(unlock[kToxicPitWalkStage]) : CValue();
        row[1] = value;
        unlock[kToxicPitWalkStage] = row;
        SetGlobal("stage_unlock", unlock);
    }
};

TEST_F(ToxicPitWalkTest, FromTheGaeaCampUpToTheMainGate) {
    EXPECT_TRUE(Walk(rm::rm_stage_park, {.from = rm::rm_stage_ionGaeaCity}, 4, 900));
}

TEST_F(ToxicPitWalkTest, FromTheMainGateWithThePoolsDrainedDownToTheGaeaCamp) {
    EXPECT_TRUE(Walk(rm::rm_stage_park, {.from = rm::rm_stage_gateway, .progress = [this] { SetLinkOne(1); }}, 3,
                     700));
}

}  // namespace
