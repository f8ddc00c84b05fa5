// Equipment pickups: owned equipment gone in its Create (the headset setting
// its unlock cell 1 again), the headset's touch (flag, darkness, unlock flag,
// tutorial, objective, pop-up), the jetpack, flashlight and the gated cryo
// module, and the hint drawn below 64 px.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/inventory/item_fixture.h"

namespace {

// The tests put equipment pickups on or away from a spawned player and check the ownership
// globals, the stage's unlock row, the popups and the spied calls. A pickup looks at its ownership
// flag twice, in its Create and again on touch, so it matters whether a test sets the flag before
// or after placing it. SetUp clears the flags before anything is placed, and a pickup's instance
// variables are set between its creation and the next frame.
constexpr double kSilver = 12632256;
// Colours hold blue in the high byte, so 0xFFFF00 is full blue and green without red.
constexpr double kCyan = 16776960;

class EquipmentPickupTest : public ItemTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "scr_achievements", "scr_save", "scr_fx_pixup"};
    }
    void SetUp() override {
        ItemTest::SetUp();
        if (HasFatalFailure()) return;
        // The answer stands in for the script, so taking the cryo module writes no save during the
        // tests.
        m_spy->Answer("scr_save", [](const CallSpy::Args&) { return CValue(); });
        // All flags start at 0, as a pickup that is already owned would be gone before the test
        // could touch it.
        for (const char* name : {"player_headset", "player_cryo", "player_light", "jetpack"}) SetGlobal(name, 0);
        SetGlobal("darkness", 0.2);
        m_player = Spawn(kX);
        ASSERT_NE(m_player, nullptr);
        Run(2);
    }
    // With the ownership flag set, the item is already gone when this returns, so the test for
    // that case looks at the live count and not at the result.
    static ZMObjectBase* Place(int32_t object, double x, double y) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    // A pickup lying on the player's chest.
    static ZMObjectBase* AtPlayer(int32_t object) { return Place(object, kX, kStand - 12); }
    // A missing row or cell reads as 0, the same as a flag not set.
    static double Unlock(int index) {
        const CValue row = GlobalValue("stage_unlock")[kStage];
        return row.isArray() && index < row.length() ? CValue(row[index]).real() : 0;
    }
    // The row is written back into the array and the array back into the global, so the change
    // does not depend on arrays being shared.
    static void SetUnlock(int index, double value) {
        CValue rows = GlobalValue("stage_unlock");
        CValue row = rows[kStage];
        row[index] = value;
        rows[kStage] = row;
        SetGlobal("stage_unlock", rows);
    }
    static constexpr double kX = 160;
    ZMObjectBase* m_player = nullptr;
};

TEST_F(EquipmentPickupTest, OwnedEquipmentIsGoneBeforeItsFirstFrame) {
    struct Case {
        int32_t object;
        const char* flag;
        double value;
    };
    // The jetpack is tried with 2, so a value above 1 counts as owned too.
    for (const Case& c : {Case{obj::o_item_psi, "player_headset", 1}, Case{obj::o_item_jetpack, "jetpack", 2},
                          Case{obj::o_item_cryo, "player_cryo", 1}, Case{obj::o_item_flashlight, "player_light", 1}}) {
        SetGlobal(c.flag, c.value);
        // The headset's round sets this cell, so it is cleared each time to show that the other
        // three leave it alone.
        SetUnlock(1, 0);
        // Placed 240 px from the player and checked without running a frame, so only the Create
        // can have removed it.
        Place(c.object, 400, 100);
        EXPECT_EQ(Live(c.object), 0) << c.flag;
        EXPECT_EQ(Unlock(1), c.object == obj::o_item_psi ? 1 : 0) << c.flag;
        SetGlobal(c.flag, 0);
    }
}

TEST_F(EquipmentPickupTest, TheHeadsetInstallsItselfAndPointsAtTheUplink) {
    // The far uplink is created first, so simply taking the first instance would point at the
    // wrong one. The near one is 300 - 160 = 140 px from the player.
    ZMObjectBase* far = Place(obj::obj_260, 1000, 100);
    ZMObjectBase* near = Place(obj::obj_260, 300, 100);
    (void)far;
    ZMObjectBase* headset = AtPlayer(obj::o_item_psi);
    SetInstanceValue(headset, "unlockid", 4);
    Run(2);
    EXPECT_EQ(Live(obj::o_item_psi), 0);
    EXPECT_EQ(G("player_headset"), 1);
    // The touch adds 0.5 to the 0.2 of the SetUp.
    EXPECT_DOUBLE_EQ(G("darkness"), 0.7);
    EXPECT_EQ(Unlock(4), 1);
    // Cell 1 belongs to the owned headset's Create; a touch sets only the cell named by unlockid.
    EXPECT_EQ(Unlock(1), 0);
    // The objective holds the instance id of the uplink.
    EXPECT_EQ(CValue(GlobalValue("questa")).toInt(), static_cast<CInstance*>(near)->m_id);
    const std::vector<double> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 7.0), 1);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].rfind("The Headset allows you to use your PSI shield.", 0), 0u) << Dialogs()[0];
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"LINK ESTABLISHED", kSilver}}));
    EXPECT_EQ(m_spy->CountBy("scr_fx_pixup", headset), 1u);
}

