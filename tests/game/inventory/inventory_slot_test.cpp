// The inventory slot: what a row draws, the mouse and key requests that arm
// and confirm a delete, the protected groups, the storage's refusal, learning
// skills, rows beyond the bag, the fade-in and the row repairs; and its Draw
// End: the weapon panel, the new-item mark and the heal cool-down.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Drives single slot instances frame by frame and checks the effects in the inventory grid, the
// globals and the calls kept by m_spy. Slot binds a new instance to one row, m_hover, m_button and
// m_key feed the answers to the input queries, and Frame then sends Draw followed by Draw End. A
// press lasts for one Frame, so a test sets it again before each frame that should see it, whereas
// the hover state stays until a test changes it.
class InventorySlotTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scr_mouseover", "mouse_check_button_pressed", "keyboard_check_pressed", "draw_self",
                "draw_sprite_ext", "draw_sprite", "draw_number", "draw_text_pixel", "scr_inv_store", "scr_inv_drop",
                "scr_dialog", "scr_save", "scrGetWeaponCrit"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // lines below would go on with a half-built fixture and use m_spy.
        if (HasFatalFailure()) return;
        for (const char* name : {"sortCd", "zdebug", "mouseactive", "control_input", "gp", "butLbHold", "move_press",
                                 "move_switch", "move_sprint", "healCd", "blink3", "player_skillpoints"})
            SetGlobal(name, 0);
        SetGlobal("inventory", 1);
        SetGlobal("player_exists", 1);
        // The size decides which rows belong to the bag: row 30 is inside at 25 and outside at 15,
        // which the spill test relies on.
        SetGlobal("invsize", 25);
        SetGlobal("rido", 0);
        SetAt("stage_tutorial", 35, 1);
        // The answers capture this and read the members at each call, so a test can change the
        // hover, button or key after SetUp and the next frame sees it.
        m_spy->Answer("scr_mouseover", [this](const CallSpy::Args&) { return CValue(m_hover); });
        m_spy->Answer("mouse_check_button_pressed",
                      [this](const CallSpy::Args& a) { return CValue(a[0].real() == m_button ? 1 : 0); });
        m_spy->Answer("keyboard_check_pressed",
                      [this](const CallSpy::Args& a) { return CValue(a[0].real() == m_key ? 1 : 0); });
    }
    // The row counts through both tabs: 1 to 35 are inventory rows, and from 36 on the row is 35
    // plus the skill number, so 35 + 67 stands for skill 67.
    ZMObjectBase* Slot(int32_t row) {
        ZMObjectBase* slot = Make(obj::o_invslot, 0, 0, spr::spr_1008);
        SetInstanceValue(slot, "slotmid", row);
        return slot;
    }
    // One frame of a slot: Draw, then Draw End; input flags last for this frame.
    void Frame(ZMObjectBase* slot) {
        Event_Perform(slot, slot, EVENT_DRAW, EVENT_DRAW_NORMAL);
        Event_Perform(slot, slot, EVENT_DRAW, EVENT_DRAW_END);
        // Cleared after both events, so Draw and Draw End see the same press and the following
        // frame sees none, as with a real "pressed" query.
        m_button = 0;
        m_key = 0;
    }
    // Leaves m_hover at 1, so later frames still count as hovering until the test resets it.
    void RightClick(ZMObjectBase* slot) {
        m_hover = 1;
        m_button = 2;
        Frame(slot);
    }
    // Keeps the calls whose first argument is the given sprite, so it suits draw_sprite_ext and
    // its like; draw_self is counted directly instead.
    std::vector<CallSpy::Args> Drawn(const char* what, int32_t sprite) const {
        std::vector<CallSpy::Args> out;
        for (const CallSpy::Args& a : m_spy->Calls(what))
            if (a[0].real() == sprite) out.push_back(a);
        return out;
    }
    // The size of the result is what tests compare; filtering keeps other sounds of the same
    // frames out of the count.
    std::vector<double> Sounds11() const {
        std::vector<double> out;
        for (double s : Sounds())
            if (s == 11) out.push_back(s);
        return out;
    }

    double m_hover = 0;
    double m_button = 0;
    double m_key = 0;
};

