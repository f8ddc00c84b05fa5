// The inventory screen: the fade, backdrop, close button, gauges, the
// experience line, the tab bar and the title; and the crafting tab with its
// selection, its confirm and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/code/exception.h"
#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Draws the inventory by calling its scripts directly, then checks the logged calls and the
// changed globals. ScreenTest runs the whole of scr_inv_draw, while CraftingScreenTest runs the
// crafting tab's own script. The first frame of a newly chosen tab shows just the backdrop, so a
// ScreenTest case draws once to get past it and again to see the contents. The log is cleared
// before a draw that is checked, but the globals and the control instance carry over from one draw
// to the next, so the order of draws matters.
class ScreenTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"draw_sprite", "draw_sprite_ext", "draw_sprite_part_ext", "draw_text_pixel", "draw_number",
                "scrInvItemStats", "scrInvArtifacts", "scrConstructorDraw", "scr_inv_draw_craftingarray"};
    }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        // These start at 0 so that a test sets just the ones it is about, such as the mouse or the
        // difficulty flags.
        for (const char* name : {"control_input", "control_gptype", "mouseactive", "mousex", "mousey",
                                 "move_press_mouse", "move_switch", "console", "switch_os", "player_karma",
                                 "player_epmod", "player_skillpoints", "jetpack_time", "casual", "noob", "zdebug",
                                 "wikiMode", "blink3", "blink4", "view_x", "view_y", "player_level"})
            SetGlobal(name, 0);
        SetGlobal("view_w", 320);
        SetGlobal("view_h", 180);
        SetGlobal("view_xw", 320);
        SetGlobal("view_yh", 180);
        SetGlobal("view_xw2", 160);
        SetGlobal("view_yh2", 90);
        SetGlobal("player_hp", 100);
        SetGlobal("player_hpmax", 100);
        SetGlobal("player_psi", 0);
        SetGlobal("player_psimax", 240);
        SetGlobal("player_oxygen_max", 360);
        SetGlobal("setview_w", 384);
        SetGlobal("inventory", 0);
        for (int32_t k = 0; k <= 4; ++k) SetAt("skillstotal", k, 0);
        for (int32_t k = 0; k <= 4; ++k) SetAt("player_statstot", k, 0);
        // One draw with the screen closed, so that the first tab a test opens counts as a change
        // of tab.
        Draw();
    }
    void Draw() {
        // After a draw the spy therefore holds the calls of that frame and no earlier ones.
        m_spy->Clear();
        // A script error arrives as an exception. It is recorded as a failure without ending the
        // test, so the later checks still report.
        try {
            Inv("scr_inv_draw");
        } catch (const ZMTSKException& e) {
            ADD_FAILURE() << e.Message();
        }
    }
    // The sprites drawn with draw_sprite and draw_sprite_ext, in order.
    std::vector<double> SpritesDrawn() const {
        std::vector<double> out;
        // Calls are stored per name, so the common order is rebuilt by counting how many of each
        // name were taken. For draw_sprite, draw_sprite_ext, draw_sprite this reads entry 0 of the
        // first, entry 0 of the second, then entry 1 of the first.
        std::map<std::string, size_t> next;
        for (const std::string& name : m_spy->Order())
            if (name == "draw_sprite" || name == "draw_sprite_ext")
                out.push_back(m_spy->Calls(name)[next[name]++][0].real());
        return out;
    }
    bool Drew(int32_t sprite) const {
        const auto all = SpritesDrawn();
        return std::find(all.begin(), all.end(), sprite) != all.end();
    }
    std::vector<std::pair<std::string, double>> Texts() const {
        std::vector<std::pair<std::string, double>> out;
        // Argument 0 is the text and 5 the colour. Drawing order is kept, which is why the tests
        // find the title at the back.
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel")) out.emplace_back(Text(a[0]), a[5].real());
        return out;
    }
};

TEST_F(ScreenTest, TheFirstFrameOfATabShowsOnlyTheBackdrop) {
    SetGlobal("inventory", 1);
    Draw();
    EXPECT_EQ(SpritesDrawn(), (std::vector<double>{spr::spr_1266}));
    EXPECT_TRUE(Texts().empty());
    Draw();
    EXPECT_TRUE(Drew(spr::spr_878));
    EXPECT_TRUE(Drew(spr::spr_839));
    // The fade has made a single step of 0.02 by the first frame that shows contents.
    EXPECT_NEAR(InstanceValue(m_control, "inv_alp").real(), 0.02, 1e-9);
    EXPECT_EQ(Texts().back(), (std::pair<std::string, double>{"INVENTORY", 16777215}));
    // Going straight from one open tab to another also counts as a change and hides the contents
    // for one frame again.
    SetGlobal("inventory", 3);
    Draw();
    EXPECT_EQ(SpritesDrawn(), (std::vector<double>{spr::spr_1266}));
}

