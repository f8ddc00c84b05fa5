// Opening the inventory from the controller (key, select, long hold, jump
// window, the Betaverse, the cooldown and the gate), closing and cycling tabs
// from the inventory control object, picking a tab with the mouse, and the
// slot instances made ten steps after opening.
#include <gtest/gtest.h>

#include <set>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Codes as the scripts pass them to keyboard_check and keyboard_check_pressed; the answers in
// OpeningTest look them up in the sets of keys.
constexpr int32_t kTab = 9, kShift = 16, kEscape = 27, kPageUp = 33, kPageDown = 34;

// Fixture for two scripts that share the global inventory, where 0 is closed and other values are
// tabs. Open runs the opening script for the controller, and Handle runs the closing and cycling
// script on m_handler. Both work on scripted keys, and one call stands for one step.
class OpeningTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"keyboard_check", "keyboard_check_pressed", "scr_gp_select"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        // The sets are searched when a script asks, so a later call of Keys takes effect without
        // new answers being installed.
        m_spy->Answer("keyboard_check", [this](const CallSpy::Args& a) { return CValue(m_held.count(a[0].toInt()) ? 1 : 0); });
        m_spy->Answer("keyboard_check_pressed",
                      [this](const CallSpy::Args& a) { return CValue(m_pressed.count(a[0].toInt()) ? 1 : 0); });
        m_spy->Answer("scr_gp_select", [this](const CallSpy::Args&) { return CValue(m_select); });
        Ready();
        // The handling script needs an instance with its own invcd. A plain marker serves, which
        // keeps its cooldown apart from the one on m_control.
        m_handler = Make(obj::o_marker, 0, 0);
        SetInstanceValue(m_handler, "invcd", 0);
    }
    // The gate open, the inventory closed and the controller's inputs released.
    void Ready() {
        for (const char* name : {"inventory", "loading", "scorecap", "pause", "store_open", "playIntro",
                                 "canJumpToWiki", "wikiFilter", "move_back", "buttons_lt", "buttons_rt", "rido",
                                 "mousex", "mousey"})
            SetGlobal(name, 0);
        SetGlobal("wikiMode", 1);
        SetGlobal("player_exists", 1);
        SetGlobal("stage", 1);
        SetGlobal("allNew", 1);
        SetGlobal("view_xw2", 160);
        SetInstanceValue(m_control, "invcd", 0);
        SetInstanceValue(m_control, "invMap", 0);
        SetInstanceValue(m_control, "invsel", 0);
        SetInstanceValue(m_control, "kpinv", 0);
        SetInstanceValue(m_control, "mpp", 0);
        CValue pads;
        pads[0] = 0;
        SetInstanceValue(m_control, "gp_s", pads);
        CValue off;
        off[0] = 0;
        SetInstanceValue(m_control, "gpselect", off);
        SetInstanceValue(m_control, "gpselect_hold", off);
    }
    void Open() { Inv("scr_control_inventory_open"); }
    void Handle() { Call(m_handler, "scr_control_inventory_handle"); }
    // One step with the inventory key released in it.
    void PressInventoryKey() {
        SetInstanceValue(m_control, "kpinv", 1);
        Open();
        SetInstanceValue(m_control, "kpinv", 0);
    }
    // Replaces both sets, so keys from an earlier call don't linger; Keys({}) lets go of
    // everything.
    void Keys(std::set<int32_t> pressed, std::set<int32_t> held = {}) {
        m_pressed = std::move(pressed);
        m_held = std::move(held);
    }
    double Tab() const { return G("inventory"); }

    std::set<int32_t> m_pressed, m_held;
    double m_select = 0;
    ZMObjectBase* m_handler = nullptr;
};

TEST_F(OpeningTest, TheInventoryKeyOpensTabOneWithASound) {
    PressInventoryKey();
    EXPECT_EQ(Tab(), 1);
    EXPECT_EQ(Sounds(), (std::vector<double>{19}));
    EXPECT_EQ(InstanceValue(m_control, "invcd").real(), 15);
}

