// Ice City is playable: from the Wildlands' arrival along the street over the
// step to the closet's door at its far end, and back to the Wildlands. The gear
// item hidden in the closet's wooden box shows once the box is broken.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/walk_fixture.h"

namespace {

class IceCityWalkTest : public WalkTest {
protected:
    IceCityWalkTest() { m_untilHandOver = true; }
};

TEST_F(IceCityWalkTest, AlongTheStreetAndBackToWildlands) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionIcity, {.from = rm::rm_stage_wildlands}));
    ASSERT_TRUE(WalkToSide(1, 480)) << "to the closet's door";
    EXPECT_TRUE(WalkToCode(3, 500)) << "to Wildlands";
}

TEST_F(IceCityWalkTest, TheClosetsHiddenItemShowsOnceItsBoxIsBroken) {
    constexpr int32_t kHiddenItem = 17;
    ASSERT_TRUE(Arrive(rm::rm_stage_ionIcity, {.from = rm::rm_stage_wildlands}));
    Run(120);  // past the room's first second, when a free item shows
    ZMObjectBase* item = RoomCode_Instance(kHiddenItem);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(Builtin(item, b_object_index).get().real(), obj::o_item) << "the code's iBlocked is a lying item's";
    EXPECT_EQ(InstanceValue(item, "iBlocked").real(), 1) << "hidden while the box stands over it";
    const double box = CallBuiltin("instance_position", {Builtin(item, b_x).get(), Builtin(item, b_y).get() - 2,
                                                         obj::o_block_woodbox}).real();
    ASSERT_GE(box, 0) << "a box over the item";
    CallBuiltin("instance_destroy", {box});
    Run(2);
    EXPECT_EQ(InstanceValue(item, "iBlocked").real(), 0) << "shown once the box is gone";
}

}  // namespace