TEST_F(InventorySlotTest, AnEmptyRowDrawsOnlyTheSlotAndAStackOfTwoItsNumber) {
    ZMObjectBase* empty = Slot(14);
    ClearCalls();
    Frame(empty);
    EXPECT_EQ(m_spy->Count("draw_self"), 1u);
    EXPECT_TRUE(Drawn("draw_sprite_ext", spr::spr_1018).empty());
    EXPECT_EQ(m_spy->Count("draw_number"), 0u);

    Put(15, 7, 1);
    ZMObjectBase* one = Slot(15);
    ClearCalls();
    Frame(one);
    // An item takes three draws of this sprite even as a single unit, while the number starts at
    // an amount of two.
    EXPECT_EQ(Drawn("draw_sprite_ext", spr::spr_1018).size(), 3u);
    EXPECT_EQ(m_spy->Count("draw_number"), 0u);
    // The grid changes under a living slot, which has to pick up the new amount in its next frame
    // without being made again.
    Put(15, 7, 2);
    ClearCalls();
    Frame(one);
    ASSERT_EQ(m_spy->Count("draw_number"), 1u);
    const CallSpy::Args& n = m_spy->Calls("draw_number")[0];
    EXPECT_EQ(Text(n[0]), "2");
    EXPECT_EQ(n[1].real(), Get(one, "x") + 4);
    EXPECT_EQ(n[2].real(), Get(one, "y") - 2);
}

TEST_F(InventorySlotTest, RightClicksArmThenDeleteAndMovingAwayDisarms) {
    Put(12, 7, 3);
    ZMObjectBase* slot = Slot(12);
    SetGlobal("mouseactive", 1);
    // The first click sets confirm and plays sound 11 but leaves the amount at 3; the second takes
    // one unit, giving 2, and hands it to the storage.
    RightClick(slot);
    EXPECT_EQ(G("slot"), 12) << "hovering selects";
    EXPECT_EQ(Number(slot, "confirm"), 1);
    EXPECT_EQ(Sounds11().size(), 1u);
    EXPECT_EQ(Amount(12), 3);
    RightClick(slot);
    EXPECT_EQ(Amount(12), 2);
    EXPECT_EQ(m_spy->Count("scr_inv_store"), 1u);
    EXPECT_EQ(Number(slot, "confirm"), 1) << "further requests delete further units";
    // Both the hover and the selection leave row 12 here, and one frame without them resets
    // confirm.
    m_hover = 0;
    SetGlobal("slot", 13);
    Frame(slot);
    EXPECT_EQ(Number(slot, "confirm"), 0);
}

TEST_F(InventorySlotTest, EquipmentRightClicksNeverDelete) {
    Put(1, 20, 1, 2);
    ZMObjectBase* slot = Slot(1);
    SetGlobal("mouseactive", 1);
    // Three clicks would be enough to arm and delete in a bag row; in equipment row 1 each one
    // still sounds, but item 20 stays.
    for (int i = 0; i < 3; ++i) RightClick(slot);
    EXPECT_EQ(Sounds11().size(), 3u);
    EXPECT_EQ(Item(1), 20);
}

TEST_F(InventorySlotTest, TheLastOfAProtectedGroupStays) {
    struct Case {
        int32_t otherRow;
        bool deletable;
    };
    // Item 17 sits in row 12 and item 18, of the same group, in otherRow. Just the copy in bag row
    // 20 lets 17 go; one in row 35, 6 or 7 doesn't count, and 0 means there is no second member.
    for (const Case& c : {Case{20, true}, Case{35, false}, Case{6, false}, Case{7, false}, Case{0, false}}) {
        // Each case starts from empty rows, as item 18 left by the previous case would otherwise
        // count as another member.
        for (int32_t r = 1; r <= 35; ++r) Put(r, 0, 0, 0);
        Put(12, 17, 1, 2);
        if (c.otherRow) Put(c.otherRow, 18, 1, 3);
        ZMObjectBase* slot = Slot(12);
        // The key request is tested without hovering, so the selection that a hover would make is
        // set by hand.
        SetGlobal("slot", 12);
        SetGlobal("rido", 12);
        SetInstanceValue(slot, "rid", 12);
        ClearCalls();
        m_key = 46;
        Frame(slot);
        // Frame has cleared the key, so it is set again: the first press arms and the second
        // confirms.
        m_key = 46;
        Frame(slot);
        EXPECT_EQ(Item(12), c.deletable ? 0 : 17) << "other member in row " << c.otherRow;
        const auto popups = Popups();
        // Compares two truth values, so the popup has to be the last one when the delete is
        // refused and must not be the last one when it goes through.
        EXPECT_EQ(!popups.empty() && popups.back().first == "LAST OF A KIND", !c.deletable) << c.otherRow;
        // Removes this case's slot so that the next case again works with a single slot on row 12.
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(slot)->m_id)});
    }
}