// Thirty steps of holding do nothing and the 31st opens tab 4 and sets invMap back to 0. In the
// second half 20 steps, one step without the key and 20 more make 40 held steps in total, yet
// nothing opens, since the count has to be unbroken.
TEST_F(OpeningTest, HoldingTabOpensTheMapOnThe31stStep) {
    Keys({}, {kTab});
    for (int step = 1; step <= 30; ++step) {
        Open();
        EXPECT_EQ(Tab(), 0) << step;
    }
    Open();
    EXPECT_EQ(Tab(), 4);
    EXPECT_EQ(Sounds(), (std::vector<double>{19}));
    EXPECT_EQ(InstanceValue(m_control, "invMap").real(), 0);
    // Letting go early starts the count again.
    SetGlobal("inventory", 0);
    // Opening started the cooldown, so it is cleared by hand; otherwise the steps below would be
    // blocked by it and prove nothing about the count.
    SetInstanceValue(m_control, "invcd", 0);
    for (int step = 0; step < 20; ++step) Open();
    Keys({});
    Open();
    EXPECT_EQ(InstanceValue(m_control, "invMap").real(), 0);
    Keys({}, {kTab});
    for (int step = 0; step < 20; ++step) Open();
    EXPECT_EQ(Tab(), 0);
}

TEST_F(OpeningTest, BetaverseAndJumpWindowOpenTabFive) {
    // Enter hands back the controller of the new room, and the helpers work through m_control, so
    // it is replaced before Ready runs.
    m_control = Enter(rm::rm_stage_ionVr);
    Ready();
    PressInventoryKey();
    EXPECT_EQ(Tab(), 5);
    EXPECT_EQ(G("wikiMode"), 0);
    // A jump window keeps the mode and clears the filter.
    m_control = Enter(rm::rm_stats);
    Ready();
    // A filter of 3 is set beforehand so that the 0 checked below shows it being cleared.
    SetGlobal("wikiFilter", 3);
    SetGlobal("canJumpToWiki", 50);
    PressInventoryKey();
    EXPECT_EQ(Tab(), 5);
    EXPECT_EQ(G("wikiMode"), 1);
    EXPECT_EQ(G("wikiFilter"), 0);
}

// Each case closes the gate with one global and then tries both ways in: a press of the key, and a
// hold of 40 steps, which is longer than the 31 that would open the map.
TEST_F(OpeningTest, TheGateBlocksOpening) {
    struct Case {
        const char* global;
        CValue value;
    };
    for (const Case& c : {Case{"dialog", "Hi"}, Case{"player_exists", 0}, Case{"stage", 0}, Case{"loading", 1},
                          Case{"scorecap", 1}, Case{"pause", 1}, Case{"store_open", 1}, Case{"playIntro", 1}}) {
        const CValue old = GlobalValue(c.global);
        SetGlobal(c.global, c.value);
        PressInventoryKey();
        Keys({}, {kTab});
        for (int step = 0; step < 40; ++step) Open();
        Keys({});
        EXPECT_EQ(Tab(), 0) << c.global;
        // Putting the old value back keeps the cases apart; a global left over from one case would
        // block the next by itself.
        SetGlobal(c.global, old);
    }
    // In the Clone Labs a dialogue does not block.
    m_control = Enter(rm::rm_stage_ionStart);
    Ready();
    SetGlobal("dialog", "Hi");
    PressInventoryKey();
    EXPECT_EQ(Tab(), 1);
}

// Opening sets invcd to 15, and the 15 presses after the close use it up without effect. The next
// press is the first to work.
TEST_F(OpeningTest, NoReopeningForFifteenStepsAfterAClose) {
    PressInventoryKey();
    ASSERT_EQ(Tab(), 1);
    SetGlobal("inventory", 0);
    for (int step = 0; step < 15; ++step) {
        PressInventoryKey();
        EXPECT_EQ(Tab(), 0) << step;
    }
    PressInventoryKey();
    EXPECT_EQ(Tab(), 1);
}

