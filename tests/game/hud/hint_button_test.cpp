// Stage hints: the icon of the key or pad button bound to the hint's action,
// the hint destroyed when there is none, and a new pick after an input switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// Tests of the hint's icon choice. SetUp fixes the globals to keyboard input, so a test changes
// just the input mode or the controller's binding tables before it creates a hint and reads its
// sprite, frame or live count.
class HintButtonTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the globals would be set on a game that may not have started.
        if (HasFatalFailure()) return;
        SetGlobal("control_input", 0);
        SetGlobal("control_gptype", 0);
        SetGlobal("console", 0);
        SetGlobal("switch_os", 0);
    }
    // Binds the first key of a keyboard row and of a pad row on the controller.
    void Bind(const char* table, int32_t row, double code) {
        // The changed row goes back into the table and the table back onto the controller, so the
        // new code arrives whether or not indexing yields a shared array.
        CValue rows = InstanceValue(Controller(), table);
        CValue r = rows[row];
        r[0] = code;
        rows[row] = r;
        SetInstanceValue(Controller(), table, rows);
    }
    static ZMObjectBase* Hint() {
        return Instance_Find(CallBuiltin("instance_create_depth", {50, 60, 0, obj::o_stage_showbutton}).toInt());
    }
};

TEST_F(HintButtonTest, TheDefaultJumpHintShowsTheSpaceBarThenThePadsA) {
    ZMObjectBase* hint = Hint();
    ASSERT_EQ(Live(obj::o_stage_showbutton), 1);
    EXPECT_EQ(Get(hint, "sprite_index"), spr::spr_851);
    EXPECT_EQ(Get(hint, "image_index"), 8);
    EXPECT_EQ(Get(hint, "image_speed"), 0);
    EXPECT_EQ(InstanceValue(hint, "holdMax"), CValue(40));

    CallSpy spy({HUD_DRAWS, "scr_stage_button_init"});
    Run(1);
    EXPECT_EQ(spy.Count("scr_stage_button_init"), 0u) << "nothing changed, no new pick";
    EXPECT_EQ(QuadsOf(spy, spr::spr_851).size(), 1u);

    SetGlobal("control_input", 2);
    // Cleared so that the counts below cover just the frame after the switch to input 2.
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.Count("scr_stage_button_init"), 1u);
    const std::vector<Quad> icon = QuadsOf(spy, spr::spr_845);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(icon[0].frame, 0);
    EXPECT_EQ(icon[0].x, 50);
    EXPECT_EQ(icon[0].y, 60);
}

TEST_F(HintButtonTest, BindingsPickTheirIconsOrDestroyTheHint) {
    struct Case {
        double input, code;
        double frame;  // -1: destroyed
    };
    // For example {0, 16, 1}: with input 0 and code 16 bound in row 5 of "rem", the hint must show
    // frame 1. Codes 18 and 164 share frame 9.
    const Case cases[] = {
        {0, 13, 0},     {0, 16, 1},     {0, 18, 9},     {0, 164, 9},    {0, 17, 10},   {0, 38, 7},
        {0, 65, -1},    {1, 32, 8},     {2, 32769, 0},  {2, 32770, 3},  {2, 32780, 9}, {2, 32777, -1},
        {2, 32778, -1},
    };
    for (const Case& c : cases) {
        SetGlobal("control_input", c.input);
        // Bound before the hint is created, because the pick happens during creation: the
        // destroyed cases are checked without running a frame.
        if (c.input == 2) Bind("rgp", 1, c.code);
        else Bind("rem", 5, c.code);
        CallSpy spy({"scr_debug_message"});
        ZMObjectBase* hint = Hint();
        if (c.frame < 0) {
            EXPECT_EQ(Live(obj::o_stage_showbutton), 0) << c.code;
            ASSERT_EQ(spy.Count("scr_debug_message"), 1u);
            EXPECT_EQ(std::string(spy.Calls("scr_debug_message")[0][0].text()),
                      "HINT BUTTON NOT FOUND! SEARCHING FOR: " + std::to_string(int(c.code)) + " RETURNED: -1 = DESTROY!");
        } else {
            EXPECT_EQ(Get(hint, "image_index"), c.frame) << c.code;
            CallBuiltin("instance_destroy", {Get(hint, "id")});
        }
        // A destroyed instance stays listed until the next frame, so this keeps it out of the next
        // case's live count.
        Run(1);
    }
}

TEST_F(HintButtonTest, OnlyTheFirstBindingCountsAndAControllerWithoutTablesDestroysHints) {
    CValue rows = InstanceValue(Controller(), "rem");
    CValue row = rows[5];
    // Code 65 has no icon but 32 has one (frame 8 above), so a hint that went on to the second
    // entry would survive.
    row[0] = 65;
    row[1] = 32;
    rows[5] = row;
    SetInstanceValue(Controller(), "rem", rows);
    Hint();
    EXPECT_EQ(Live(obj::o_stage_showbutton), 0);

    CallBuiltin("instance_destroy", {Get(Controller(), "id")});
    Run(1);
    Hint();
    EXPECT_EQ(Live(obj::o_stage_showbutton), 0) << "no controller";
}

}  // namespace