TEST_F(InventorySlotTest, AFullStorageDropsTheUnit) {
    // A 0 from the storage script means it refused the unit; the drop script is answered as well,
    // so its call is counted without its own code running.
    m_spy->Answer("scr_inv_store", [](const CallSpy::Args&) { return CValue(0); });
    m_spy->Answer("scr_inv_drop", [](const CallSpy::Args&) { return CValue(); });
    Put(12, 7, 1);
    ZMObjectBase* slot = Slot(12);
    SetGlobal("mouseactive", 1);
    RightClick(slot);
    RightClick(slot);
    EXPECT_EQ(m_spy->Count("scr_inv_drop"), 1u);
    ASSERT_EQ(m_spy->Count("scr_dialog"), 1u);
    EXPECT_EQ(Text(m_spy->Calls("scr_dialog")[0][0]), "Max Storage capacity reached.#Item will be dropped.");
    bool dropped = false;
    for (const auto& p : Popups()) dropped |= p.first == "ITEM DROPPED" && p.second == 12632256;
    EXPECT_TRUE(dropped);
    EXPECT_EQ(Item(12), 0);
}

TEST_F(InventorySlotTest, LearningNeedsAPointOutsideTheTestArea) {
    SetGlobal("inventory", 2);
    ZMObjectBase* slot = Slot(35 + 67);
    SetGlobal("mouseactive", 1);
    SetGlobal("slot", 35 + 67);
    // Filled with a text so that learning the skill can be seen to empty it.
    SetGlobal("dialog", "hello");
    m_hover = 1;
    m_button = 1;
    Frame(slot);
    // The press without a skill point changes nothing and shows no popup.
    EXPECT_EQ(El(GlobalValue("skill"), 67).real(), 0);
    EXPECT_TRUE(Popups().empty());
    SetGlobal("player_skillpoints", 1);
    Frame(slot);
    m_button = 1;
    Frame(slot);
    // Idle frames between the two presses; the skill is checked after the second one, when the
    // single point has been spent.
    for (int i = 0; i < 16; ++i) Frame(slot);
    m_button = 1;
    Frame(slot);
    EXPECT_EQ(El(GlobalValue("skill"), 67).real(), 1);
    EXPECT_EQ(Text(GlobalValue("dialog")), "");
    EXPECT_EQ(G("player_skillpoints"), 0);
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().back().first, "SKILL UNLOCKED");
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
}

TEST_F(InventorySlotTest, RowsBeyondTheBagSpillOneUnitPerFrame) {
    m_spy->Answer("scr_inv_drop", [](const CallSpy::Args&) { return CValue(); });
    Put(30, 7, 2);
    ZMObjectBase* slot = Slot(30);
    // One frame while the row still belongs to the bag, so the spill below starts from a slot that
    // has already run.
    Frame(slot);
    SetGlobal("invsize", 15);
    ClearCalls();
    Frame(slot);
    EXPECT_EQ(Amount(30), 1);
    Frame(slot);
    EXPECT_EQ(Amount(30), 0);
    EXPECT_EQ(m_spy->Count("scr_inv_drop"), 2u);
    // The amount went 2, 1, 0 in the two frames before; this third one clears the item id and
    // switches the slot off. The draw count covers all three frames since ClearCalls.
    Frame(slot);
    EXPECT_EQ(Item(30), 0);
    EXPECT_EQ(Number(slot, "active"), 0);
    EXPECT_EQ(m_spy->Count("draw_self"), 0u);
}

