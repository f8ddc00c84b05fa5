// The button hint in the start stage of a new game: the companion's talk
// button, hidden while nobody talks, draws nothing; the placed hold-button sign
// over the lever draws its icon; the talk button draws once its owner shows it.
// A placed sign goes once the flag of its group is set.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace showbutton_draw_test {

constexpr int32_t kLeverSign = 29;

class ShowButtonDrawTest : public WalkTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"draw_sprite"}; }

    static std::vector<ZMObjectBase*> Buttons() {
        std::vector<ZMObjectBase*> found;
        const int32_t count = CallBuiltin("instance_number", {obj::o_stage_showbutton}).toInt();
        for (int32_t i = 0; i < count; ++i)
            found.push_back(Instance_Find(CallBuiltin("instance_find", {obj::o_stage_showbutton, i}).toInt()));
        return found;
    }
};

TEST_F(ShowButtonDrawTest, AHiddenTalkButtonDrawsNothingAndAPlacedSignDraws) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionStart));
    Run(2);
    ZMObjectBase* sign = RoomCode_Instance(kLeverSign);
    ZMObjectBase* talk = nullptr;
    for (ZMObjectBase* button : Buttons())
        if (InstanceValue(button, "showBut").real() == 0) talk = button;
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(talk, nullptr) << "the companion's talk button starts hidden";
    EXPECT_EQ(InstanceValue(sign, "showBut").real(), 1) << "a placed sign is shown";

    Spy().Clear();
    Run(2);
    EXPECT_EQ(Spy().CountBy("draw_sprite", talk), 0u) << "hidden: not drawn";
    EXPECT_EQ(Spy().CountBy("draw_sprite", sign), 2u) << "the sign draws each frame";

    SetInstanceValue(talk, "showBut", 1);
    Spy().Clear();
    Run(1);
    EXPECT_EQ(Spy().CountBy("draw_sprite", talk), 1u) << "shown by its owner: drawn";
}

TEST_F(ShowButtonDrawTest, APlacedSignGoesOnceItsGroupsFlagIsSet) {
    constexpr int32_t kIcarPortalStage = 95, kButtonSign = 15, kGroupFlag = 1;
    for (double set : {0.0, 1.0}) {
        SCOPED_TRACE(set);
        ASSERT_TRUE(Arrive(rm::rm_stage_ionIcar, {.progress = [set] {
                                                      CValue unlock = GlobalValue("stage_unlock");
                                                      CValue row = unlock[kIcarPortalStage];
                                                      row[kGroupFlag] = set;
                                                      unlock[kIcarPortalStage] = row;
                                                      SetGlobal("stage_unlock", unlock);
                                                  }}));
        Run(2);
        EXPECT_EQ(RoomCode_Instance(kButtonSign) != nullptr, set == 0);
    }
}

}  // namespace showbutton_draw_test
}  // namespace