TEST_F(ScreenTest, GaugesOfFullHealthAndNoPsi) {
    SetGlobal("inventory", 1);
    Draw();
    Draw();
    const auto& parts = m_spy->Calls("draw_sprite_part_ext");
    // Both gauges are drawn even when one is empty: health at 100 of 100 has height 32, psi at 0
    // of 240 has height 0.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0][0].real(), spr::spr_964);
    EXPECT_EQ(parts[0][3].real(), 0) << "top";
    EXPECT_EQ(parts[0][5].real(), 32) << "h";
    EXPECT_EQ(parts[0][7].real(), 54);
    EXPECT_EQ(parts[1][1].real(), 1);
    EXPECT_EQ(parts[1][5].real(), 0) << "no psi, height 0";
    EXPECT_EQ(m_spy->Count("scrInvItemStats"), 1u);
}

TEST_F(ScreenTest, TheExperienceLine) {
    SetGlobal("inventory", 1);
    // This uses up the backdrop frame. The tab stays the same in the loop, so one draw per case is
    // enough.
    Draw();
    struct Case {
        double hardcore, casual, noob;
        const char* text;
        double colour;
    };
    // Hardcore shows 10%, casual -40% and noob at 2 shows -20%. The null text stands for no line
    // at all: with none of them set, no text with a percent sign may appear.
    for (const Case& c : {Case{1, 0, 0, "   10%", 16776960}, Case{0, 1, 0, "   -40%", 255},
                          Case{0, 0, 2, "   -20%", 255}, Case{0, 0, 0, nullptr, 0}}) {
        SetGlobal("hardcore", c.hardcore);
        SetGlobal("casual", c.casual);
        SetGlobal("noob", c.noob);
        Draw();
        bool found = false;
        for (const auto& [text, colour] : Texts())
            if (text.find('%') != std::string::npos) {
                found = true;
                if (c.text) {
                    EXPECT_EQ(text, c.text);
                    EXPECT_EQ(colour, c.colour);
                }
            }
        // Checked after the texts, since a line that is missing would otherwise pass without any
        // comparison.
        EXPECT_EQ(found, c.text != nullptr) << c.hardcore << c.casual << c.noob;
    }
}

TEST_F(ScreenTest, SurvivalGearAndConstructorTabsHaveNoTabBar) {
    for (double tab : {6.0, 7.0}) {
        SetGlobal("inventory", tab);
        Draw();
        Draw();
        EXPECT_FALSE(Drew(spr::spr_839)) << tab;
        EXPECT_FALSE(Drew(spr::spr_962)) << tab;
        EXPECT_TRUE(Drew(spr::spr_878)) << tab;
        EXPECT_EQ(Texts().back().first, tab == 6 ? "SURVIVAL GEAR" : "CONSTRUCTOR");
    }
    // The log covers the last draw alone, so this is the second frame of tab 7.
    EXPECT_EQ(m_spy->Count("scrConstructorDraw"), 1u);
}

TEST_F(ScreenTest, TheCloseButtonClosesSilentlyButNotWithAPad) {
    SetGlobal("inventory", 2);
    Draw();
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 10);
    SetGlobal("mousey", 8);
    // Set once for both draws: the gamepad frame has to leave the press in place, and the click
    // that closes the screen has to use it up.
    SetGlobal("move_press_mouse", 1);
    SetGlobal("control_input", 2);
    Draw();
    EXPECT_EQ(G("inventory"), 2) << "a gamepad cannot click it";
    SetGlobal("control_input", 0);
    Draw();
    EXPECT_EQ(G("inventory"), 0);
    EXPECT_EQ(G("move_press_mouse"), 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ScreenTest, MapTabTitlesAndTheSwitch) {
    SetGlobal("inventory", 4);
    // worldMap on the control instance picks which map tab 4 shows; spr_546 is expected with the
    // world map and not with the local one.
    SetInstanceValue(m_control, "worldMap", 1);
    Draw();
    Draw();
    EXPECT_EQ(Texts().back().first, "WORLD MAP");
    EXPECT_TRUE(Drew(spr::spr_546));
    // The switch is handled before the title is drawn, so the same frame already shows the other
    // map.
    SetGlobal("move_switch", 1);
    Draw();
    EXPECT_EQ(InstanceValue(m_control, "worldMap").real(), 0);
    EXPECT_EQ(Texts().back().first, "LOCAL MAP");
    EXPECT_FALSE(Drew(spr::spr_546));
}

