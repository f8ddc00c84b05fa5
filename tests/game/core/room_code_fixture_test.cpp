// The look-up of a room's placed instances by their creation code, in the first stage:
// its exits, the side creator that stays for the arrival and the one its code removes.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"
#include "tests/game/room_code_fixture.h"

namespace {

class RoomCodeTest : public RunningGameTest {
protected:
    static double Object(ZMObjectBase* instance) {
        static const BuiltinName object("object_index");
        return Builtin(instance, object).get().real();
    }
};

TEST_F(RoomCodeTest, FindsThePlacedInstanceOfACodeUnlessItIsGone) {
    EXPECT_FALSE(RoomCode_Placed(2601)) << "the start-up room places no stage exit";
    SetGlobal("stage_prev", rm::rm_stage_cave);
    Enter(rm::rm_stage_start);
    struct Case {
        int32_t code;
        int32_t destination;
    };
    for (const Case& c : {Case{68, rm::rm_stage_starthide}, Case{93, rm::rm_stage_cave}}) {
        ASSERT_TRUE(RoomCode_Placed(c.code)) << c.code;
        ZMObjectBase* exit = RoomCode_Instance(c.code);
        ASSERT_NE(exit, nullptr) << c.code;
        EXPECT_EQ(Object(exit), obj::o_stage_exit) << c.code;
        EXPECT_EQ(InstanceValue(exit, "destination").real(), c.destination) << c.code;
    }
    // The room has no code 164; the arrival from the Flux Booster removed itself, the one
    // beside the gap stays.
    EXPECT_FALSE(RoomCode_Placed(164));
    EXPECT_EQ(RoomCode_Instance(164), nullptr);
    EXPECT_TRUE(RoomCode_Placed(3));
    EXPECT_EQ(RoomCode_Instance(3), nullptr);
    ZMObjectBase* creator = RoomCode_Instance(2);
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(Object(creator), obj::o_player_creator);
    // Once it has brought the player in, it is gone too.
    SetGlobal("mouselock", 0);
    for (int i = 0; i < 5 && RoomCode_Instance(2) != nullptr; ++i) Run(1);
    EXPECT_EQ(RoomCode_Instance(2), nullptr);
    EXPECT_NE(FirstInstance(obj::o_player), nullptr);
}

}  // namespace
