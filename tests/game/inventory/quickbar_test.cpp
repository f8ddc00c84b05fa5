// The quick bar: slot places on keys and on a pad, the layers of a slot, the
// healing charges, item use by key or d-pad with its lock and flash, and the
// heal cooldown cover.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// Draw calls take colours as plain numbers: 16777215 is 0xFFFFFF and 8388736 is 0x800080, both the
// same in either byte order.
constexpr double kWhite = 16777215;
constexpr double kPurple = 8388736;
// The index Direction writes in the controller's direction arrays. The bar has to read the same
// index, or the d-pad test would see no use.
constexpr int32_t kNoPad = 9;

// Each test sets globals and controller variables, runs scr_ui_quickbar through Bar and checks the
// calls the spy recorded. In quickbar, elements 1 to 3 hold item ids, with 0 for an empty slot,
// while element 4 holds the number of healing charges.
class QuickbarTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // setup would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        SetGlobal("dialog", "");
        SetGlobal("inventory", 0);
        SetGlobal("setgui_h", 216);
        SetGlobal("control_input", 0);
        SetGlobal("control_dpad", 0);
        SetGlobal("butLbHold", 0);
        SetGlobal("switch_os", 0);
        SetGlobal("control_gptype", 0);
        SetGlobal("healCd", 0);
        for (int32_t n = 1; n <= 4; ++n) SetQuickbar(n, 0);
    }
    static void SetQuickbar(int32_t n, double value) {
        // Changes one element and stores the array back, so the other slots keep their values.
        CValue bar = GlobalValue("quickbar");
        bar[n] = value;
        SetGlobal("quickbar", bar);
    }
    // Puts `amount` of `item` into bag row `row`.
    static void Hold(int32_t row, double item, double amount) {
        CValue rows = GlobalValue("invdata");
        CValue r = rows[row];
        // Element 2 of a bag row is the item id and element 3 the amount; the rest of the row
        // stays as it was.
        r[2] = item;
        r[3] = amount;
        rows[row] = r;
        SetGlobal("invdata", rows);
    }
    void Press(const char* key) { SetInstanceValue(Controller(), key, 1); }
    void Release(const char* key) { SetInstanceValue(Controller(), key, 0); }
    void Direction(const char* name, double value) {
        CValue pad = InstanceValue(Controller(), name);
        pad[kNoPad] = value;
        SetInstanceValue(Controller(), name, pad);
    }
    std::vector<Quad> Bar(CallSpy& spy, double alpha = 1) {
        // Clearing first makes each later count cover this one draw only, which the frame loops
        // rely on.
        spy.Clear();
        Ui("scr_ui_quickbar", {alpha});
        return Quads(spy);
    }
    // The remaining lock of slot n. It drops by one per draw, and the slot can fire again once it
    // reaches 0.
    double Frame(int32_t n) { return CValue(InstanceValue(Controller(), "qbframe")[n]).real(); }
};

TEST_F(QuickbarTest, TheChargesSlotSitsAtTheEndOfTheRowOrBelowTheDpad) {
    struct Case {
        double input, dpad, switchOs;
        int32_t frameSprite;
        double frame;
        double x, y;
    };
    // With keys the slots stand 15 apart from x 10, so slot 4 is at 10 + 3 * 15 = 55; on a pad it
    // moves to x 25. The y of 206 is 10 less than the setgui_h of 216 from SetUp.
    const Case cases[] = {
        {0, 0, 0, spr::spr_939, 0, 55, 206},
        {2, 0, 0, spr::spr_940, 4, 25, 206},
        {2, 1, 0, spr::spr_940, 0, 25, 206},
        {2, 1, 1, spr::spr_940, 3, 25, 206},
    };
    for (const Case& c : cases) {
        SetGlobal("control_input", c.input);
        SetGlobal("control_dpad", c.dpad);
        SetGlobal("switch_os", c.switchOs);
        SetQuickbar(4, 2);
        CallSpy spy({HUD_DRAWS, "draw_number"});
        const std::vector<Quad> quads = Bar(spy, 0.5);
        ASSERT_GE(quads.size(), 4u);
        EXPECT_EQ(quads[0].sprite, c.frameSprite);
        EXPECT_EQ(quads[0].frame, c.frame);
        EXPECT_EQ(quads[0].x, 10);
        EXPECT_EQ(quads[0].y, 206);
        const std::vector<Quad> icons = QuadsOf(spy, spr::spr_1018);
        ASSERT_EQ(icons.size(), 3u);
        EXPECT_EQ(icons[0], (Quad{spr::spr_1018, 0, c.x, c.y, 12, 12, kWhite, 0.5, 0}));
        // The tint is weaker than the icon: 0.15 is 0.3 of the 0.5 passed to Bar.
        EXPECT_EQ(icons[1], (Quad{spr::spr_1018, 0, c.x, c.y, 12, 12, kPurple, 0.15, 0}));
        // The charge icon's frame is 76 plus the charges, so 2 charges give 78.
        EXPECT_EQ(icons[2], (Quad{spr::spr_1018, 78, c.x, c.y, 12, 12, kWhite, 0.5, 0}));
        ASSERT_EQ(spy.Count("draw_number"), 1u);
        EXPECT_EQ(spy.Calls("draw_number")[0][0], CValue(2));
        EXPECT_EQ(spy.Calls("draw_number")[0][1], CValue(c.x + 4));
        // An amount is drawn without a sixth argument; the cooldown seconds pass 1 there.
        EXPECT_TRUE(spy.Calls("draw_number")[0][5].isUndefined());
    }
}

