// The scanner in the generated game: the first stage runs with its scannable
// objects' scan steps live, a scan of one of them is recorded, and the
// encyclopedia page drawn by the controller then lists it.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

namespace {

class ScannerGameRunTest : public UtilityTest {
protected:
    static constexpr int32_t kChestId = 58;
    static double Scanned(int32_t id) {
        const CValue done = GlobalValue("iScanDone");
        return CValue(done[id]).real();
    }
};

TEST_F(ScannerGameRunTest, TheFirstStageRunsScansAChestAndTheEncyclopediaListsIt) {
    ASSERT_NE(Enter(rm::rm_stage_start), nullptr);
    SetGlobal("mouselock", 0);  // no pause for the missing window focus
    SetGlobal("pause", 0);
    SetGlobal("firemode", 0);
    Run(120);
    ASSERT_EQ(Errors(), "");
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ZMObjectBase* chest = FirstInstance(obj::o_stage_loot);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(Scanned(kChestId), 0);
    // The player stands at the chest with the scanner out until the scan is recorded.
    for (int i = 0; i < 200 && Scanned(kChestId) == 0; ++i) {
        Set(player, "x", Get(chest, "x"));
        Set(player, "y", Get(chest, "y"));
        SetGlobal("firemode", 0);
        Run(1);
    }
    EXPECT_GT(Scanned(kChestId), 0);
    SetGlobal("inventory", 5);
    SetGlobal("wikiMode", 0);
    SetGlobal("wikiFilter", 0);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    bool listed = false;
    for (const CallSpy::Args& a : spy.Calls("draw_text_pixel"))
        listed |= std::string(CValue(a.at(0)).text()) == "CHEST" && a.at(1).real() == 117;
    EXPECT_TRUE(listed);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
