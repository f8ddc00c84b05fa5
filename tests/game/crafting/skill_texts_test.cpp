// The skill texts in both languages: the code of each skill, its name on the
// first line and its effect on the third, as the pixel font draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/game/inventory/inventory_fixture.h"

namespace {

// Here draw_text_pixel is not spied on, so the real pixel font runs and its glyphs are seen
// through draw_sprite_ext.
class SkillTextsTest : public InventoryTest {
protected:
    std::vector<const char*> MoreSpied() const override { return {"draw_sprite_ext"}; }
    std::string Skill(int32_t n) const { return Text(El(InstanceValue(m_control, "skilld"), n)); }
    // The language must be set before the script runs, since the script writes the texts of one
    // language into skilld.
    void Names(double language) {
        SetGlobal("language", language);
        Inv("scr_skills_names");
    }
    // The glyphs drawn for a text: frame, x and y of each.
    std::vector<std::array<double, 3>> Glyphs(const std::string& text) {
        // Glyphs of an earlier text would otherwise mix into the result.
        ClearCalls();
        CallScript("draw_text_pixel", {CValue(text.c_str()), 0, 0, 1, 1, 16777215, 1, 1, 11});
        std::vector<std::array<double, 3>> out;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite_ext")) out.push_back({a[1].real(), a[2].real(), a[3].real()});
        return out;
    }
    // The glyph rows drawn for a text: the distinct y positions.
    std::vector<double> LinesDrawn(const std::string& text) {
        // Each y is kept once, in order of first appearance, so the size is the number of rows.
        std::vector<double> ys;
        for (const auto& g : Glyphs(text))
            if (std::find(ys.begin(), ys.end(), g[2]) == ys.end()) ys.push_back(g[2]);
        return ys;
    }
};

TEST_F(SkillTextsTest, EveryTextStartsWithItsCodeAndHasThreeLines) {
    // 2 is neither of the two tested languages and must still give complete texts.
    for (double language : {0.0, 1.0, 2.0}) {
        Names(language);
        for (int32_t n = 1; n <= 88; ++n) {
            const std::string text = Skill(n);
            // Each letter covers 22 skills: for 30, 29 / 22 = 1 gives B and 29 % 22 + 1 = 8, so
            // the code is B-8.
            const std::string code = std::string(1, static_cast<char>('A' + (n - 1) / 22)) + "-" +
                                     std::to_string((n - 1) % 22 + 1) + " ";
            EXPECT_EQ(text.rfind(code, 0), 0u) << language << ": " << text;
            const size_t breaks = text.find("##");
            // Must stop the test here: with npos, the breaks + 2 below would wrap around to 1.
            ASSERT_NE(breaks, std::string::npos) << text;
            EXPECT_EQ(text.find('#', breaks + 2), std::string::npos) << text;
            EXPECT_GT(text.size(), breaks + 2) << text;
        }
    }
}

TEST_F(SkillTextsTest, TextsInBothLanguages) {
    Names(0);
    EXPECT_EQ(Skill(1), "A-1 SHIELD PARRY##Activate Shield on contact to parry attacks");
    EXPECT_EQ(Skill(88), "D-22 ULTRA DASH##Dash Upgrade: Dash deals 50% more Damage");
    // Spacing is part of the expected text, like the double space here and the trailing blank of
    // skill 6 in German.
    EXPECT_EQ(Skill(30), "B-8 BULLSEYE II##+6%  Critical Hit Chance with Lance Type Weapons");
    Names(1);
    EXPECT_EQ(Skill(88), "D-22 ULTRA DASH##Dash Upgrade: 50% mehr Schaden");
    EXPECT_EQ(Skill(6), "A-6 DEFENDER DRONE##+100% Kollisionsschaden durch Defender Drone ");
    EXPECT_EQ(Skill(25), "B-3 RÜSTUNGSEXPERTE##+4% Rüstungsbonus");
    EXPECT_EQ(Skill(0), "<not text>") << "entry 0 is never written";
}

TEST_F(SkillTextsTest, ThePixelFontDrawsThreeLinesAndTheTabAsABlank) {
    Names(0);
    const std::string tabbed = Skill(85);
    ASSERT_NE(tabbed.find('\t'), std::string::npos);
    // Only the tab differs between the two strings, so equal frames and positions mean that it is
    // drawn and advances like a space.
    std::string blank = tabbed;
    blank[blank.find('\t')] = ' ';
    EXPECT_EQ(Glyphs(tabbed), Glyphs(blank));
    for (double language : {0.0, 1.0}) {
        Names(language);
        for (int32_t n = 1; n <= 88; ++n) EXPECT_EQ(LinesDrawn(Skill(n)).size(), 3u) << n;
    }
}

}  // namespace
