// The generated game: in the Icebreaker stage the wreck a beaten boss
// leaves marks the boss beaten and opens the stage when it goes, ends the
// boss music at the player, and both flags outlast a room change.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class BossRealGameTest : public RunningGameTest {
protected:
    static double Flag(const char* array, int32_t index) {
        const CValue a = GlobalValue(array);
        return a.isArray() && index < a.length() ? a[index].real() : 0;
    }
    static double Slot(int32_t slot) {
        const CValue table = GlobalValue("stage_unlock");
        const int32_t stage = GlobalValue("stage_id").toInt();
        if (!table.isArray() || stage < 0 || stage >= table.length()) return 0;
        const CValue row = table[stage];
        return row.isArray() && slot < row.length() ? row[slot].real() : 0;
    }
};

TEST_F(BossRealGameTest, ABeatenBossesWreckOpensTheIcebreakerStageForGood) {
    Enter(rm::rm_stage_ionIcebreaker);
    Run(30);
    ASSERT_NE(FirstInstance(obj::o_player), nullptr);
    EXPECT_EQ(Flag("stage_boss", 1), 0);
    EXPECT_EQ(Slot(1), 0);
    const double px = GlobalValue("playerx").real();
    const double py = GlobalValue("playery").real();
    // The wreck as the death handling leaves it: the boss's id copied in after its Create.
    CallSpy spy({"scr_create_depth", "scr_enemy_bossunlocks"});
    ZMObjectBase* wreck =
        Instance_Find(CallBuiltin("instance_create_depth", {px + 40, py, 0, obj::o_enemy_down}).toInt());
    ASSERT_NE(wreck, nullptr);
    SetInstanceValue(wreck, "iamboss", 1);
    Run(2);
    EXPECT_EQ(spy.Count("scr_enemy_bossunlocks"), 0u);
    const BuiltinName id("id");
    CallBuiltin("instance_destroy", {Builtin(wreck, id).get()});
    EXPECT_EQ(spy.Count("scr_enemy_bossunlocks"), 1u);
    EXPECT_EQ(Flag("stage_boss", 1), 1);
    EXPECT_EQ(Slot(1), 1);
    int ends = 0;
    for (const CallSpy::Args& a : spy.Calls("scr_create_depth")) {
        if (a.at(3).real() != obj::o_bgm_boss_end) continue;
        ++ends;
        EXPECT_EQ(a.at(0).real(), px);
        EXPECT_EQ(a.at(1).real(), py);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(InstanceCount(obj::o_bgm_boss_end), 1);
    Run(5);
    // Away and back: both flags remain.
    Enter(rm::rm_stage_start);
    Run(5);
    Enter(rm::rm_stage_ionIcebreaker);
    Run(5);
    EXPECT_EQ(Flag("stage_boss", 1), 1);
    EXPECT_EQ(Slot(1), 1);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
