// The weapon state display (magazine, reload bar, charge meter, scan bar and
// its fade, encyclopedia hint) and the crafting progress that completes a
// craft.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// These tests call the HUD scripts directly through Ui, record the draw calls with CallSpy and
// compare the resulting quads with exact sprites, frames, positions and alphas. Input reaches the
// scripts through game globals and a few variables on the controller instance: SetUp gives the
// globals a neutral start, Wield and Magazine edit the inventory and ammo arrays, and Ammo runs
// one call and returns what it drew. The scan bar and the craft keep progress between calls, so in
// their tests the number and order of calls is part of what is checked.
constexpr double kWhite = 16777215;

class HudWeaponTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the code below would run on a game that is not ready.
        if (HasFatalFailure()) return;
        SetGlobal("inventory", 0);
        SetGlobal("canJumpToWiki", 0);
        SetGlobal("zdebug", 0);
        SetGlobal("edit", 0);
        SetGlobal("player_energy", 10);
        SetGlobal("reloadcd", 0);
        SetGlobal("iScanBar", 0);
        SetGlobal("iScanBarMax", 160);
        // Valid skill numbers are 0 to 88; the charge test sets 46, 57 and 63.
        SetGlobal("skill", CallBuiltin("array_create", {89, 0}));
    }
    // Puts weapon item 60 + weapon into weapon slot A and selects it.
    static void Wield(double weapon) {
        // The edited row goes back into rows and rows back into the global, so the change arrives
        // whether or not CValue shares its arrays.
        CValue rows = GlobalValue("invdata");
        CValue row = rows[8];
        row[2] = 60 + weapon;
        rows[8] = row;
        SetGlobal("invdata", rows);
        SetGlobal("firemode", 1);
    }
    // Writes the row of one weapon class, not of one weapon: weapons 1, 6 and 11 all use row 1.
    // Callers must pass the class of the weapon they wield.
    static void Magazine(int32_t weaponClass, double shots, double capacity, double reload) {
        CValue ammo = GlobalValue("ammo");
        CValue row;
        row[2] = reload;
        row[1] = capacity;
        row[0] = shots;
        ammo[weaponClass] = row;
        SetGlobal("ammo", ammo);
    }
    // The spy lives for this one call, so the quads never mix with those of an earlier call. The
    // game's own state does carry over, and each call moves a running fade on.
    std::vector<Quad> Ammo(double alpha = 1) {
        CallSpy spy({HUD_DRAWS});
        Ui("scr_ui_ammo", {alpha});
        return Quads(spy);
    }
};

TEST_F(HudWeaponTest, MagazinePicturesByClassAndCapacity) {
    struct Case {
        double weapon;  // its class is weapon % 5
        double shots, capacity;
        int32_t sprite;
        double frame;
    };
    // Sprite 919 serves capacities without a picture of their own here, such as 20 in class 1 and
    // 9 in class 2. The last two rows check the clamp: 13 shots of 12 show frame 12, and -3 shots
    // show frame 0.
    const Case cases[] = {
        {1, 5, 12, spr::spr_919, 5},  {6, 5, 24, spr::spr_922, 5},   {1, 5, 20, spr::spr_919, 5},
        {1, 5, 18, spr::spr_920, 5},  {11, 5, 30, spr::spr_921, 5},  {2, 3, 3, spr::spr_916, 3},
        {7, 1, 2, spr::spr_917, 1},   {12, 4, 4, spr::spr_918, 4},   {2, 9, 9, spr::spr_919, 9},
        {1, 12, 12, spr::spr_919, 12}, {1, 13, 12, spr::spr_919, 12}, {1, -3, 12, spr::spr_919, 0},
    };
    for (const Case& c : cases) {
        Wield(c.weapon);
        Magazine(int32_t(c.weapon) % 5, c.shots, c.capacity, 60);
        const std::vector<Quad> quads = Ammo(0.5);
        ASSERT_EQ(quads.size(), 1u) << c.weapon << " " << c.capacity;
        EXPECT_EQ(quads[0], (Quad{c.sprite, c.frame, 383, 20, 24, 8, kWhite, 0.5, 0})) << c.capacity;
    }
}

TEST_F(HudWeaponTest, NoPictureForOtherClassesOrWithTheInventoryOpen) {
    // Weapons 0 and 10 are class 0 and weapon 4 is class 4; -61 stores 60 - 61 = -1 in the slot.
    for (double weapon : {0.0, 4.0, 10.0, -61.0}) {
        Wield(weapon);
        EXPECT_TRUE(Ammo().empty()) << weapon;
    }
    // This weapon and magazine draw one quad when the inventory is closed, so an empty result can
    // only come from the open inventory.
    Wield(1);
    Magazine(1, 5, 12, 60);
    SetGlobal("canJumpToWiki", 1);
    SetGlobal("inventory", 3);
    EXPECT_TRUE(Ammo().empty()) << "not even the encyclopedia hint";
}

