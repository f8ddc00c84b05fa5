// The online lobby: the digit cells as the initialisation leaves them and as
// clicks step them, the name box, the buttons that start online play, and the
// lobby hidden once they have.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/provider.h"
#include "engine/host/frame_step.h"
#include "tests/support/input_provider_forward.h"
#include "tests/game/services/online/online_fixture.h"

namespace {

// Drives the lobby's own instances with mouse and key events, then checks script variables and the
// recorded draw and network calls. SetUp runs two steps, files the cells under their myId, tells
// the two buttons apart by butId and installs a pointer that reads two static coordinates. ClickOn
// writes those coordinates, performs the event on the instance and runs one step, so a test sees
// the state after that step. TearDown removes the pointer before the base fixture is taken down.
class OnlineLobbyTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lookups below would run on a game that never started.
        if (HasFatalFailure()) return;
        Run(2);  // the cells load their digits on their first draw
        // myId is used directly as the index, so it has to stay within 0 to 16.
        for (ZMObjectBase* cell : All(obj::objNumba)) m_cells[int(Number(cell, "myId"))] = cell;
        for (ZMObjectBase* button : All(obj::objButton))
            (Number(button, "butId") == 1 ? m_host : m_join) = button;
        m_box = All(obj::oTextBox).at(0);
        m_pointerScope = std::make_unique<ProviderScope<IInputProvider>>(Input_SetProvider, &m_pointer);
    }
    void TearDown() override {
        // Waiting for the member's destructor would be too late, as that runs after the base
        // TearDown.
        m_pointerScope.reset();
        OnlineTest::TearDown();
    }
    // A press of the left (or right) mouse button over an instance, at a
    // height above or below its position: the instance's own mouse event, as
    // the engine runs it for the instance under the cursor, with the mouse
    // where the scripts read it.
    void ClickOn(ZMObjectBase* instance, double dy = 0, bool right = false) {
        s_lobbyMouseX = int32_t(Built(instance, "x"));
        s_lobbyMouseY = int32_t(Built(instance, "y") + dy);
        // Shows that the scripts read the pointer set above. A fractional height is cut by the
        // conversion to int32_t and fails here. The assertion leaves only ClickOn, so the calling
        // test goes on.
        ASSERT_EQ(Built(instance, "mouse_y"), Built(instance, "y") + dy);
        // Sub-event 4 is the left press and 5 the right one. The event goes straight to the
        // instance with no hit test, so a widget that is no longer drawn still receives it.
        PerformEvent(instance, instance, int32_t(Built(instance, "object_index")), EVENT_MOUSE, right ? 5 : 4);
        Run(1);
    }

    ZMObjectBase* m_cells[17] = {};
    ZMObjectBase* m_host = nullptr;
    ZMObjectBase* m_join = nullptr;
    ZMObjectBase* m_box = nullptr;
    // The pointer's lambdas capture nothing, so the coordinates must be static. They keep the last
    // click's values from one test to the next.
    static inline int32_t s_lobbyMouseX = 0;
    static inline int32_t s_lobbyMouseY = 0;
    CPointerInput m_pointer{[] { return s_lobbyMouseX; }, [] { return s_lobbyMouseY; }};
    // Declared after m_pointer, whose address it is given, so it is destroyed first.
    std::unique_ptr<ProviderScope<IInputProvider>> m_pointerScope;
};

TEST_F(OnlineLobbyTest, TheLobbyIsNoStage) {
    EXPECT_EQ(G("stage"), 0);
    EXPECT_EQ(Live(obj::objOnline), 1);
    EXPECT_EQ(G("html"), 0);
}

