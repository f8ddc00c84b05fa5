// The remap pages: the fade before a wait may begin, a key or button stored
// in the selected cell and cleared from the other rows, the file written and
// read back, the prompts, the cool-down, and selection by cursor and mouse.
#include <gtest/gtest.h>

#include "engine/input/io_update.h"
#include "tests/game/controls/controls_fixture.h"

namespace {

constexpr double kCentreX = 192, kCentreY = 108;
// Row r of the keyboard page is drawn at y = top + 8 r, top = centre y - 8 - 64.
constexpr double KeyRowY(int r) { return kCentreY - 8 - 64 + 8 * r; }

class ControlsRemapTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = Room(rm::rm_menu);
        SetGlobal("view_xw2", kCentreX);
        SetGlobal("view_yh2", kCentreY);
        for (const char* name : {"mouseactive", "html", "console", "switch_os", "language", "zdebug", "move_press"})
            SetGlobal(name, 0);
        SetInstanceValue(m_control, "ialp", 1);
        SetInstanceValue(m_control, "iedit", 0);
        SetInstanceValue(m_control, "iedit_cd", 0);
    }
    void Draw(int pad, double press = 0) {
        SetGlobal("move_press", press);
        CallScriptAs(m_control, "scr_control_remap", {pad});
    }
    // Selects a cell by the cursor and starts a wait on it.
    void Wait(int pad, int row, int cell) {
        SetGlobal("rido", row);
        SetInstanceValue(m_control, "icell", cell);
        Draw(pad);
        Draw(pad, 1);
        ASSERT_EQ(V(m_control, "iedit"), 1);
    }
    double Bound(const char* table, int action, int slot) {
        return Item(Item(InstanceValue(m_control, table), action), slot).real();
    }
    ZMObjectBase* m_control = nullptr;
};

TEST_F(ControlsRemapTest, NoWaitUntilThePageHasFadedIn) {
    SetGlobal("rido", 5);
    SetInstanceValue(m_control, "icell", 2);
    SetInstanceValue(m_control, "ialp", 0);
    for (int call = 1; call < 200; ++call) {
        Draw(0, 1);
        ASSERT_EQ(V(m_control, "iedit"), 0) << call;
    }
    Draw(0, 1);
    EXPECT_EQ(V(m_control, "iedit"), 1) << "the 200th call";
    EXPECT_NEAR(V(m_control, "ialp"), 1, 1e-9);
}

TEST_F(ControlsRemapTest, AKeyTakesTheCellAndLeavesItsOldPlace) {
    Wait(0, 5, 2);
    EXPECT_EQ(V(m_control, "ilkey"), 0) << "the confirm press was cleared";
    CallSpy spy({"scr_sfx"});
    IO_OnKeyDown(32, 0, false);
    IO_Update();
    Draw(0);
    IO_OnKeyUp(32, 0);
    IO_Update();
    EXPECT_EQ(Bound("rem", 5, 0), -4);
    EXPECT_EQ(Bound("rem", 5, 1), 32);
    EXPECT_EQ(Sounds(spy), (std::vector<double>{snd::snd_79}));
    const std::string file = ReadBindings();
    EXPECT_NE(file.find("map50=\"-4.000000\""), std::string::npos) << file;
    EXPECT_NE(file.find("map51=\"32.000000\""), std::string::npos) << file;
    EXPECT_EQ(V(m_control, "iedit"), 0);
    // The cool-down: 30 draws, the assigning one among them, in which a confirm starts nothing.
    for (int call = 0; call < 29; ++call) {
        Draw(0, 1);
        ASSERT_EQ(V(m_control, "iedit"), 0) << call;
    }
    Draw(0, 1);
    EXPECT_EQ(V(m_control, "iedit"), 1);
    // A key bound nowhere else: the accepting sound.
    spy.Clear();
    IO_OnKeyDown(76, 0, false);
    IO_Update();
    Draw(0);
    IO_OnKeyUp(76, 0);
    IO_Update();
    EXPECT_EQ(Bound("rem", 5, 1), 76);
    EXPECT_EQ(Sounds(spy), (std::vector<double>{snd::snd_1}));
}

TEST_F(ControlsRemapTest, APadButtonTakesTheLowestPressedCode) {
    Wait(1, 1, 1);
    CallSpy spy({"gamepad_button_check_pressed"});
    spy.Answer("gamepad_button_check_pressed", [](const CallSpy::Args& a) {
        return CValue(a.at(1).real() == 32776 || a.at(1).real() == 32769 ? 1 : 0);
    });
    Draw(1);
    EXPECT_EQ(Bound("rgp", 1, 0), 32769);
    EXPECT_EQ(Bound("rgp", 4, 0), 32776) << "the fire button stays";
    EXPECT_NE(ReadBindings().find("gpm10=\"32769.000000\""), std::string::npos);
}