TEST_F(HudWeaponTest, TheReloadBarFillsAsTheCountdownEnds) {
    Wield(1);
    Magazine(1, 0, 12, 60);
    // 45 of 60 frames remain, so a quarter of the reload is done and the fill is 32 * 15 / 60 = 8
    // wide.
    SetGlobal("reloadcd", 45);
    const std::vector<Quad> quads = Ammo();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1], (Quad{spr::spr_261, 0, 351, 35, 32, 4, kWhite, 1, 0}));
    EXPECT_EQ(quads[2], (Quad{spr::spr_261, 1, 354, 35, 8, 4, kWhite, 1, 0}));
}

TEST_F(HudWeaponTest, TheFirstStageRaisesTheRowWithoutEnergy) {
    // This changes the room after SetUp has run, so the controller pointer and the globals are set
    // again instead of being relied on.
    Enter(rm::rm_stage_ionStart);
    m_controller = FirstInstance(obj::o_control);
    SetGlobal("inventory", 0);
    SetGlobal("zdebug", 0);
    SetGlobal("canJumpToWiki", 0);
    SetGlobal("reloadcd", 0);
    Wield(1);
    Magazine(1, 5, 12, 60);
    SetGlobal("player_energy", 0);
    std::vector<Quad> quads = Ammo();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].y, 4);
    // Only the energy changes between the two calls, so the 16 pixel step comes from it alone.
    SetGlobal("player_energy", 1);
    quads = Ammo();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].y, 20);
}

TEST_F(HudWeaponTest, ChargeMetersBySkillsAndReadiness) {
    struct Case {
        std::vector<int32_t> skills;
        double charge;
        int32_t sprite;
        double frame;
    };
    SetGlobal("chargemin", 3);
    SetGlobal("chargemax", 6);
    // Readiness includes the minimum: without skills, charge 3 picks 915 and 2.9 picks 914. A
    // charge of 9, above the maximum of 6, stays at frame 7.
    const Case cases[] = {
        {{63, 57, 46}, 3, spr::spr_903, 3}, {{63, 57, 46}, 2, spr::spr_904, 1}, {{63, 57}, 3, spr::spr_907, 3},
        {{57, 46}, 2, spr::spr_905, 1},     {{46}, 6, spr::spr_913, 7},         {{63}, 0, spr::spr_909, 0},
        {{}, 3, spr::spr_915, 3},           {{}, 2.9, spr::spr_914, 2},         {{}, 9, spr::spr_915, 7},
    };
    Wield(3);
    for (const Case& c : cases) {
        // A new zeroed array for each case keeps the skills of the case before from leaking in.
        CValue skills = CallBuiltin("array_create", {89, 0});
        for (int32_t n : c.skills) skills[n] = 1;
        SetGlobal("skill", skills);
        SetGlobal("charge", c.charge);
        const std::vector<Quad> quads = Ammo();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].sprite, c.sprite) << c.skills.size() << " " << c.charge;
        EXPECT_EQ(quads[0].frame, c.frame) << c.skills.size() << " " << c.charge;
    }
}

TEST_F(HudWeaponTest, TheScanBarHoldsThirtyFramesAfterItsLastChangeThenFades) {
    // With no weapon selected, the two quads of the bar are all that is drawn. 40 of 160 makes the
    // fill 32 / 4 = 8 wide.
    SetGlobal("firemode", 0);
    SetGlobal("iScanBar", 40);
    std::vector<Quad> quads = Ammo();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0], (Quad{spr::spr_261, 3, 351, 35, 32, 4, kWhite, 1, 0}));
    EXPECT_EQ(quads[1], (Quad{spr::spr_261, 2, 354, 35, 8, 4, kWhite, 1, 0}));
    for (int frame = 1; frame <= 30; ++frame) {
        quads = Ammo();
        ASSERT_EQ(quads.size(), 2u) << frame;
        EXPECT_EQ(quads[0].alpha, 1) << frame;
    }
    std::vector<double> fade;
    // Nine calls draw, from 0.9 down to 0.1, and the other three of the twelve must draw nothing.
    for (int frame = 0; frame < 12; ++frame) {
        quads = Ammo();
        if (!quads.empty()) fade.push_back(quads[0].alpha);
    }
    ASSERT_EQ(fade.size(), 9u);
    EXPECT_NEAR(fade.front(), 0.9, 1e-9);
    EXPECT_NEAR(fade.back(), 0.1, 1e-9);

    SetGlobal("inventory", 1);
    SetGlobal("iScanBar", 80);
    EXPECT_TRUE(Ammo().empty());
    // The new value 80 is not taken up while the inventory is open, so it still counts as a change
    // after closing and brings the bar back.
    EXPECT_EQ(InstanceValue(Controller(), "scanBarSet"), CValue(40)) << "frozen while the inventory is open";

    SetGlobal("inventory", 0);
    SetGlobal("edit", 1);
    Ammo();
    quads = Ammo();
    ASSERT_EQ(quads.size(), 2u) << "back at full alpha after a change";
    EXPECT_EQ(quads[0].frame, 5);
    EXPECT_EQ(quads[1].frame, 4);
    EXPECT_EQ(quads[1].w, 16);
}

