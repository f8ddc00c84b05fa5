// The item tooltip: names, categories and descriptions, weapon pictures and
// class icons, brand logos and the placement of the item icon.
#include <gtest/gtest.h>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Calls scrInvItemStats for one item at the fixed point (100, 80) and compares the texts and
// images it draws. Tip clears the spy first, so Lines and Images describe the latest tooltip only.
// The rarity is handed over as a colour, which is why the tests look it up with Colour instead of
// passing a number. Where the icon goes and which texts appear also depend on the globals
// inventory, store_open, slot and language, which have to be set before Tip.
class TooltipTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite_ext", "draw_text_pixel", "scrGetWeaponStat"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("inventory", 0);
        SetGlobal("store_open", 0);
        SetGlobal("highlight", 0);
        SetGlobal("blink3", 0);
        // A value unlike the tooltip's own x of 100, so IconPlacement can tell when the icon is
        // placed by the view instead.
        SetGlobal("view_xw2", 500);
    }
    double Colour(int32_t rarity) const { return El(GlobalValue("itemcolor"), rarity).real(); }
    void Tip(double item, double colour) {
        m_spy->Clear();
        Inv("scrInvItemStats", {item, 100, 80, colour, 1});
    }
    // The texts drawn: text, x, y, alignment.
    struct Line {
        std::string text;
        double x, y, align;
        // Lets EXPECT_EQ compare whole vectors of lines.
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel"))
            out.push_back({Text(a[0]), a[1].real(), a[2].real(), a[7].real()});
        return out;
    }
    // The images drawn: sprite, image, x, y, scale.
    std::vector<std::array<double, 5>> Images(int32_t sprite) const {
        std::vector<std::array<double, 5>> out;
        // Keeps the order of the calls, so comparing the list also checks which image lies on top.
        // The scale is the horizontal one.
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext"))
            if (a[0].real() == sprite) out.push_back({a[0].real(), a[1].real(), a[2].real(), a[3].real(), a[4].real()});
        return out;
    }
};

TEST_F(TooltipTest, AnEmptyEquipmentRowShowsItsSlotName) {
    SetGlobal("inventory", 1);
    SetGlobal("slot", 1);
    Tip(0, Colour(0));
    // The category and description are still drawn as empty texts, so three lines are expected and
    // not one.
    EXPECT_EQ(Lines(), (std::vector<Line>{{"HEAD", 63, 80, 1}, {"", 62, 91, 1}, {"", 62, 103, 1}}));
    EXPECT_TRUE(Images(spr::spr_1018).empty());
    SetGlobal("language", 1);
    Tip(0, Colour(0));
    EXPECT_EQ(Lines()[0].text, "KOPF");
    SetGlobal("language", 0);
    // Row 14 belongs to the bag, which has no slot name to show, unlike row 1.
    SetGlobal("slot", 14);
    Tip(0, Colour(0));
    EXPECT_EQ(Lines()[0].text, "Select Item");
    Tip(99, Colour(0));
    EXPECT_EQ(Lines()[0].text, "Select Item") << "an id without a row shows item 0";
}

TEST_F(TooltipTest, ABodyModShowsItsStatsAndRarity) {
    Tip(39, Colour(2));
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // With a logo drawn at x 61, the name begins with two spaces and moves to x 67; without one,
    // as for HEAD above, it stands at 63.
    EXPECT_EQ(lines[0], (Line{"  Ion Chamber", 67, 80, 1}));
    EXPECT_EQ(lines[1].text, "Torso Mod");
    EXPECT_EQ(lines[2], (Line{"+ 24 HP#+ 52 Armor", 62, 103, 1}));
    EXPECT_EQ(lines[3], (Line{"RARE", 138, 120, 2}));
    EXPECT_EQ(Images(spr::spr_1361), (std::vector<std::array<double, 5>>{{spr::spr_1361, 3, 61, 77, 1}}));
    // A consumable: its description and no rarity name.
    Tip(8, Colour(1));
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[2].text, "+40 HP");
    EXPECT_TRUE(Images(spr::spr_1361).empty());
}