// Page up and Tab go forward, page down and Shift with Tab go back; sound 19 goes with a step
// forward and 20 with a step back or a close. The two wraps, 1 to 5 and 5 to 1, are silent.
TEST_F(OpeningTest, ClosingAndCyclingTabs) {
    SetGlobal("inventory", 2);
    Keys({kPageUp});
    Handle();
    EXPECT_EQ(Tab(), 3);
    Keys({kTab});
    Handle();
    EXPECT_EQ(Tab(), 4);
    EXPECT_EQ(G("rido"), 0);
    Keys({kTab}, {kShift});
    Handle();
    EXPECT_EQ(Tab(), 3);
    Keys({kPageDown});
    Handle();
    EXPECT_EQ(Tab(), 2);
    EXPECT_EQ(Sounds(), (std::vector<double>{19, 19, 20, 20}));
    ClearCalls();
    SetGlobal("inventory", 1);
    Keys({kPageDown});
    Handle();
    EXPECT_EQ(Tab(), 5) << "wraps to the last tab";
    Keys({kPageUp});
    Handle();
    EXPECT_EQ(Tab(), 1) << "and back";
    EXPECT_TRUE(Sounds().empty());
    // Tabs 6 and 7 are outside the cycle, so the cycling keys and the right trigger leave them as
    // they are. Escape still closes from there, as the end of the test shows from tab 7.
    for (double tab : {6.0, 7.0}) {
        SetGlobal("inventory", tab);
        Keys({kTab, kPageUp, kPageDown});
        SetGlobal("buttons_rt", 1);
        Handle();
        EXPECT_EQ(Tab(), tab);
        SetGlobal("buttons_rt", 0);
    }
    Keys({kEscape});
    Handle();
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(Sounds(), (std::vector<double>{20}));
}

// Escape stays pressed throughout. With invcd at 2, two calls are swallowed by the cooldown and
// the third closes.
TEST_F(OpeningTest, TheHandlerWaitsForItsCooldown) {
    SetGlobal("inventory", 1);
    SetInstanceValue(m_handler, "invcd", 2);
    Keys({kEscape});
    Handle();
    Handle();
    EXPECT_EQ(Tab(), 1);
    Handle();
    EXPECT_EQ(Tab(), 0);
}

// Hovering only records the strip in invsel, and 0 means that the pointer is beside the bar. The
// tab changes when mpp is set as well.
TEST_F(OpeningTest, TheMousePicksATabOnTheBar) {
    SetGlobal("inventory", 1);
    SetGlobal("view_y", 0);
    SetGlobal("view_h", 180);
    SetGlobal("mousey", 8);
    const std::pair<double, double> strips[] = {{121, 1}, {140, 2}, {160, 3}, {170, 4}, {199, 5}, {110, 0}};
    for (const auto& [x, tab] : strips) {
        SetGlobal("mousex", x);
        Open();
        EXPECT_EQ(InstanceValue(m_control, "invsel").real(), tab) << x;
    }
    SetGlobal("mousex", 136);  // the boundary between tabs 1 and 2 keeps the last strip
    // The loop ended with invsel at 0, so it is set to 2 first; the check would not show that the
    // old value is kept if it started from 0.
    SetInstanceValue(m_control, "invsel", 2);
    Open();
    EXPECT_EQ(InstanceValue(m_control, "invsel").real(), 2);
    SetInstanceValue(m_control, "mpp", 1);
    Open();
    EXPECT_EQ(Tab(), 2);
    EXPECT_TRUE(Sounds().empty());
}