TEST_F(HudWeaponTest, TheEncyclopediaHintPulsesWithTheInputsFrame) {
    SetGlobal("firemode", 0);
    SetGlobal("canJumpToWiki", 1);
    SetGlobal("blink", 0.5);
    SetGlobal("switch_os", 0);
    SetGlobal("console", 0);
    for (double input : {0.0, 2.0}) {
        SetGlobal("control_input", input);
        SetGlobal("control_gptype", 0);
        // The hint ignores the alpha passed in: 0.2 goes in, yet 0.75 is expected from the blink
        // value.
        const std::vector<Quad> quads = Ammo(0.2);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].sprite, input == 2 ? spr::spr_845 : spr::spr_851);
        EXPECT_EQ(quads[0].frame, input == 2 ? 11 : 2);
        EXPECT_EQ(quads[0].x, 192);
        EXPECT_EQ(quads[0].alpha, 0.75);
    }
}

TEST_F(HudWeaponTest, DebugModeShowsTheRawMagazineAndReloadNumbers) {
    Wield(1);
    Magazine(1, 5, 12, 60);
    SetGlobal("reloadcd", 0);
    SetGlobal("zdebug", 1);
    CallSpy spy({"draw_text_pixel"});
    Ui("scr_ui_ammo", {1});
    ASSERT_EQ(spy.Count("draw_text_pixel"), 2u);
    EXPECT_EQ(std::string(spy.Calls("draw_text_pixel")[0][0].text()), "5 / 12");
    EXPECT_EQ(std::string(spy.Calls("draw_text_pixel")[1][0].text()), "60 / 0");
    EXPECT_EQ(spy.Calls("draw_text_pixel")[1][2], CValue(64));
}

TEST_F(HudWeaponTest, ACraftTicksFor85FramesAndCompletesInThe86th) {
    SetInstanceValue(Controller(), "crafting", 12);
    SetGlobal("stats_crafting", 4);
    CallSpy spy({HUD_DRAWS, "scr_sfx", "scr_inv_crafting_add"});
    // The spy is not cleared inside the loop, so the counts below are totals over all 85 calls.
    for (int frame = 1; frame <= 85; ++frame) Ui("scr_ui_crafting");
    EXPECT_EQ(spy.Count("scr_sfx"), 85u);
    EXPECT_EQ(spy.Count("scr_inv_crafting_add"), 0u);
    EXPECT_EQ(Quads(spy).back().frame, 17);
    for (const CallSpy::Args& sound : spy.Calls("scr_sfx")) EXPECT_EQ(sound[0], CValue(55));
    spy.Clear();
    Ui("scr_ui_crafting");
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(17));
    ASSERT_EQ(spy.Count("scr_inv_crafting_add"), 1u);
    EXPECT_EQ(spy.Calls("scr_inv_crafting_add")[0][0], CValue(12));
    EXPECT_EQ(GlobalValue("stats_crafting"), CValue(5));
    EXPECT_EQ(InstanceValue(Controller(), "crafting"), CValue(0));
    EXPECT_EQ(InstanceValue(Controller(), "crimi"), CValue(0));
    // The completing call still draws, with the progress already back at frame 0; only the call
    // after it draws nothing.
    EXPECT_EQ(Quads(spy), (std::vector<Quad>{{spr::spr_887, 0, 192, 90, 32, 8, kWhite, 0.8, 0},
                                             {spr::spr_887, 0, 192, 90, 32, 8, kWhite, 0.8, 0}}));
    spy.Clear();
    Ui("scr_ui_crafting");
    EXPECT_TRUE(Quads(spy).empty());
    EXPECT_EQ(spy.Count("scr_sfx"), 0u);
}

}  // namespace
