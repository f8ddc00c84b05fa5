// The new-item banner: titles by item and language, the start with its
// sound, fade-in, confirmation, fade-out, the held play and the restart when
// the pause menu or the inventory opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/hud_fixture.h"

namespace {

// These tests step scr_ui_newitem call by call. The global highlight names the item to announce,
// while setHighlight, setAmbient and setSkip on the controller hold the banner's progress between
// calls. The first call for an item only starts the banner and plays its sound, so a test needs a
// second call before it can look at drawings. A press taken at full display moves setSkip to 2;
// the end of the fade-out clears highlight and leaves 3, and one more call returns it to 0.
class NewItemBannerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (HasFatalFailure()) return;
        // The banner runs only with a non-zero stage and with pause and inventory at 0; the last
        // test breaks each of these in turn.
        SetGlobal("stage", 1);
        SetGlobal("pause", 0);
        SetGlobal("inventory", 0);
        SetGlobal("view_w", 384);
        SetGlobal("view_h", 216);
        SetGlobal("language", 0);
        SetGlobal("control_input", 0);
        SetGlobal("move_press", 0);
        SetGlobal("highlightColor", 255);
    }
    double Skip() { return InstanceValue(Controller(), "setSkip").real(); }
    double Ambient() { return InstanceValue(Controller(), "setAmbient").real(); }
    // The title drawn on the call after the start.
    std::string Title(double item, double language) {
        SetGlobal("language", language);
        SetGlobal("highlight", item);
        // Clearing this makes the next call treat the item as new, even if the same item was shown
        // before.
        SetInstanceValue(Controller(), "setHighlight", 0);
        Ui("scr_ui_newitem");
        // The title alone: the item tooltip below it is left out.
        CallSpy spy({"draw_text_pixel", "scrInvItemStats"});
        spy.Answer("scrInvItemStats", [](const CallSpy::Args&) { return CValue(); });
        Ui("scr_ui_newitem");
        EXPECT_EQ(spy.Count("draw_text_pixel"), 1u);
        // EXPECT_EQ does not stop the function, so this guards the index below. ASSERT_EQ cannot
        // be used here because the function returns a value.
        if (spy.Count("draw_text_pixel") != 1) return "";
        return spy.Calls("draw_text_pixel")[0][0].text();
    }
};

TEST_F(NewItemBannerTest, TitlesByItemAndLanguage) {
    // These are read while the language is still 0, before the cases switch it.
    const std::string text330 = CallScript("scr_text", {330}).text();
    const std::string text189 = CallScript("scr_text", {189}).text();
    const std::string text160 = CallScript("scr_text", {160}).text();
    struct Case {
        double item, language;
        std::string title;
    };
    // The rows probe both ends of each range: 17 to 43 and 60 to 75 have their own titles, and
    // their neighbours 16, 44, 59 and 76 fall back to ITEM. 51 is an exception with a title of its
    // own.
    const Case cases[] = {
        {51, 0, "ABILITY UNLOCKED"}, {51, 1, "FÄHIGKEIT FREIGESCHALTET"},
        {17, 0, text330 + " " + text189}, {43, 0, text330 + " " + text189},
        {60, 0, text160},            {75, 0, text160},
        {16, 0, text330 + " ITEM"},  {44, 0, text330 + " ITEM"}, {59, 0, text330 + " ITEM"},
        {76, 0, text330 + " ITEM"},  {16, 1, "NEUES ITEM"},
    };
    for (const Case& c : cases) EXPECT_EQ(Title(c.item, c.language), c.title) << c.item << " " << c.language;
    // Set beforehand because the order in which the two arguments below are evaluated is not
    // fixed, and the expected text must be read in language 1.
    SetGlobal("language", 1);
    EXPECT_EQ(Title(17, 1), "NEUE " + std::string(CallScript("scr_text", {189}).text()));
}