// Fixture for scr_inv_create, which makes the slot instances. The view of 320 by 180 at the origin
// is the one used for the places in the layout tests, so row 1 belongs at (48, 42).
class SlotInstancesTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_w", 320);
        SetGlobal("view_h", 180);
        SetGlobal("inventory", 0);
        // One step with the inventory closed sets invwait to 10, so the tests start with the full
        // wait ahead of them.
        Inv("scr_inv_create");
    }
    void Step() { Inv("scr_inv_create"); }
};

// Ten steps use up the wait and the eleventh makes the 35 slots of tab 1 and one control object. A
// slot's instance id is kept in column 1 of its row, and that is how the test finds each slot and
// checks its row number.
TEST_F(SlotInstancesTest, TabOneGetsItsSlotsAfterTenSteps) {
    SetGlobal("inventory", 1);
    for (int step = 0; step < 10; ++step) {
        Step();
        EXPECT_EQ(InstanceCount(obj::o_invslot), 0) << step;
        EXPECT_EQ(InstanceCount(obj::o_control_inv), 0) << step;
    }
    Step();
    ASSERT_EQ(InstanceCount(obj::o_invslot), 35);
    EXPECT_EQ(InstanceCount(obj::o_control_inv), 1);
    ZMObjectBase* control = FirstInstance(obj::o_control_inv);
    EXPECT_EQ(Get(control, "x"), Get(m_control, "x"));
    EXPECT_EQ(Get(control, "y"), Get(m_control, "y"));
    EXPECT_EQ(Get(control, "depth"), -100100);
    for (int32_t row = 1; row <= 35; ++row) {
        const double id = Row(row)[1];
        ZMObjectBase* slot = Instance_Find(static_cast<int32_t>(id));
        ASSERT_NE(slot, nullptr) << row;
        EXPECT_EQ(Number(slot, "slotmid"), row);
        EXPECT_EQ(Get(slot, "depth"), -920000);
    }
    ZMObjectBase* first = Instance_Find(static_cast<int32_t>(Row(1)[1]));
    EXPECT_EQ(Get(first, "x"), 48);
    EXPECT_EQ(Get(first, "y"), 42);
    // Steady state: nothing more is made.
    Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 35);
    EXPECT_EQ(InstanceCount(obj::o_control_inv), 1);
}

// A single closed step brings the full wait back. The slots of tab 1 are still there, as Step runs
// just the creating script, so tab 2 adds its 88 (rows 36-123) to them.
TEST_F(SlotInstancesTest, ClosingForOneStepWaitsAgain) {
    SetGlobal("inventory", 1);
    for (int step = 0; step < 11; ++step) Step();
    SetGlobal("inventory", 0);
    Step();
    EXPECT_EQ(InstanceValue(m_control, "invwait").real(), 10);
    SetGlobal("inventory", 2);
    for (int step = 0; step < 10; ++step) Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 35);
    Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 35 + 88);
}

// The wait belongs to opening and not to a tab: it runs out on tab 4, and tab 2 then gets its
// slots on the first step.
TEST_F(SlotInstancesTest, SwitchingTabsNeedsNoWaitAndOtherTabsMakeNoSlots) {
    SetGlobal("inventory", 4);
    for (int step = 0; step < 11; ++step) Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 0);
    EXPECT_EQ(InstanceCount(obj::o_control_inv), 1);
    SetGlobal("inventory", 2);
    Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 88);
    EXPECT_EQ(Number(Instance_Find(static_cast<int32_t>(Row(36)[1])), "slotmid"), 36);
    // A row that holds an id gets no new slot.
    SetGlobal("inventory", 1);
    CValue rows = GlobalValue("invdata");
    CValue r = rows[5];
    // A number other than 0 in column 1 counts as a slot that exists, even though this one was
    // made up. Row 5 is therefore passed over, and tab 1 adds 34 slots instead of 35.
    r[1] = 123456;
    rows[5] = r;
    SetGlobal("invdata", rows);
    Step();
    EXPECT_EQ(InstanceCount(obj::o_invslot), 88 + 34);
}