TEST_F(OnlineLobbyTest, TheCellsShowTheAddressAndPortTheGameStartsWith) {
    // Three cells for each part of the address and five for the port, filled from the left with -1
    // for a blank: 127, 0, 0, 1 and then 6565.
    const double digits[17] = {1, 2, 7, -1, -1, 0, -1, -1, 0, -1, -1, 1, -1, 6, 5, 6, 5};
    ClearCalls();
    Run(1);
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(m_cells[i], nullptr);
        EXPECT_EQ(Number(m_cells[i], "myNumba"), digits[i]);
        // Sub-images 0 to 9 are the digits and 10 is the blank, which is also drawn fainter.
        EXPECT_EQ(Built(m_cells[i], "image_index"), digits[i] < 0 ? 10 : digits[i]);
        EXPECT_FLOAT_EQ(float(Built(m_cells[i], "image_alpha")), digits[i] < 0 ? 0.6f : 1.0f);
        EXPECT_EQ(m_spy->CountBy("draw_self", m_cells[i]), 1u);
    }
    // The selected cell (ridox 0) has the marker over it.
    const std::vector<CallSpy::Args> marker = m_spy->CallsBy("draw_sprite", m_cells[0]);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0].at(0).real(), spr::spr_online_digit);
    EXPECT_EQ(marker[0].at(1).real(), 11);
    EXPECT_TRUE(m_spy->CallsBy("draw_sprite", m_cells[1]).empty());
}

TEST_F(OnlineLobbyTest, ClicksSelectACellAndStepItsDigitAboveOrBelowItsLine) {
    ZMObjectBase* cell = m_cells[2];  // shows 7
    ClickOn(cell, -4);
    EXPECT_EQ(G("ridox"), 2) << "the first click selects";
    EXPECT_EQ(Number(cell, "myNumba"), 7);
    struct Step {
        double dy;
        double before, after;
    };
    // Height -4 steps up and 0 steps down through a ring of eleven values: 9 goes to blank and
    // then 0, 0 goes to blank and then 9. At -2 the click changes nothing.
    const Step steps[] = {{-4, 7, 8}, {-4, 8, 9}, {-4, 9, -1}, {-4, -1, 0}, {0, 0, -1}, {0, -1, 9}, {-2, 9, 9}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dy);
        // Set afresh for each row, so a row does not depend on the click before it.
        SetInstanceValue(cell, "myNumba", s.before);
        ClickOn(cell, s.dy);
        EXPECT_EQ(Number(cell, "myNumba"), s.after);
    }
    // Only the digits on screen change.
    EXPECT_STREQ(GlobalValue("serverIp").text(), "127.0.0.1");
    EXPECT_EQ(CValue(GlobalValue("iNumba"))[2].get().text(), std::string("7"));
    ClearCalls();
    // The cells now read 129 in the first part, yet the connection below still goes to 127.0.0.1.
    ClickOn(m_join);
    ASSERT_EQ(m_spy->Count("network_connect_async"), 1u);
    EXPECT_STREQ(m_spy->Calls("network_connect_async")[0].at(1).text(), "127.0.0.1");
    EXPECT_EQ(m_spy->Calls("network_connect_async")[0].at(2).real(), m_port);
    EXPECT_EQ(Live(obj::oServer), 0) << "JOIN starts only a client";
    EXPECT_EQ(Live(obj::oClient), 1);
}