TEST_F(ControlsRemapTest, Prompts) {
    struct Case {
        double language, console;
        const char* want;
    };
    for (const Case& c : {Case{1, 0, "DR\xC3\x9C" "CKE EINE KEY"}, Case{0, 1, "PRESS A BUTTON"},
                          Case{1, 1, "DR\xC3\x9C" "CKE EINE TASTE"}, Case{0, 0, "PRESS A KEY"}}) {
        SetGlobal("language", c.language);
        SetGlobal("console", c.console);
        SetInstanceValue(m_control, "iedit", 1);
        SetInstanceValue(m_control, "ilist", 4);
        SetInstanceValue(m_control, "icell", 1);
        SetInstanceValue(m_control, "ilast", 5);
        SetGlobal("rido", 3);
        CallSpy spy({"draw_text_pixel"});
        Draw(0);
        bool found = false;
        for (const CallSpy::Args& args : spy.Calls("draw_text_pixel"))
            found = found || std::string(args.at(0).text()) == c.want;
        EXPECT_TRUE(found) << c.want;
    }
}

TEST_F(ControlsRemapTest, SelectionByCursorAndMouse) {
    // The mouse on a row selects it and its column.
    SetGlobal("mouseactive", 1);
    SetGlobal("rido", 0);
    SetGlobal("mousey", KeyRowY(3) + 1);
    SetGlobal("mousex", kCentreX + 100);
    Draw(0);
    EXPECT_EQ(V(m_control, "ilist"), 4);
    EXPECT_EQ(V(m_control, "icell"), 1);
    EXPECT_EQ(G("rido"), 3);
    SetGlobal("mousex", kCentreX - 100);
    Draw(0);
    EXPECT_EQ(V(m_control, "icell"), 0) << "the label column";
    Draw(0, 1);
    EXPECT_EQ(V(m_control, "iedit"), 0) << "no wait on the label";
    // Exactly y + 6 of a row, y - 2 of the next: neither.
    SetGlobal("rido", 0);
    SetInstanceValue(m_control, "ilist", 0);
    SetGlobal("mousey", KeyRowY(3) + 6);
    Draw(0);
    EXPECT_EQ(V(m_control, "ilist"), 0);
    EXPECT_EQ(G("rido"), 0);
    SetGlobal("mouseactive", 0);
    // One row down and one column left in the same call keep ilist + icell: the
    // wait goes on; another change ends it at the start of the next call.
    Wait(0, 6, 1);
    SetGlobal("mouseactive", 1);
    SetGlobal("mousey", KeyRowY(7) + 1);
    SetGlobal("mousex", kCentreX - 100);
    Draw(0);
    EXPECT_EQ(V(m_control, "ilist"), 8);
    EXPECT_EQ(V(m_control, "icell"), 0);
    Draw(0);
    EXPECT_EQ(V(m_control, "iedit"), 1);
    SetGlobal("mousex", kCentreX + 150);
    Draw(0);
    EXPECT_EQ(V(m_control, "icell"), 2);
    EXPECT_EQ(V(m_control, "iedit"), 1) << "seen at the start of the next call";
    Draw(0);
    EXPECT_EQ(V(m_control, "iedit"), 0);
    SetGlobal("mouseactive", 0);
    // The browser build never waits; the table is still drawn.
    SetGlobal("html", 1);
    CallSpy spy({"draw_text_pixel"});
    Draw(0, 1);
    EXPECT_EQ(V(m_control, "iedit"), 0);
    EXPECT_EQ(spy.Count("draw_text_pixel"), 16u * 3);
}

TEST_F(ControlsRemapTest, APadWaitNeedsARowOfThePadPage) {
    // The keyboard page left row 15 selected; the pad page has 7 rows.
    SetInstanceValue(m_control, "ilist", 16);
    SetInstanceValue(m_control, "icell", 1);
    SetInstanceValue(m_control, "ilast", 17);
    SetGlobal("rido", 0);
    Draw(1, 1);
    EXPECT_EQ(V(m_control, "iedit"), 0);
    SetInstanceValue(m_control, "iedit", 1);
    CallSpy spy({"gamepad_button_check_pressed"});
    spy.Answer("gamepad_button_check_pressed", [](const CallSpy::Args& a) { return CValue(a.at(1).real() == 32770); });
    Draw(1);
    EXPECT_EQ(Bound("rgp", 2, 0), 32770) << "nothing cleared";
    EXPECT_EQ(InstanceValue(m_control, "rgp").length(), 11);
}

TEST_F(ControlsRemapTest, TheMenuDrawsThePage) {
    SetGlobal("menu_group", 7);
    CallSpy spy({"scr_control_remap"});
    Run(2);
    ASSERT_GE(spy.Count("scr_control_remap"), 1u);
    EXPECT_EQ(spy.Calls("scr_control_remap")[0].at(0).real(), 0);
}

}  // namespace
