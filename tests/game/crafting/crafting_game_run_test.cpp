// The crafting state in a running game: the controller's artifact list,
// printer variables and skill texts; the printer and constructor pages run
// by the controller's own frames; and the row that stage 94 shares with them.
#include <gtest/gtest.h>

#include "engine/code/exception.h"
#include "engine/object/object.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

class CraftingGameRunTest : public RunningGameTest {
protected:
    static bool Within(const CValue& v, double low, double high) {
        if (v.isUndefined() || v.isString() || v.isArray() || v.isObject()) return false;
        return v.real() >= low && v.real() <= high;
    }
};

TEST_F(CraftingGameRunTest, TheControllerHoldsTheTablesAfterTheFirstStage) {
    ZMObjectBase* control = Enter(rm::rm_stage_start);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(InstanceValue(control, "iArtifacts").length(), 11);
    EXPECT_EQ(InstanceValue(control, "iPrintMax").real(), 180);
    EXPECT_EQ(InstanceValue(control, "artifactCost").real(), 1200);
    const CValue texts = InstanceValue(control, "skilld");
    ASSERT_EQ(texts.length(), 89);
    const CValue first = texts[1];
    EXPECT_EQ(std::string(first.text()).rfind("A-1 ", 0), 0u);
    EXPECT_EQ(GlobalValue("skill").length(), 89);
    EXPECT_EQ(GlobalValue("skillstotal").length(), 5);
    EXPECT_EQ(CallScript("scrInvArtifactsGetAll").real(), 0);
}

TEST_F(CraftingGameRunTest, ThePrinterAndConstructorPagesRunInTheControllersFrames) {
    ZMObjectBase* control = Enter(rm::rm_stage_start);
    ASSERT_NE(control, nullptr);
    SetGlobal("inventory", 6);
    Run(3);
    EXPECT_EQ(GlobalValue("rido").real() >= 1 && GlobalValue("rido").real() <= 10, true);
    SetGlobal("inventory", 7);
    Run(1);
    EXPECT_EQ(InstanceValue(control, "iConstructor").length(), 14);
    Run(2);
    EXPECT_EQ(InstanceValue(control, "listEnd").real(), 13);
    SetGlobal("inventory", 0);
    Run(2);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

// Row 94 of the stage tables holds the artifacts and upgrades, and stage 94 is
// also Neon City: nothing placed there may set an upgrade (lid 1-13) or an
// artifact (unlockid 1-10) flag.
TEST_F(CraftingGameRunTest, NeonCitySetsNoFlagOfTheSharedRow) {
    try {
        Enter(rm::rm_stage_ionCity);
        Run(1);
    } catch (const ZMTSKException& e) {
        FAIL() << e.Message();
    }
    int checked = 0;
    for (int32_t index = 0; index < Object_Count(); ++index) {
        const CObject* object = Object_GetByIndex(index);
        for (const CObjectInstanceNode* node = object ? object->m_instances.first : nullptr; node; node = node->next) {
            ++checked;
            const CValue lid = InstanceValue(node->instance, "lid");
            const CValue unlockid = InstanceValue(node->instance, "unlockid");
            EXPECT_FALSE(Within(lid, 1, 13)) << "object " << index;
            EXPECT_FALSE(Within(unlockid, 1, 10)) << "object " << index;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