TEST_F(QuickbarTest, AnAssignedItemShowsItsAmountAndRarityTint) {
    SetQuickbar(2, 46);  // the painkiller, rarity 2
    Hold(12, 46, 3);
    SetQuickbar(3, 8);  // held nowhere
    CallSpy spy({HUD_DRAWS, "draw_number"});
    Bar(spy);
    const std::vector<Quad> icons = QuadsOf(spy, spr::spr_1018);
    ASSERT_EQ(icons.size(), 5u) << "slot 2 backdrop, tint, icon; slot 3 icon; slot 4 icon";
    EXPECT_EQ(icons[0], (Quad{spr::spr_1018, 0, 25, 206, 12, 12, kWhite, 1, 0}));
    EXPECT_EQ(icons[1].colour, CValue(GlobalValue("itemcolor")[2]).real());
    EXPECT_EQ(icons[2], (Quad{spr::spr_1018, 46, 25, 206, 12, 12, kWhite, 1, 0}));
    EXPECT_EQ(icons[3], (Quad{spr::spr_1018, 8, 40, 206, 12, 12, kWhite, 0.4, 0})) << "only the dimmed icon";
    EXPECT_EQ(icons[4], (Quad{spr::spr_1018, 76, 55, 206, 12, 12, kWhite, 0.4, 0})) << "no charges";
    ASSERT_EQ(spy.Count("draw_number"), 3u);
    EXPECT_EQ(spy.Calls("draw_number")[0][0], CValue(3));
    EXPECT_EQ(spy.Calls("draw_number")[1][0], CValue(0));
    EXPECT_EQ(InstanceValue(Controller(), "qbit1"), CValue(0)) << "the last drawn slot's scratch: slot 4";
    EXPECT_EQ(InstanceValue(Controller(), "qbit2"), CValue(76));
}

TEST_F(QuickbarTest, AKeyUsesTheSlotOnceThenLocksItWhileTheFlashFades) {
    SetQuickbar(1, 46);
    Hold(11, 46, 2);
    CallSpy spy({HUD_DRAWS, "scr_inv_useitem"});
    Press("kbn1");
    Bar(spy);
    ASSERT_EQ(spy.Count("scr_inv_useitem"), 1u);
    EXPECT_EQ(spy.Calls("scr_inv_useitem")[0][0], CValue(46));
    EXPECT_EQ(spy.Calls("scr_inv_useitem")[0][1], CValue(0));
    EXPECT_EQ(Frame(1), 16);
    // The key stays down, so only the lock holds back a second use. The counter enters draw 1 at
    // 16 and draw 16 at 1; that last draw still shows the flash, takes the counter to 0 and uses
    // the item again.
    for (int frame = 1; frame <= 16; ++frame) {
        const std::vector<Quad> flash = [&] { Bar(spy); return QuadsOf(spy, spr::spr_1008); }();
        ASSERT_EQ(flash.size(), 1u) << frame;
        if (frame == 1) {
            EXPECT_NEAR(flash[0].alpha, 16.0 / 30, 1e-9);
            // The growth shares the factor 16 / 30 with the alpha: 12 * 1.1067 is about 13.28.
            EXPECT_NEAR(flash[0].w, 12 * (1 + 0.2 * 16 / 30), 1e-9);
        }
        EXPECT_EQ(spy.Count("scr_inv_useitem"), frame == 16 ? 1u : 0u) << frame;
    }
}