TEST_F(NewItemBannerTest, ABannerStartsWaitsForConfirmationAndFadesOut) {
    SetGlobal("highlight", 60);
    CallSpy spy({HUD_DRAWS, "scr_sfx", "draw_text_pixel", "scrInvItemStats"});
    Ui("scr_ui_newitem");
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0], CValue(155));
    EXPECT_TRUE(Quads(spy).empty()) << "nothing drawn on the first call";
    EXPECT_EQ(GlobalValue("stoptime"), CValue(1));

    spy.Clear();
    Ui("scr_ui_newitem");
    const std::vector<Quad> dim = QuadsOf(spy, spr::spr_874);
    ASSERT_EQ(dim.size(), 1u);
    EXPECT_EQ(dim[0].x, -12);
    EXPECT_EQ(dim[0].w, 14 * 32);
    EXPECT_NEAR(dim[0].alpha, 0.016, 1e-9);
    const CallSpy::Args& title = spy.Calls("draw_text_pixel")[0];
    EXPECT_EQ(title[1], CValue(192));
    // The title starts 0.08 above 24 and the item stats 0.08 below 108, so the two move apart as
    // the banner fades in.
    EXPECT_NEAR(title[2].real(), 24 - 0.08, 1e-9);
    EXPECT_EQ(title[8], CValue(1));
    const CallSpy::Args& stats = spy.Calls("scrInvItemStats")[0];
    EXPECT_EQ(stats[0], CValue(60));
    EXPECT_NEAR(stats[2].real(), 108.08, 1e-9);
    EXPECT_EQ(stats[3], CValue(255));

    // Calls 3 to 51 fade in; a press is ignored until the 52nd call takes it.
    SetGlobal("move_press", 1);
    for (int call = 3; call <= 51; ++call) {
        // Cleared before each call to prove that the banner sets it again every time, not just at
        // the start.
        SetGlobal("stoptime", 0);
        Ui("scr_ui_newitem");
        EXPECT_EQ(GlobalValue("stoptime"), CValue(1));
        ASSERT_EQ(Skip(), 0) << call;
    }
    Ui("scr_ui_newitem");
    EXPECT_EQ(Skip(), 2) << "the 52nd call shows the banner and takes the press";
    SetGlobal("move_press", 0);
    int calls = 0;
    // The limit of 100 ends the loop if highlight is never cleared, and the count check then
    // fails.
    while (GlobalValue("highlight") != CValue(0) && calls < 100) {
        Ui("scr_ui_newitem");
        ++calls;
    }
    EXPECT_EQ(calls, 15) << "14 calls to fade out, then the one that finds it faded";
    EXPECT_EQ(Skip(), 3);
    Ui("scr_ui_newitem");
    EXPECT_EQ(Skip(), 0);
    EXPECT_EQ(InstanceValue(Controller(), "setHighlight"), CValue(0));
}

TEST_F(NewItemBannerTest, ThePadShowsTheConfirmButton) {
    SetGlobal("highlight", 16);
    SetGlobal("control_input", 2);
    SetGlobal("console", 0);
    SetGlobal("xboxone", 0);
    struct Case {
        double switchOs, gptype;
        int32_t sprite;
        double frame;
    };
    // The pad type picks the sprite; for type 2, switch_os changes only the frame, from 1 to 3.
    for (const Case& c : {Case{0, 0, spr::spr_845, 0}, Case{0, 1, spr::spr_850, 0}, Case{0, 2, spr::spr_847, 1},
                          Case{1, 2, spr::spr_847, 3}}) {
        SetGlobal("switch_os", c.switchOs);
        SetGlobal("control_gptype", c.gptype);
        SetInstanceValue(Controller(), "setHighlight", 0);
        Ui("scr_ui_newitem");
        CallSpy spy({HUD_DRAWS});
        Ui("scr_ui_newitem");
        const std::vector<Quad> button = QuadsOf(spy, c.sprite);
        ASSERT_EQ(button.size(), 1u) << c.gptype;
        EXPECT_EQ(button[0].frame, c.frame);
        EXPECT_EQ(button[0].x, 192);
        EXPECT_EQ(button[0].y, 180);
    }
}

TEST_F(NewItemBannerTest, PauseOrInventoryRestartsTheBannerWithItsSound) {
    SetGlobal("highlight", 51);
    CallSpy spy({"scr_sfx"});
    for (int call = 0; call < 10; ++call) Ui("scr_ui_newitem");
    for (const char* interrupt : {"pause", "inventory", "stage"}) {
        SetGlobal(interrupt, interrupt == std::string("stage") ? 0 : 1);
        Ui("scr_ui_newitem");
        EXPECT_EQ(Ambient(), 0) << interrupt;
        EXPECT_EQ(InstanceValue(Controller(), "setHighlight"), CValue(0));
        SetGlobal(interrupt, interrupt == std::string("stage") ? 1 : 0);
        Ui("scr_ui_newitem");
    }
    // One sound comes from the first start, which the ten calls do not repeat, and one from each
    // of the three restarts.
    EXPECT_EQ(spy.Count("scr_sfx"), 4u);
}

}  // namespace