TEST_F(EquipmentPickupTest, AHeadsetOwnedMeanwhileLeavesTheDarknessAndOneWithoutUnlockIdSetsNoFlag) {
    ZMObjectBase* headset = AtPlayer(obj::o_item_psi);
    SetInstanceValue(headset, "unlockid", 0);
    // Set only after the headset was created. Set earlier, the headset would be gone in its Create
    // and the touch would never happen.
    SetGlobal("player_headset", 1);
    SetUnlock(1, 0);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_psi), 0);
    EXPECT_DOUBLE_EQ(G("darkness"), 0.2);
    EXPECT_EQ(Unlock(1), 0);
    // Owning it already spares the darkness but does not silence the pickup.
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(EquipmentPickupTest, TheJetpackAndTheFlashlightAreTakenOnTouch) {
    AtPlayer(obj::o_item_jetpack);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_jetpack), 0);
    EXPECT_EQ(G("jetpack"), 1);
    AtPlayer(obj::o_item_flashlight);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_flashlight), 0);
    EXPECT_EQ(G("player_light"), 1);
    // The calls are not cleared between the two pickups, so both popups appear in the order of
    // taking, and sound 36 counts twice below.
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{
                            {"NEW TOOL", kSilver}, {"You've found an automatic flashlight!", kSilver}}));
    const std::vector<double> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 36.0), 2);
}

TEST_F(EquipmentPickupTest, TheCryoModuleIsTakenOnlyWhileItsPickupIsSet) {
    ZMObjectBase* cryo = AtPlayer(obj::o_item_cryo);
    // Five frames of contact change nothing while pickup is not set.
    Run(5);
    EXPECT_EQ(Live(obj::o_item_cryo), 1);
    EXPECT_EQ(G("player_cryo"), 0);
    EXPECT_TRUE(Popups().empty());
    SetInstanceValue(cryo, "pickup", 1);
    Run(1);
    EXPECT_EQ(Live(obj::o_item_cryo), 0);
    EXPECT_EQ(G("player_cryo"), 1);
    // The same text is shown twice, in two colours, and the pickup effect likewise runs twice.
    EXPECT_EQ(Popups(), (std::vector<std::pair<std::string, double>>{{"Cryo Module Installed", kSilver},
                                                                     {"Cryo Module Installed", kCyan}}));
    // An assert, because the next two lines read the first call and need it to exist.
    ASSERT_EQ(m_spy->Count("scr_achievements"), 1u);
    EXPECT_EQ(m_spy->Calls("scr_achievements")[0][0].real(), 2);
    EXPECT_EQ(m_spy->Calls("scr_achievements")[0][1].real(), 100);
    EXPECT_EQ(m_spy->Count("scr_save"), 1u);
    EXPECT_EQ(m_spy->CountBy("scr_fx_pixup", cryo), 2u);
}

TEST_F(EquipmentPickupTest, TheHintShowsBelowSixtyFourPixels) {
    // Without the player nothing moves playerx and playery away from the test's values, and
    // nothing picks the items up.
    RemovePlayer();
    Run(1);
    for (int32_t object : {obj::o_item_psi, obj::o_item_jetpack, obj::o_item_cryo}) {
        ZMObjectBase* item = Place(object, 300, 100);
        // The limit itself is outside: 63.9 shows the hint, 64 does not.
        for (double gap : {63.9, 64.0}) {
            // The gap is counted from the right edge of the item's box, not from its x, so the
            // item's width does not shift the limit.
            SetGlobal("playerx", Get(item, "bbox_right") + gap);
            SetGlobal("playery", 100);
            m_spy->Clear();
            Event_Perform(item, item, EVENT_DRAW, EVENT_DRAW_NORMAL);
            size_t hints = 0;
            for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite", item)) hints += a[0].real() == spr::spr_970;
            EXPECT_EQ(hints, gap < 64 ? 1u : 0u) << object << " " << gap;
        }
        // Read after two draws, one with the hint and one without.
        EXPECT_NEAR(Number(item, "imi"), 0.2, 1e-9);
        CallBuiltin("instance_destroy", {CValue(static_cast<CInstance*>(item)->m_id)});
    }
}

}  // namespace
