// The input area's one reset: keys, the key map, the virtual keys, the
// gamepad table and the gesture settings go back to their start-up values,
// and input starts again afterwards as on a fresh start.
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/input/gesture.h"
#include "engine/input/input_state.h"
#include "engine/input/virtual_keys.h"
#include "tests/input/input_fixture.h"

namespace {

using InputStateTest = InputTest;

TEST_F(InputStateTest, ResetStateForgetsEverythingAndInputStartsAgain) {
    Frame({Down('A')});
    ASSERT_TRUE(IO_KeyDown('A'));
    Call("keyboard_set_map", {65.0, 66.0});
    const int32_t key = VirtualKeys_Add(0, 0, 10, 10, 'B');
    ASSERT_NE(VirtualKeys_Get(key), nullptr);
    Gesture_Settings().dragDistance = 5.0f;
    const int32_t pads = Gamepad_Count();
    ASSERT_GT(pads, 0);

    Input_ResetState();

    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_EQ(IO_State().keyMap[65], 65) << "the key map is the identity again";
    EXPECT_EQ(VirtualKeys_Capacity(), 0);
    EXPECT_EQ(VirtualKeys_Get(key), nullptr);
    EXPECT_EQ(Gesture_Settings().dragDistance, GestureSettings{}.dragDistance);
    EXPECT_EQ(Gamepad_Count(), 0);

    IO_Init();
    IO_Update();
    Frame({Down('C')});
    EXPECT_TRUE(IO_KeyDown('C'));
    EXPECT_FALSE(IO_KeyDown('A'));
    EXPECT_EQ(Gamepad_Count(), pads);
    EXPECT_GT(VirtualKeys_Capacity(), 0);
}

}  // namespace
