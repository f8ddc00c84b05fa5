// Key slots end to end: what a client samples and sends when its keys, its
// focus or its input mode change, what the host stores and streams back, and
// what another client draws and hands to the player's input.
#include <gtest/gtest.h>

#include "engine/input/gamepad_backend.h"
#include "engine/host/message_proc.h"
#include "engine/input/input_events.h"
#include "platform/window/key_map.h"
#include "platform/window/window_system.h"
#include "tests/game/services/online/online_fixture.h"

namespace {

class OnlineKeysTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        if (HasFatalFailure()) return;
        m_server = Host(2, &m_clients);
        m_a = m_clients[0];
        m_b = m_clients[1];
        Unfocus(m_b);  // only A samples the keyboard
        Run(2);
    }
    int32_t SocketA() const { return int32_t(Number(m_a, "client")); }
    // The key states of the messages sent on A's socket since the last clear,
    // after checking each is a key message for its slot in order.
    std::vector<int32_t> StatesSent() const {
        std::vector<int32_t> states;
        const std::vector<std::string> sent = SentOn(SocketA());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].size(), 6u);
            if (sent[i].size() != 6u) continue;
            EXPECT_EQ(OnlineS16(sent[i], 0), 0);
            EXPECT_EQ(OnlineS16(sent[i], 2), int32_t(i % 11));
            states.push_back(OnlineS16(sent[i], 4));
        }
        return states;
    }
    static std::vector<int32_t> Slots(std::initializer_list<std::pair<int, int>> set) {
        std::vector<int32_t> slots(11, 0);
        for (auto [slot, state] : set) slots[size_t(slot)] = state;
        return slots;
    }
    // The players on the host holding slot 3.
    int PlayersHoldingRight() const {
        int n = 0;
        for (ZMObjectBase* p : All(obj::oPlayer)) {
            const CValue keys = InstanceValue(p, "keys");
            n += keys[3].truth() ? 1 : 0;
        }
        return n;
    }

    ZMObjectBase* m_server = nullptr;
    std::vector<ZMObjectBase*> m_clients;
    ZMObjectBase* m_a = nullptr;
    ZMObjectBase* m_b = nullptr;
};

TEST_F(OnlineKeysTest, HeldKeysReachTheHostAndTheOtherClientsView) {
    m_sent.clear();
    Hold(68);  // D
    Hold(39);  // Right
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({{3, 2}})) << "eleven messages, both sources counted";
    ASSERT_TRUE(Pump([&] { return PlayersHoldingRight() == 1; }));
    // The next frame carries 1 in that record's slot 3.
    m_sent.clear();
    Run(1);
    const std::vector<int32_t> connections = Connections(m_server);
    const std::string frame = SentOn(connections[0]).at(0);
    int record = -1;
    for (int r = 0; r < 2; ++r)
        if (OnlineS16(frame, size_t(8 + 34 * r + 6)) == 1) record = r;
    ASSERT_GE(record, 0) << "a record holding slot 3";
    EXPECT_EQ(OnlineS16(frame, size_t(8 + 34 * (1 - record) + 6)), 0);
    // B draws the record's key frame over it, and its row of iKeys holds the slot.
    ClearCalls();
    ASSERT_TRUE(Pump([&] { return !m_spy->CallsBy("draw_sprite", m_b).empty(); }, 20));
    const std::vector<CallSpy::Args> overlays = m_spy->CallsBy("draw_sprite", m_b);
    EXPECT_EQ(overlays[0].at(0).real(), spr::spr_online_player);
    EXPECT_EQ(overlays[0].at(1).real(), 3);
    const CValue row = GlobalValue("iKeys")[record];
    EXPECT_EQ(row[3].real(), 1);
    EXPECT_EQ(row[1].real(), 0);
    // A steady hold sends nothing; releasing one of the two sends all again.
    m_sent.clear();
    Run(1);
    EXPECT_TRUE(StatesSent().empty());
    Release(39);
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({{3, 1}}));
}