TEST_F(TooltipTest, WeaponsShowPictureAndClassIcon) {
    Tip(61, Colour(0));
    // Four images of the weapon are stacked at one point, image 1 last and so on top.
    EXPECT_EQ(Images(spr::spr_1224), (std::vector<std::array<double, 5>>{{spr::spr_1224, 16, 100, 76, 1},
                                                                          {spr::spr_1224, 17, 100, 76, 1},
                                                                          {spr::spr_1224, 18, 100, 76, 1},
                                                                          {spr::spr_1224, 1, 100, 76, 1}}));
    EXPECT_EQ(Images(spr::spr_1532), (std::vector<std::array<double, 5>>{{spr::spr_1532, 1, 138, 95, 1},
                                                                          {spr::spr_1532, 4, 131, 92, 1}}));
    EXPECT_EQ(Lines().size(), 2u) << "no description";
    // A weapon of class 0 draws its class icon with image -1.
    m_spy->Answer("scrGetWeaponStat", [](const CallSpy::Args& a) { return CValue(a[0].real() == 15 ? 0 : 1); });
    Tip(75, Colour(0));
    EXPECT_EQ(Images(spr::spr_1532)[0][1], -1);
    EXPECT_TRUE(Images(spr::spr_1361).empty());
    EXPECT_EQ(Lines()[0].text, "Mad-Gat C4");
    Tip(18, Colour(3));
    EXPECT_EQ(Images(spr::spr_1361), (std::vector<std::array<double, 5>>{{spr::spr_1361, 9, 61, 77, 1}}));
    EXPECT_EQ(Lines()[0], (Line{"  PiCoder", 67, 80, 1}));
}

TEST_F(TooltipTest, IconPlacement) {
    SetGlobal("blink3", 0.5);
    Tip(8, Colour(1));
    EXPECT_EQ(Images(spr::spr_1018), (std::vector<std::array<double, 5>>{{spr::spr_1018, 8, 100, 44, 2.5}}));
    EXPECT_EQ(Images(spr::spr_167), (std::vector<std::array<double, 5>>{{spr::spr_167, 8, 100, 44, 0.75}}));
    SetGlobal("inventory", 1);
    Tip(8, Colour(1));
    // With the inventory open, x comes from view_xw2 and no longer from the tooltip's 100.
    EXPECT_EQ(Images(spr::spr_1018), (std::vector<std::array<double, 5>>{{spr::spr_1018, 8, 500, 24, 2}}));
    SetGlobal("store_open", 1);
    Tip(8, Colour(1));
    // An open store takes precedence over the inventory: the icon is back at (100, 44), but at
    // scale 2 instead of 2.5.
    EXPECT_EQ(Images(spr::spr_1018), (std::vector<std::array<double, 5>>{{spr::spr_1018, 8, 100, 44, 2}}));
    EXPECT_EQ(Images(spr::spr_167)[0][4], 1);
    SetGlobal("store_open", 0);
    SetGlobal("inventory", 3);
    // Offsets from (100, 80) differ by item: 61 gets +20 and +15, 30 gets +32 and +26, 8 gets +32
    // and +4.
    const std::pair<double, std::array<double, 2>> beside[] = {{61, {120, 95}}, {30, {132, 106}}, {8, {132, 84}}};
    for (const auto& [item, place] : beside) {
        Tip(item, Colour(0));
        EXPECT_EQ(Images(spr::spr_1018),
                  (std::vector<std::array<double, 5>>{{spr::spr_1018, item, place[0], place[1], 1}}))
            << item;
        EXPECT_TRUE(Images(spr::spr_167).empty());
    }
}

TEST_F(TooltipTest, AnUnknownColourReadsAsStock) {
    Tip(39, 12345);
    EXPECT_EQ(Lines().back().text, "STOCK");
    // The colour decides the stats as well as the name: item 39 gives 16 HP and 35 armor here,
    // against 24 and 52 with the colour of rarity 2.
    EXPECT_EQ(Lines()[2].text, "+ 16 HP#+ 35 Armor");
}

}  // namespace
