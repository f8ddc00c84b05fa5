// Picking an instance with the mouse while the debugger holds the game:
// a press picks the first instance in room order under the pointer (room
// position through the window mapping), empty space picks none, and a held
// button does not pick again.
#include <gtest/gtest.h>

#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/input/io_messages.h"
#include "engine/input/input_state.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/object/object.h"
#include "engine/room/view_mapping.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/debug_client.h"

namespace {

class DebuggerPickTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Input_ResetState();
        // The window is half the room's size: window pixels map to twice
        // their value in the room.
        View_MappingState().winW = 320;
        View_MappingState().winH = 240;
        CObject* object = AddObject();
        object->m_spriteIndex = 0;
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(0, info, 15, 15);
        FinishObjects();
        m_first = Create(object, 100, 100);
        m_under = Create(object, 300, 200);
        m_over = Create(object, 304, 204);
        Debug_ResetState();
        Debug_Attach(&m_client);
        m_client.Request(3);  // pause
        Debug_Poll();
    }
    void TearDown() override {
        Debug_Attach(nullptr);
        Debug_ResetState();
        View_MappingState().winW = -1;
        View_MappingState().winH = -1;
        Input_ResetState();
        InstanceTest::TearDown();
    }
    // The id command 15 replies.
    int32_t Picked() {
        m_client.Request(15);
        Debug_Poll();
        ReplyReader r(m_client.Reply(15));
        return r.I();
    }
    // A left-button press (or a move while it is held) at window (x, y),
    // then one poll of the paused game.
    void PressAt(int32_t x, int32_t y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseButtonDown(1, x, y);
        Debug_Poll();
    }
    void Release() {
        IO_OnMouseButtonUp(1, 0, 0);
        Debug_Poll();
    }

    DebugTestClient m_client;
    CInstance* m_first = nullptr;
    CInstance* m_under = nullptr;
    CInstance* m_over = nullptr;
};

TEST_F(DebuggerPickTest, APressPicksTheFirstInstanceInRoomOrderUnderThePointer) {
    ASSERT_TRUE(Debug_IsPaused());
    EXPECT_EQ(Picked(), -1);
    struct Case {
        const char* what;
        int32_t x, y;  // window pixels
        CInstance* const* expected;
    };
    const Case cases[] = {
        {"the lone instance", 54, 54, &m_first},        // room (108, 108)
        {"two overlapping: the earlier one", 155, 105, &m_under},  // room (310, 210)
        {"only the later one", 158, 108, &m_over},      // room (316, 216)
        {"empty space", 10, 200, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressAt(c.x, c.y);
        EXPECT_EQ(Picked(), c.expected != nullptr ? (*c.expected)->m_id : -1);
        Release();
    }
}

TEST_F(DebuggerPickTest, AHeldButtonDoesNotPickAgainAndARunningGameDoesNotPick) {
    PressAt(54, 54);
    EXPECT_EQ(Picked(), m_first->m_id);
    PressAt(155, 105);  // dragged onto another instance, still held
    EXPECT_EQ(Picked(), m_first->m_id);
    Release();
    PressAt(155, 105);
    EXPECT_EQ(Picked(), m_under->m_id);
    Release();
    m_client.Request(4);  // resume
    Debug_Poll();
    PressAt(54, 54);
    EXPECT_EQ(Picked(), m_under->m_id);
}

}  // namespace