TEST_F(OnlineKeysTest, LosingFocusReleasesEverySlotOnce) {
    Hold(39);
    Run(1);
    m_sent.clear();
    m_focus = false;
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({})) << "eleven zero states";
    Run(2);
    EXPECT_EQ(StatesSent().size(), 11u) << "once";
    m_sent.clear();
    m_focus = true;
    Run(2);
    EXPECT_TRUE(StatesSent().empty()) << "the same keys as the last ones sent";
    Release(39);
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({}));
}

// The window messages of a focus change while Right stays held, as the window
// layer gives them: its own release on losing focus, and on regaining it the
// held key repeated after the focus messages, then its own key-down.
TEST_F(OnlineKeysTest, RegainingFocusWithAKeyStillHeldSendsNothingAndPressesNothing) {
    const auto deliver = [](WindowEventKind kind, int32_t key = 0, uint32_t flags = 0, int32_t value = 0) {
        WindowEvent e;
        e.kind = kind;
        e.key = key;
        e.flags = flags;
        e.value = value;
        Window_Proc(e);
    };
    m_sent.clear();
    deliver(WindowEventKind::KeyDown, VK_RIGHT, WINDOW_EVENT_EXTENDED);
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({{3, 1}}));
    m_sent.clear();
    m_focus = false;
    deliver(WindowEventKind::KeyUp, VK_RIGHT, WINDOW_EVENT_EXTENDED);
    deliver(WindowEventKind::Activate, 0, WINDOW_EVENT_OTHER_PROGRAM);
    deliver(WindowEventKind::ActivateApp);
    deliver(WindowEventKind::KillFocus);
    Run(2);
    EXPECT_EQ(StatesSent(), Slots({})) << "eleven zero states, once";
    m_sent.clear();
    m_focus = true;
    deliver(WindowEventKind::ActivateApp, 0, 0, 1);
    deliver(WindowEventKind::Activate, 0, 0, 1);
    deliver(WindowEventKind::SetFocus);
    deliver(WindowEventKind::KeyDown, VK_RIGHT, WINDOW_EVENT_REPEAT | WINDOW_EVENT_EXTENDED);
    deliver(WindowEventKind::KeyDown, VK_RIGHT, WINDOW_EVENT_EXTENDED);
    Run(1);
    EXPECT_TRUE(CallBuiltin("keyboard_check", {VK_RIGHT}).truth());
    EXPECT_FALSE(CallBuiltin("keyboard_check_pressed", {VK_RIGHT}).truth()) << "held across, not pressed again";
    Run(1);
    EXPECT_TRUE(StatesSent().empty()) << "the same keys as the last ones sent";
    deliver(WindowEventKind::KeyUp, VK_RIGHT, WINDOW_EVENT_EXTENDED);
    Run(1);
    EXPECT_EQ(StatesSent(), Slots({}));
}

TEST_F(OnlineKeysTest, TheInputModeFollowsTheLastDeviceUsed) {
    const int32_t pad = AttachPad();
    Joystick_Detect();
    Gamepad_Rescan();
    Run(2);
    ASSERT_TRUE(CallBuiltin("gamepad_is_connected", {0}).truth());
    m_sent.clear();
    PadSystem_SetVirtualButton(pad, 11, true);  // d-pad up
    Run(1);
    EXPECT_EQ(Number(m_a, "locInput"), 1);
    EXPECT_EQ(StatesSent(), Slots({{0, 1}, {2, 1}}));
    PadSystem_SetVirtualButton(pad, 11, false);
    Run(1);
    // A key pressed switches back in the same step.
    m_sent.clear();
    Hold(65);  // A
    Run(1);
    EXPECT_EQ(Number(m_a, "locInput"), 0);
    EXPECT_EQ(StatesSent(), Slots({{1, 1}}));
    Release(65);
    Run(1);
    // The stick moved far enough switches to the pad again.
    m_sent.clear();
    PadSystem_SetVirtualAxis(pad, 0, 32000);
    Run(1);
    EXPECT_EQ(Number(m_a, "locInput"), 1);
    EXPECT_EQ(StatesSent(), Slots({{0, 1}, {3, 1}}));
    PadSystem_SetVirtualAxis(pad, 0, 0);
}

}  // namespace