TEST_F(OnlineLobbyTest, TheNameBoxGivesTheNameAndAnEmptyBoxGivesPlayer) {
    const std::string sample = InstanceValue(m_box, "text").text();
    const std::vector<std::string> names = {"IO", "NOVA", "VEGA", "ORION", "LYRA", "ZED", "KAI"};
    EXPECT_NE(std::find(names.begin(), names.end(), sample), names.end()) << sample;
    ClickOn(m_box, 2, true);  // the right button empties the keyboard string
    EXPECT_STREQ(Builtin(m_box, BuiltinName("keyboard_string")).get().text(), "");
    // Any key copies the keyboard string, typed anywhere, active box or not.
    IO_OnChar('Z');
    // The character has to be in the keyboard string before this press, because the press is what
    // copies the string into the box. 90 is the key code of Z.
    PressKey(90);
    EXPECT_STREQ(InstanceValue(m_box, "text").text(), "Z");
    ClickOn(m_box, 2, true);
    Run(1);
    EXPECT_STREQ(InstanceValue(m_box, "text").text(), "Z") << "an inactive box keeps its text until a key";
    ClickOn(m_box, 2);
    EXPECT_EQ(Number(m_box, "isActive"), 1);
    Run(1);
    EXPECT_STREQ(InstanceValue(m_box, "text").text(), "") << "an active box follows the keyboard string";
    ClearCalls();
    ClickOn(m_host);
    // The left click made the box follow the emptied keyboard string, so hosting starts with an
    // empty name and falls back to this one.
    EXPECT_STREQ(GlobalValue("serverName").text(), "Player");
    EXPECT_EQ(Live(obj::oServer), 1);
    EXPECT_EQ(Live(obj::oClient), 1);
    EXPECT_EQ(G("killNumba"), 1);
    // The host's own client joins: the host shows one player.
    bool shown = false;
    // Joining over loopback takes a varying number of steps, so up to 60 are tried and the loop
    // ends at the first one that shows the text.
    for (int i = 0; i < 60 && !shown; ++i) {
        Run(1);
        for (const OnlineText& t : Texts()) shown = shown || (t.text == "players: 1" && t.x == 10 && t.y == 10);
    }
    EXPECT_TRUE(shown);
}

TEST_F(OnlineLobbyTest, OnceOnlinePlayStartsTheLobbyHidesAndIgnoresClicks) {
    ClickOn(m_host);
    ASSERT_EQ(Live(obj::oServer), 1);
    ClearCalls();
    Run(1);
    for (ZMObjectBase* widget : {m_host, m_join, m_box, m_cells[0], m_cells[16]}) {
        EXPECT_EQ(m_spy->CountBy("draw_self", widget), 0u);
        EXPECT_TRUE(Texts(widget).empty());
    }
    // In the visible lobby this click would select cell 5. The cell still gets its event here, so
    // it is the script that has to ignore it.
    ClickOn(m_cells[5], -4);
    EXPECT_EQ(G("ridox"), 0);
    ClickOn(m_host);
    ClickOn(m_join);
    EXPECT_EQ(Live(obj::oServer), 1);
    EXPECT_EQ(Live(obj::oClient), 1);
    // Forced on by hand: one step has to clear it again, or the hidden box would go on following
    // the keyboard.
    SetInstanceValue(m_box, "isActive", 1);
    Run(1);
    EXPECT_EQ(Number(m_box, "isActive"), 0);
}

TEST_F(OnlineLobbyTest, AButtonOtherThanHostShowsHostButStartsOnlyAClient) {
    // Label and action depend on butId separately: with 2 the label reads HOST, while the click
    // creates a client and no server.
    SetInstanceValue(m_join, "butId", 2);
    ClearCalls();
    Run(1);
    const std::vector<OnlineText> label = Texts(m_join);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, "HOST");
    EXPECT_EQ(label[0].x, Built(m_join, "x"));
    EXPECT_EQ(Texts(m_host).at(0).text, "HOST");
    ClickOn(m_join);
    EXPECT_EQ(Live(obj::oServer), 0);
    EXPECT_EQ(Live(obj::oClient), 1);
}

TEST_F(OnlineLobbyTest, KeysInTheLobbyLeaveTheControllerAlone) {
    ZMObjectBase* controller = All(obj::objOnline).at(0);
    // The arrow keys, Escape, F1, F2, F5 and F12.
    for (int32_t key : {37, 38, 39, 40, 27, 112, 113, 116, 123}) {
        SCOPED_TRACE(key);
        PressKey(key);
        // Fatal, because after a room change the controller looked up next might not exist.
        // Comparing the instance itself, not a count, also notices a controller that was replaced.
        ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_online);
        EXPECT_EQ(All(obj::objOnline).at(0), controller);
        EXPECT_EQ(G("html"), 0);
    }
}

}  // namespace
