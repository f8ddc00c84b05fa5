// The slot overlays: dimming the slots that cannot exchange with the current
// slot, and the skill and confirmation markers.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Puts a single o_invslot instance on one inventory row at a time, runs one of its scripts and
// reads the result from the recorded draw calls. Show writes the row number and its item into the
// slot. Dimmed then runs scrInvSlotBlendOut and Markers runs scrInvSlotDrawEnd, each clearing the
// spy first so that only that one call is judged. The cursor is the global slot, set by the tests
// themselves, and items have to be Put before a row is shown, because Show reads the row's item at
// that moment.
class SlotOverlayTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"draw_sprite", "draw_sprite_ext"}; }
    void SetUp() override {
        InventoryTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before anything relies on its work.
        if (HasFatalFailure()) return;
        SetGlobal("sortCd", 0);
        SetGlobal("skill_req", 0);
        SetGlobal("blink3", 0.5);
        SetGlobal("inventory", 1);
        m_slot = Make(obj::o_invslot, 40, 60);
        SetInstanceValue(m_slot, "canDraw", 1);
        SetInstanceValue(m_slot, "active", 1);
        SetInstanceValue(m_slot, "confirm", 0);
        SetInstanceValue(m_slot, "iSkilled", 0);
        // Colours are packed as red + green * 256 + blue * 65536, so this one is 0 + 52224 +
        // 13369344 = 13421568.
        SetInstanceValue(m_slot, "r_aqua", 0 + 204 * 256 + 204 * 65536.0);
        SetInstanceValue(m_slot, "r_yellow", 244 + 217 * 256 + 66 * 65536.0);
    }
    void Show(int32_t row) {
        SetInstanceValue(m_slot, "slotmid", row);
        SetInstanceValue(m_slot, "slotContent", Item(row));
    }
    // Whether the slot of `row` is dimmed.
    bool Dimmed(int32_t row) {
        Show(row);
        m_spy->Clear();
        Call(m_slot, "scrInvSlotBlendOut");
        // Only image 3 of spr_1008 means dimmed; other images drawn by the same script are
        // ignored.
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == spr::spr_1008 && a[1].real() == 3) return true;
        return false;
    }
    // The images drawn by the markers: sprite, image, colour, alpha.
    std::vector<std::array<double, 4>> Markers(int32_t row) {
        Show(row);
        m_spy->Clear();
        Call(m_slot, "scrInvSlotDrawEnd");
        std::vector<std::array<double, 4>> out;
        // draw_sprite takes no colour or alpha, so white and 1 are filled in. These calls are
        // listed before those of draw_sprite_ext, whatever order they were made in.
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite"))
            out.push_back({a[0].real(), a[1].real(), 16777215, 1});
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            out.push_back({a[0].real(), a[1].real(), a[7].real(), a[8].real()});
        return out;
    }
    ZMObjectBase* m_slot = nullptr;
};

TEST_F(SlotOverlayTest, CursorOnTheHeadRowDimsTheBagExceptHeadMods) {
    Put(1, 20, 1, 1);
    const double bag[] = {20, 26, 32, 38, 21, 61, 7, 0};
    for (int32_t i = 0; i < 8; ++i) Put(11 + i, bag[i], bag[i] > 0 ? 1 : 0);
    SetGlobal("slot", 1);
    // Bag rows start at 11: items 20, 26, 32 and 38 in rows 11 to 14 stay lit, while rows 15 to
    // 18, the last of them empty, are dimmed.
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Dimmed(11 + i), i >= 4) << bag[i];
    for (int32_t row = 1; row <= 10; ++row) EXPECT_FALSE(Dimmed(row)) << row;
    EXPECT_TRUE(Dimmed(35)) << "an empty usable bag row";
    EXPECT_FALSE(Dimmed(36)) << "beyond the usable bag";
}

TEST_F(SlotOverlayTest, CursorOnAWeaponInTheBagDimsTheModRows) {
    Put(14, 61, 1);
    Put(15, 12, 1);
    SetGlobal("slot", 14);
    for (int32_t row = 1; row <= 7; ++row) EXPECT_TRUE(Dimmed(row)) << row;
    for (int32_t row = 8; row <= 10; ++row) EXPECT_FALSE(Dimmed(row)) << row;
    EXPECT_FALSE(Dimmed(15));
    SetGlobal("slot", 16);  // an empty bag row
    for (int32_t row = 1; row <= 10; ++row) EXPECT_FALSE(Dimmed(row)) << row;
    SetGlobal("slot", 0);
    EXPECT_FALSE(Dimmed(3));
    EXPECT_FALSE(Dimmed(15));
}

TEST_F(SlotOverlayTest, NothingDimsAfterASortOrOnTheSkillsTab) {
    Put(1, 20, 1, 1);
    Put(12, 7, 1);
    SetGlobal("slot", 1);
    // Shows that row 12 is dimmed to begin with, so the next check can only change because of
    // sortCd.
    ASSERT_TRUE(Dimmed(12));
    SetGlobal("sortCd", 10);
    EXPECT_FALSE(Dimmed(12));
    SetGlobal("sortCd", 0);
    SetGlobal("slot", 40);
    EXPECT_FALSE(Dimmed(60));
}

TEST_F(SlotOverlayTest, SkillMarkers) {
    SetGlobal("inventory", 2);
    // Skill n sits on row n + 35: skill 30 on row 65, skill 50 on row 85, skill 12 on row 47.
    SetAt("skill", 30, 2);
    SetInstanceValue(m_slot, "iSkilled", 2);
    const double aqua = 0 + 204 * 256 + 204 * 65536.0;
    EXPECT_EQ(Markers(65), (std::vector<std::array<double, 4>>{{spr::spr_1008, 5, 16777215, 1},
                                                               {spr::spr_1011, 1, aqua, 1}}));
    SetAt("skill", 50, 1);
    SetInstanceValue(m_slot, "iSkilled", 1);
    // 8388736 is 128 + 0 * 256 + 128 * 65536, a purple in the same packing as aqua.
    EXPECT_EQ(Markers(85), (std::vector<std::array<double, 4>>{{spr::spr_1011, 1, 8388736, 1}}));
    // The skill to learn first blinks.
    SetInstanceValue(m_slot, "iSkilled", 0);
    SetGlobal("skill_req", 12);
    EXPECT_EQ(Markers(47), (std::vector<std::array<double, 4>>{{spr::spr_1008, 7, 16777215, 0.9}}));
    // Once learned, the skill loses its marker even though skill_req still names it.
    SetAt("skill", 12, 1);
    EXPECT_TRUE(Markers(47).empty());
}

TEST_F(SlotOverlayTest, ConfirmationMarkAndItsClearing) {
    SetInstanceValue(m_slot, "confirm", 1);
    EXPECT_EQ(Markers(14), (std::vector<std::array<double, 4>>{{spr::spr_1008, 6, 16777215, 1}}));
    EXPECT_EQ(InstanceValue(m_slot, "confirm").real(), 1);
    // Called for its side effect: the script resets confirm on row 3, where row 14 kept it.
    Markers(3);
    EXPECT_EQ(InstanceValue(m_slot, "confirm").real(), 0) << "cleared on an equipment slot";
    SetInstanceValue(m_slot, "confirm", 1);
    SetInstanceValue(m_slot, "active", 0);
    EXPECT_TRUE(Markers(3).empty());
    EXPECT_EQ(InstanceValue(m_slot, "confirm").real(), 1) << "an inactive slot keeps it";
}

}  // namespace
