// The storage screen opened with Up in a stage: the press that opens the
// screen does not move its cursor as well, and a fresh press moves it once.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace storage_cursor_press_test {

constexpr int32_t kUp = 38;

class StorageCursorPressTest : public WalkTest {
protected:
    static void Hold(int32_t key, int frames) {
        IO_OnKeyDown(key, 0, false);
        Run(frames);
        IO_OnKeyUp(key, 0);
    }
};

TEST_F(StorageCursorPressTest, ThePressThatOpensTheScreenDoesNotMoveItsCursor) {
    ASSERT_TRUE(Arrive(rm::rm_stage_ionStart));
    ZMObjectBase* player = FirstInstance(obj::o_player);
    ASSERT_NE(player, nullptr);
    const double x = Builtin(player, b_x).get().real(), y = Builtin(player, b_y).get().real();
    ASSERT_GE(CallBuiltin("instance_create_depth", {x, y - 16, 0, obj::o_stage_store}).real(), 0);
    Run(30);  // the camera comes to the player
    ASSERT_EQ(GlobalValue("store_open").real(), 0);

    Hold(kUp, 2);
    Run(1);
    ASSERT_EQ(GlobalValue("store_open").real(), 1) << "Up on the terminal opens the screen";
    EXPECT_EQ(GlobalValue("rido").real(), 1) << "on its first cell, not moved by the opening press";

    Run(2);
    Hold(kUp, 2);
    Run(1);
    EXPECT_EQ(GlobalValue("rido").real(), 73) << "a fresh press moves once: up from the top row wraps to the bottom";
}

}  // namespace storage_cursor_press_test
}  // namespace
