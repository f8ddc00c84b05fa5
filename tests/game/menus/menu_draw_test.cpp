// What the menus show: the labels of the shown page in the language set,
// the selected row's button lit (the general page's brightness row too),
// buttons side by side on narrow plates, the values on the option rows, the
// title over the page, the back input's glyph beside a back button on a pad,
// and the credits rolling up in the credits room.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "tests/game/call_spy.h"
#include "tests/game/menus/menu_fixture.h"

namespace {
namespace menu_draw_test {

class MenuDrawTest : public MenuTest {
protected:
    // The texts drawn in one frame.
    static std::vector<std::string> Texts(CallSpy& spy) {
        spy.Clear();
        Run(1);
        std::vector<std::string> texts;
        for (const auto& args : spy.Calls("draw_text_pixel")) texts.push_back(args.at(0).text());
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(MenuDrawTest, TheMainPageShowsItsLabelsTitleAndSelectedRowInTheLanguageSet) {
    Enter(rm::rm_menu);
    SetGlobal("menu_group", 1);
    SetGlobal("rido", 2);
    CallSpy spy({"draw_text_pixel", "draw_sprite_ext"});
    for (double language : {0.0, 1.0}) {
        SCOPED_TRACE(language);
        SetGlobal("language", language);
        const std::vector<std::string> texts = Texts(spy);
        const std::vector<std::string> labels =
            language == 0 ? std::vector<std::string>{"Start", "Statistics", "Options", "Quit", "VANTOR"}
                          : std::vector<std::string>{"Start", "Statistiken", "Optionen", "Beenden", "VANTOR"};
        for (const std::string& label : labels) EXPECT_TRUE(Has(texts, label)) << label;
    }
    SetGlobal("language", 0);
    // One lit button: the one on the cursor's row of the shown page.
    size_t lit = 0;
    for (const auto& args : spy.Calls("draw_sprite_ext"))
        if (args.at(0).real() == spr::spr_menubutton && args.at(1).real() == 1) ++lit;
    EXPECT_EQ(lit, 1u);
}

TEST_F(MenuDrawTest, OptionRowsShowTheirValues) {
    Enter(rm::rm_menu);
    SetGlobal("sfx_vol", 0.7);
    SetGlobal("bgm_vol", 0.3);
    SetGlobal("brightness", 1.5);
    SetGlobal("menu_group", 3);
    CallSpy spy({"draw_text_pixel"});
    std::vector<std::string> texts = Texts(spy);
    for (const char* text : {"SFX Vol 70%", "BGM Vol 30%", "Brightness 50%", "General", "ENGLISH"})
        EXPECT_TRUE(Has(texts, text)) << text;
    SetGlobal("fx_shake", 1);
    SetGlobal("fx_noise", 0);
    SetGlobal("menu_group", 10);
    texts = Texts(spy);
    for (const char* text : {"Shake On", "Noise Off", "Graphics"}) EXPECT_TRUE(Has(texts, text)) << text;
}

TEST_F(MenuDrawTest, TheGeneralPagesBrightnessRowIsAPlateLikeItsNeighbours) {
    Enter(rm::rm_menu);
    SetGlobal("menu_group", 3);
    CallSpy spy({"draw_sprite_ext"});
    for (double row : {5.0, 1.0}) {
        SCOPED_TRACE(row);
        SetGlobal("rido", row);
        spy.Clear();
        Run(1);
        // The shown page's plates are drawn opaque, the other pages' faded.
        size_t plates = 0, lit = 0;
        for (const auto& args : spy.Calls("draw_sprite_ext")) {
            if (args.at(0).real() != spr::spr_menubutton || args.at(8).real() != 1) continue;
            ++plates;
            if (args.at(1).real() == 1) ++lit;
        }
        EXPECT_EQ(plates, 6u) << "rows 1 to 6 of the general page";
        EXPECT_EQ(lit, 1u) << "the plate on the cursor's row";
    }
}

// Pages 6, 7 and 9 put two or three buttons side by side, 80 apart: their plates
// meet without covering each other, and a button alone on its line keeps
// the wide plate.
TEST_F(MenuDrawTest, ButtonsSideBySideHaveNarrowPlatesThatDoNotOverlap) {
    Enter(rm::rm_menu);
    Run(2);
    const BuiltinName y("y"), sprite("sprite_index"), width("sprite_width");
    std::map<std::pair<int32_t, double>, std::vector<ZMObjectBase*>> lines;
    for (ZMObjectBase* b : Buttons())
        if (InstanceValue(b, "butid").real() != 0)
            lines[{InstanceValue(b, "group").toInt(), Builtin(b, y).get().real()}].push_back(b);
    size_t shared = 0;
    for (auto& [line, buttons] : lines) {
        SCOPED_TRACE(testing::Message() << "page " << line.first << " y " << line.second);
        if (buttons.size() == 1) {
            EXPECT_EQ(Builtin(buttons[0], sprite).get().real(), spr::spr_menubutton);
            continue;
        }
        ++shared;
        std::sort(buttons.begin(), buttons.end(), [](ZMObjectBase* a, ZMObjectBase* b) {
            return InstanceValue(a, "xhome").real() < InstanceValue(b, "xhome").real();
        });
        for (size_t i = 0; i + 1 < buttons.size(); ++i) {
            const double gap =
                InstanceValue(buttons[i + 1], "xhome").real() - InstanceValue(buttons[i], "xhome").real();
            const double halves =
                (Builtin(buttons[i], width).get().real() + Builtin(buttons[i + 1], width).get().real()) / 2;
            EXPECT_GE(gap, halves) << "plates " << i << " and " << i + 1 << " overlap";
        }
    }
    EXPECT_EQ(shared, 3u) << "the lines of pages 6, 7 and 9 with buttons side by side";
}

TEST_F(MenuDrawTest, ABackButtonShowsTheBackInputsGlyphOnAPad) {
    Enter(rm::rm_menu);
    SetGlobal("menu_group", 2);
    const BuiltinName x("x"), width("sprite_width");
    CallSpy spy({"draw_sprite"});
    for (double input : {0.0, 2.0}) {
        SetGlobal("control_input", input);
        spy.Clear();
        Run(1);
        size_t glyphs = 0, backs = 0;
        for (ZMObjectBase* button : Buttons()) {
            if (InstanceValue(button, "back").real() > 0) ++backs;
            const double left = Builtin(button, x).get().real() - Builtin(button, width).get().real() / 2;
            for (const auto& args : spy.CallsBy("draw_sprite", button)) {
                if (args.at(1).real() != 3) continue;
                ++glyphs;
                EXPECT_DOUBLE_EQ(args.at(2).real(), left - 8) << "8 left of the plate, wide or narrow";
            }
        }
        EXPECT_EQ(backs, 9u) << "the back buttons of pages 2 to 10";
        EXPECT_EQ(glyphs, input > 1 ? backs : 0u) << "input " << input;
    }
    SetGlobal("control_input", 0);
}

TEST_F(MenuDrawTest, TheSaveSlotsShowOneHeadline) {
    Enter(rm::rm_saveslot);
    Run(2);
    CallSpy spy({"draw_text_pixel"});
    const std::vector<std::string> texts = Texts(spy);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Select Slot"), 1);
    EXPECT_FALSE(Has(texts, "Save slots")) << "no second title over the slots' own headline";
}

// Titles end 8 left of the view's centre and names start 8 right of it, five
// pixels a character: every line of both columns stays inside the view, in
// either language.
TEST_F(MenuDrawTest, EveryCreditsLineFitsTheView) {
    Enter(rm::rm_credits);
    CallSpy spy({"draw_text_pixel"});
    const double left = G("view_x"), right = G("view_x") + G("view_w");
    for (double language : {0.0, 1.0}) {
        SCOPED_TRACE(language);
        SetGlobal("language", language);
        spy.Clear();
        Run(1);
        size_t lines = 0;
        for (const auto& args : spy.Calls("draw_text_pixel")) {
            const std::string text = args.at(0).text();
            size_t characters = 0;
            for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
            const double x = args.at(1).real(), width = 5.0 * double(characters);
            const double align = args.at(7).real();
            const double from = align == 2 ? x - width : align == 0 ? x - width / 2 : x;
            EXPECT_GE(from, left) << text;
            EXPECT_LE(from + width, right) << text;
            ++lines;
        }
        EXPECT_GT(lines, 10u);
    }
    SetGlobal("language", 0);
}

TEST_F(MenuDrawTest, TheCreditsRollUpAndReturnToTheMenu) {
    Enter(rm::rm_credits);
    CallSpy spy({"draw_text_pixel", "scr_goto"});
    spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    auto firstLineY = [&]() {
        spy.Clear();
        Run(1);
        for (const auto& args : spy.Calls("draw_text_pixel"))
            if (args.at(0).text() == std::string("A Game by")) return args.at(2).real();
        return -1.0;
    };
    const double start = firstLineY();
    EXPECT_GT(start, 0);
    EXPECT_LT(firstLineY(), start) << "the lines move up";
    // A held jump key makes them run faster; they end with a return to the menu.
    int frames = 0;
    IO_OnKeyDown(32, 0, false);
    while (spy.Count("scr_goto") == 0 && frames < 400) {
        Run(1);
        ++frames;
    }
    IO_OnKeyUp(32, 0);
    ASSERT_EQ(spy.Count("scr_goto"), 1u) << frames;
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_menu);
}

}  // namespace menu_draw_test
}  // namespace