TEST_F(QuickbarTest, TheChargesSlotUsesItsChargeItemWithALongerLock) {
    SetQuickbar(4, 1);
    CallSpy spy({HUD_DRAWS, "scr_inv_useitem"});
    Press("kbn4");
    Bar(spy);
    ASSERT_EQ(spy.Count("scr_inv_useitem"), 1u);
    EXPECT_EQ(spy.Calls("scr_inv_useitem")[0][0], CValue(77));
    EXPECT_EQ(Frame(4), 90);
    Bar(spy);
    const std::vector<Quad> flash = QuadsOf(spy, spr::spr_1008);
    ASSERT_EQ(flash.size(), 1u);
    // 90 / 30 would be 3, so the fade factor is capped at 1 and the width at 14.4.
    EXPECT_EQ(flash[0].alpha, 1);
    EXPECT_NEAR(flash[0].w, 12 * 1.2, 1e-9);
    // One draw before this loop, 88 in it and one after make the 90 draws of the lock.
    for (int frame = 0; frame < 88; ++frame) Bar(spy);
    EXPECT_EQ(spy.Count("scr_inv_useitem"), 0u);
    Bar(spy);
    EXPECT_EQ(spy.Count("scr_inv_useitem"), 1u) << "free again after 90 frames";

    SetQuickbar(4, 0);
    // The second use locked the slot again. Zeroing the locks leaves the lack of charges as the
    // only thing that can stop the held key.
    SetInstanceValue(Controller(), "qbframe", CallBuiltin("array_create", {5, 0}));
    Bar(spy);
    EXPECT_EQ(spy.Count("scr_inv_useitem"), 0u) << "no charges, no use";
}

TEST_F(QuickbarTest, TheDpadNeedsTheShoulderButtonWhenSoSet) {
    SetQuickbar(1, 46);
    Hold(11, 46, 5);
    SetGlobal("control_input", 2);
    // D-pad left belongs to slot 1 and stays held through all three cases.
    Direction("gpdpl", 1);
    struct Case {
        double dpad, hold;
        bool used, overlay;
    };
    for (const Case& c : {Case{0, 0, true, false}, Case{1, 0, false, false}, Case{1, 1, true, true}}) {
        SetGlobal("control_dpad", c.dpad);
        SetGlobal("butLbHold", c.hold);
        // The first case locks slot 1, which would keep the third from firing.
        SetInstanceValue(Controller(), "qbframe", CallBuiltin("array_create", {5, 0}));
        CallSpy spy({HUD_DRAWS, "scr_inv_useitem"});
        Bar(spy);
        EXPECT_EQ(spy.Count("scr_inv_useitem"), c.used ? 1u : 0u) << c.dpad << " " << c.hold;
        const std::vector<Quad> pictures = QuadsOf(spy, spr::spr_940);
        ASSERT_EQ(pictures.size(), c.overlay ? 2u : 1u);
        if (c.overlay) { EXPECT_EQ(pictures[1].frame, 1); }
    }
}

TEST_F(QuickbarTest, NothingFiresOnTabOneAndNothingShowsFromTabTwoOrInADialogue) {
    SetQuickbar(1, 46);
    Hold(11, 46, 5);
    Press("kbn1");
    CallSpy spy({HUD_DRAWS, "scr_inv_useitem"});
    SetGlobal("inventory", 1);
    EXPECT_FALSE(Bar(spy).empty());
    EXPECT_EQ(spy.Count("scr_inv_useitem"), 0u);
    SetGlobal("inventory", 2);
    EXPECT_TRUE(Bar(spy).empty());
    // Back to no open tab, so that the dialogue alone has to hide the bar.
    SetGlobal("inventory", 0);
    SetGlobal("dialog", "HELLO");
    EXPECT_TRUE(Bar(spy).empty());
    EXPECT_EQ(spy.Count("scr_inv_useitem"), 0u);
}

TEST_F(QuickbarTest, AHealItemShowsTheCooldownCoverAndSeconds) {
    SetQuickbar(2, 8);
    Hold(11, 8, 1);
    SetQuickbar(4, 3);
    SetGlobal("healCd", 150);
    CallSpy spy({HUD_DRAWS, "draw_number"});
    Bar(spy);
    const std::vector<Quad> icons = QuadsOf(spy, spr::spr_1018);
    // Slot 2 draws backdrop, tint, icon and cover; slot 4 draws its usual three without a cover.
    ASSERT_EQ(icons.size(), 4u + 3u);
    EXPECT_EQ(icons[3], (Quad{spr::spr_1018, 82, 25, 206, 12, 12, kWhite, 0.9, 0}));
    ASSERT_EQ(spy.Count("draw_number"), 3u);
    // Call 0 is slot 2's amount and call 1 its seconds: 150 frames at 60 a second are 2.5, shown
    // as 2.
    EXPECT_EQ(spy.Calls("draw_number")[1][0], CValue(2));
    EXPECT_EQ(spy.Calls("draw_number")[1][5], CValue(1));
    // Under 60 frames the seconds read 0 but are still drawn, so the count stays at 3.
    SetGlobal("healCd", 59);
    Bar(spy);
    ASSERT_EQ(spy.Count("draw_number"), 3u);
    EXPECT_EQ(spy.Calls("draw_number")[1][0], CValue(0));
}

}  // namespace
