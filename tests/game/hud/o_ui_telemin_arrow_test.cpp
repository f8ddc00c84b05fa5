// The teleporter hint arrows of the start stage: hidden until their unlock is
// set, then shown and fading in; the one bound to terminal 3 hides once that
// terminal is uplinked, the other once its disabling unlock is set.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/instance.h"
#include "tests/game/world/world_fixture.h"

namespace {

class TeleporterArrowTest : public WorldTest {
protected:
    static std::vector<ZMObjectBase*> Arrows() {
        std::vector<ZMObjectBase*> arrows;
        for (int32_t i = 0; i < InstanceCount(obj::o_ui_telemin_arrow); ++i)
            arrows.push_back(Instance_Find(CallBuiltin("instance_find", {obj::o_ui_telemin_arrow, i}).toInt()));
        return arrows;
    }
    static bool Shown(ZMObjectBase* arrow) { return Get(arrow, "visible") != 0; }
};

TEST_F(TeleporterArrowTest, TheStartStagesArrowsFollowTheirFlags) {
    EnterStage(rm::rm_stage_start);
    SetStageCell("stage_unlock", 3, 0);
    SetStageCell("stage_unlock", 5, 0);
    SetStageCell("stage_uplink", 3, 0);
    Run(2);
    const std::vector<ZMObjectBase*> arrows = Arrows();
    ASSERT_EQ(arrows.size(), 2u);
    ZMObjectBase* byTerminal = InstanceValue(arrows[0], "tid").real() == 3 ? arrows[0] : arrows[1];
    ZMObjectBase* byUnlock = byTerminal == arrows[0] ? arrows[1] : arrows[0];
    ASSERT_EQ(InstanceValue(byUnlock, "unlockid_disable").real(), 5);
    for (ZMObjectBase* arrow : arrows) EXPECT_FALSE(Shown(arrow)) << "hidden before unlock 3";

    SetStageCell("stage_unlock", 3, 1);
    Run(11);
    for (ZMObjectBase* arrow : arrows) {
        EXPECT_TRUE(Shown(arrow));
        EXPECT_NEAR(Get(arrow, "image_alpha"), 0.2, 0.03) << "fading in by 0.02 a draw";
    }

    SetStageCell("stage_uplink", 3, 1);
    SetStageCell("stage_unlock", 5, 1);
    Run(2);
    EXPECT_FALSE(Shown(byTerminal)) << "terminal 3 uplinked";
    EXPECT_FALSE(Shown(byUnlock)) << "unlock 5 set";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