TEST_F(InventorySlotTest, FadeInRepairsAndTheMegascan) {
    Put(12, 7, 1);
    Put(2, 20, 1, 2);
    ZMObjectBase* bag = Slot(12);
    ZMObjectBase* gear = Slot(2);
    for (int i = 0; i < 40; ++i) {
        Frame(bag);
        Frame(gear);
    }
    EXPECT_GE(Number(bag, "iAlpha"), 1);
    // A running sort restarts the fade of the bag slot, while the equipment slot in row 2 keeps
    // its full alpha.
    SetGlobal("sortCd", 30);
    Frame(bag);
    Frame(gear);
    EXPECT_LT(Number(bag, "iAlpha"), 0.1);
    EXPECT_GE(Number(gear, "iAlpha"), 1);
    SetGlobal("sortCd", 0);
    // An item without an amount is cleared after three frames.
    Put(12, 7, 0, 0);
    Frame(bag);
    Frame(bag);
    Frame(bag);
    EXPECT_EQ(Item(12), 7);
    Frame(bag);
    EXPECT_EQ(Item(12), 0);
    // A quality on an empty row goes; a Megascan gets quality 4.
    Put(13, 0, 0, 3);
    ZMObjectBase* empty = Slot(13);
    Frame(empty);
    EXPECT_EQ(Quality(13), 0);
    Put(5, 19, 1, 2);
    ZMObjectBase* scanner = Slot(5);
    Frame(scanner);
    EXPECT_EQ(Quality(5), 4);
}

TEST_F(InventorySlotTest, TheWeaponPanelInBothLanguages) {
    // The answer depends on the third argument: 2.5 when it is 0, otherwise 7. The expected "7%"
    // thus also checks which of the two the panel asks for.
    m_spy->Answer("scrGetWeaponCrit", [](const CallSpy::Args& a) { return CValue(a[2].real() == 0 ? 2.5 : 7); });
    Put(12, 62, 1, 3);
    ZMObjectBase* slot = Slot(12);
    SetGlobal("slot", 12);
    SetGlobal("view_xw2", 200);
    SetGlobal("view_yh2", 100);
    ClearCalls();
    Frame(slot);
    std::vector<std::string> texts;
    for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) texts.push_back(Text(a[0]));
    EXPECT_EQ(texts, (std::vector<std::string>{"BASE Damage: ", "CRIT CHANCE: ", "24-28", "7%"}));
    SetGlobal("language", 1);
    CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(slot)->m_id)});
    // The old pointer is dead after the destroy, so slot has to be assigned anew before the next
    // frame.
    slot = Slot(12);
    ClearCalls();
    Frame(slot);
    texts.clear();
    for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) texts.push_back(Text(a[0]));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "BASIS " + Text(CallScript("scr_text", {314})) + ": ");
    EXPECT_EQ(texts[1], "KRIT CHANCE: ");
    // During a sort, or for gear, no panel.
    SetGlobal("sortCd", 5);
    ClearCalls();
    Frame(slot);
    EXPECT_EQ(m_spy->Count("draw_text_pixel"), 0u);
    SetGlobal("sortCd", 0);
    Put(12, 21, 1, 3);
    ClearCalls();
    Frame(slot);
    EXPECT_EQ(m_spy->Count("draw_text_pixel"), 0u);
}

TEST_F(InventorySlotTest, NewItemMarksGoOnePerFrameAndTheHealCoolDownShowsSeconds) {
    Put(12, 8, 1);
    CValue list;
    // Item 8 is listed twice, at 3 and 4. One frame sets entry 3 to 0 and the next does so for
    // entry 4, after which the mark is no longer drawn.
    list[4] = 8;
    list[3] = 8;
    list[2] = -1;
    list[1] = -1;
    list[0] = -1;
    SetGlobal("item_new", list);
    ZMObjectBase* slot = Slot(12);
    SetGlobal("slot", 12);
    SetGlobal("healCd", 59);
    ClearCalls();
    Frame(slot);
    EXPECT_EQ(El(GlobalValue("item_new"), 3).real(), 0);
    EXPECT_EQ(El(GlobalValue("item_new"), 4).real(), 8);
    EXPECT_EQ(Drawn("draw_sprite_ext", spr::spr_963).size(), 1u);
    ASSERT_EQ(m_spy->Count("draw_number"), 1u);
    // 59 shows as 0, so a started second isn't rounded up. The row holds one unit and draws no
    // amount, which makes this the frame's only number.
    EXPECT_EQ(m_spy->Calls("draw_number")[0][0].real(), 0);
    Frame(slot);
    EXPECT_EQ(El(GlobalValue("item_new"), 4).real(), 0);
    ClearCalls();
    Frame(slot);
    EXPECT_TRUE(Drawn("draw_sprite_ext", spr::spr_963).empty());
}

}  // namespace