// Runs the crafting tab without the screen around it. No backdrop frame has to be passed and
// inv_alp is set to 1, so a single draw is enough.
class CraftingScreenTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"scrConstructorGetStatus", "draw_sprite"}; }
    void SetUp() override {
        InventoryTest::SetUp();
        if (HasFatalFailure()) return;
        m_spy->Answer("scrConstructorGetStatus", [](const CallSpy::Args&) { return CValue(0); });
        Inv("scr_inv_craftreq_init");
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_w", 320);
        SetGlobal("view_h", 180);
        SetGlobal("mouseactive", 0);
        SetGlobal("move_press_nomo", 0);
        SetGlobal("move_press", 0);
        SetGlobal("blink3", 0);
        SetInstanceValue(m_control, "mpp", 0);
        SetInstanceValue(m_control, "cwait", 0);
        SetInstanceValue(m_control, "crafting", 0);
        SetInstanceValue(m_control, "inv_alp", 1);
        // Both globals are arrays of two; the drone limit test later raises the entries of
        // player_drone one at a time.
        for (const char* name : {"player_drone", "drone_hp"}) {
            CValue pair;
            pair[1] = 0;
            pair[0] = 0;
            SetGlobal(name, pair);
        }
        for (int32_t i = 0; i <= 8; ++i) SetAt("upgrade", i, 0);
    }
    void Draw() { Inv("scr_inv_draw_craftingarray"); }
    // Selects a recipe and presses confirm for one draw. move_press stays as the draw left it, so
    // a test can tell a confirm that was taken, which clears it, from one dropped during the
    // delay, which keeps it at 1.
    void Confirm(double rido) {
        SetGlobal("rido", rido);
        SetGlobal("move_press_nomo", 1);
        SetGlobal("move_press", 1);
        ClearCalls();
        Draw();
        SetGlobal("move_press_nomo", 0);
    }
    // Everything for the Detox (8 Spare Parts, 8 Biomass, 2 Plant Type A).
    void DetoxIngredients() {
        Put(20, 16, 8);
        Put(21, 47, 8);
        Put(22, 10, 2, 1);
    }
};

TEST_F(CraftingScreenTest, AConfirmChargesTheIngredientsAndStartsTheCraft) {
    DetoxIngredients();
    Confirm(128);
    EXPECT_EQ(InstanceValue(m_control, "crafting").real(), 5);
    // The amounts were exactly those needed, so the three rows end up empty. del2 and dea2 keep
    // the second ingredient, item 47, and its amount of 8.
    for (int32_t row : {20, 21, 22}) EXPECT_EQ(Item(row), 0) << row;
    EXPECT_EQ(InstanceValue(m_control, "del2").real(), 47);
    EXPECT_EQ(InstanceValue(m_control, "dea2").real(), 8);
    EXPECT_EQ(G("move_press"), 0);
    // A second confirm during the craft removes nothing.
    DetoxIngredients();
    Confirm(128);
    EXPECT_EQ(Amount(20), 8);
    // The second confirm is ignored, not turned down: a refusal would have played sound 52.
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CraftingScreenTest, Refusals) {
    // A missing ingredient.
    Put(20, 16, 8);
    Put(21, 47, 8);
    Confirm(128);
    EXPECT_EQ(Sounds(), (std::vector<double>{52}));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"+2 Plant Type A required", 16777215}));
    // Ingredients are charged all together or not at all, so the 8 Spare Parts stay although they
    // were enough by themselves.
    EXPECT_EQ(Amount(20), 8);
    // No free bag row.
    FillBag(16);
    // The plant is still missing here. That the first pop-up is about the bag shows that free rows
    // are checked before ingredients.
    Confirm(128);
    EXPECT_EQ(Sounds(), (std::vector<double>{52}));
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"Inventory full!", 4235519}));
    // The drone limit.
    SetAt("player_drone", 0, 1);
    // The bag is still full, yet the drone limit is what gets named, so that check comes before
    // the one for free rows.
    Confirm(124);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"DRONE LIMIT REACHED - UPGRADE REQUIRED", 16777215}));
    SetAt("player_drone", 1, 1);
    Confirm(125);
    EXPECT_EQ(Popups()[0], (std::pair<std::string, double>{"DRONE LIMIT REACHED", 16777215}));
    EXPECT_EQ(InstanceValue(m_control, "crafting").real(), 0);
}

TEST_F(CraftingScreenTest, TheConfirmWaitsForItsDelay) {
    DetoxIngredients();
    // The first draw drops the confirm but also shortens the wait, so the second confirm goes
    // through.
    SetInstanceValue(m_control, "cwait", 2);
    Confirm(128);
    EXPECT_EQ(InstanceValue(m_control, "crafting").real(), 0);
    EXPECT_EQ(G("move_press"), 1) << "a dropped confirm keeps the press";
    Confirm(128);
    EXPECT_EQ(InstanceValue(m_control, "crafting").real(), 5);
}

TEST_F(CraftingScreenTest, TheMouseSelectsACardOrNothing) {
    SetGlobal("mouseactive", 1);
    SetGlobal("mousex", 90);
    SetGlobal("mousey", 50);
    // Stands for an earlier choice. Pointing at no card must clear it to 0 and leave out the panel
    // sprite spr_981.
    SetGlobal("rido", 126);
    ClearCalls();
    Draw();
    EXPECT_EQ(G("rido"), 0);
    for (const CallSpy::Args& a : m_spy->Calls("draw_sprite")) EXPECT_NE(a[0].real(), spr::spr_981);
    // Now the pointer is over the card of recipe 130, and the panel comes with the selection in
    // the same draw.
    SetGlobal("mousex", 200);
    SetGlobal("mousey", 120);
    ClearCalls();
    Draw();
    EXPECT_EQ(G("rido"), 130);
    bool panel = false;
    for (const CallSpy::Args& a : m_spy->Calls("draw_sprite")) panel = panel || a[0].real() == spr::spr_981;
    EXPECT_TRUE(panel);
}

}  // namespace
