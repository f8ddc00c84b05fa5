// Hazard zones a room places over the player's way: the damage area, the
// electric hazard and the slow-down zone act on a player standing in them by
// their own mask, and leave a player beside them alone.
#include <gtest/gtest.h>

#include "tests/game/player_fixture.h"

namespace {

class HazardZonesTest : public PlayerTest {};

TEST_F(HazardZonesTest, APlayerInAZoneFeelsItAndOneBesideItDoesNot) {
    struct Case {
        int32_t zone;
        const char* felt;  // the player's variable the zone sets
        double hpLost;     // at least, over the frames in it
    };
    const Case cases[] = {
        {obj::damage_area, nullptr, 1},
        {obj::electric_hazard, "elektroShock", 3},
        {obj::slow_down_zone, "slowDown", 0},
    };
    ZMObjectBase* player = Spawn(100);
    ASSERT_NE(player, nullptr);
    Run(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone);
        for (bool inside : {false, true}) {
            const double x = inside ? Get(player, "x") - 8 : Get(player, "x") + 64;
            const CValue zone = CallBuiltin("instance_create_depth", {x, Get(player, "y") - 16, 0, c.zone});
            const double before = GlobalValue("player_hp").real();
            Run(3);
            const double lost = before - GlobalValue("player_hp").real();
            if (inside) {
                EXPECT_GE(lost, c.hpLost) << "inside";
                if (c.felt) { EXPECT_GT(Number(player, c.felt), 0) << c.felt; }
            } else {
                EXPECT_EQ(lost, 0) << "beside it";
                if (c.felt) { EXPECT_EQ(Number(player, c.felt), 0) << c.felt; }
            }
            CallBuiltin("instance_destroy", {zone});
            SetInstanceValue(player, "slowDown", 0);
            Run(1);
        }
    }
}

}  // namespace