// Run(1) is used here in place of Step because the control object removes itself in its own
// events, which Step doesn't run.
TEST_F(SlotInstancesTest, TheControlObjectClosesAndRemovesItself) {
    SetGlobal("inventory", 1);
    for (int step = 0; step < 11; ++step) Step();
    ZMObjectBase* control = FirstInstance(obj::o_control_inv);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Number(control, "invcd"), 30);
    SetGlobal("inventory", 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_control_inv), 0);
}

}  // namespace

namespace {

// Adds direct access to the events of the control object. Control opens tab 1 and spends the ten
// waiting steps and the one that makes the object, so the fixture's closed first step has to come
// before it.
class InventoryControlTest : public SlotInstancesTest {
protected:
    ZMObjectBase* Control() {
        SetGlobal("inventory", 1);
        for (int step = 0; step < 11; ++step) Step();
        return FirstInstance(obj::o_control_inv);
    }
    static void Click(ZMObjectBase* control) {
        Event_Perform(control, control, EVENT_MOUSE, 4);
    }
    static void Draw(ZMObjectBase* control) { Event_Perform(control, control, EVENT_DRAW, EVENT_DRAW_NORMAL); }
};

// The area moves down 16 pixels for every five rows of bag size: 10 gives 32 and 25 gives 80. x
// and y are compared after taking off the view position, so the result doesn't depend on where the
// view is.
TEST_F(InventoryControlTest, TheClickAreaSitsLowerForALargerBag) {
    ZMObjectBase* control = Control();
    ASSERT_NE(control, nullptr);
    struct Case {
        double size, y;
    };
    for (const Case& c : {Case{25, 80}, Case{20, 64}, Case{15, 48}, Case{10, 32}}) {
        SetGlobal("invsize", c.size);
        Event_Perform(control, control, EVENT_STEP, 0);
        EXPECT_EQ(Get(control, "x") - Call(control, "scr_ui_viewpos", {0}).real(), 280) << c.size;
        EXPECT_EQ(Get(control, "y") - Call(control, "scr_ui_viewpos", {1}).real(), c.y) << c.size;
    }
}

// The first click arms the button by setting confirm, the second removes one unit and disarms it.
// Draw runs after each change of slot and before the click, so the control object has gone through
// a drawing step with the new selection.
TEST_F(InventoryControlTest, TwoClicksRemoveOneUnitOfTheSelection) {
    ZMObjectBase* control = Control();
    ASSERT_NE(control, nullptr);
    Put(12, 7, 3);
    Put(13, 2, 1);
    SetGlobal("slot", 14);
    Draw(control);
    Click(control);
    EXPECT_EQ(Number(control, "confirm"), 0) << "an empty selection keeps the click unarmed";
    SetGlobal("slot", 12);
    Draw(control);
    Click(control);
    EXPECT_EQ(Number(control, "confirm"), 1);
    EXPECT_EQ(Amount(12), 3);
    Click(control);
    EXPECT_EQ(Amount(12), 2);
    EXPECT_EQ(Number(control, "confirm"), 0);
    // Armed, then another filled row selected: the next click deletes from it.
    Click(control);
    SetGlobal("slot", 13);
    Draw(control);
    Click(control);
    EXPECT_EQ(Item(13), 0);
    EXPECT_EQ(Amount(12), 2);
}

// The control object counts its own invcd down by one in each step event. The events are performed
// by hand, so exactly 30 of them are counted.
TEST_F(InventoryControlTest, TabKeysWaitThirtyStepsAfterCreation) {
    ZMObjectBase* control = Control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(Number(control, "invcd"), 30);
    for (int i = 0; i < 30; ++i) Event_Perform(control, control, EVENT_STEP, 0);
    EXPECT_EQ(Number(control, "invcd"), 0);
}

}  // namespace
