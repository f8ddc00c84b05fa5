// Slot files that do not read whole: what the check takes as damage, what the
// slot screen tells the player, and the damaged file kept beside its slot
// before the next save writes the slot whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/save/slot_damage.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

class SlotDamageTest : public SaveTest {
protected:
    // A slot file written whole by a save in the stats room.
    std::string SaveWholeSlot() {
        Enter(rm::rm_stats);
        Run(1);
        CallScript("scr_save");
        Run(1);
        return Read(SaveFile("VanStory1.tlk"));
    }
    // The text cut at the middle line's middle, or at the line break before it.
    static std::string Cut(const std::string& text, bool midLine) {
        const size_t lineStart = text.rfind('\n', text.size() / 2) + 1;
        return text.substr(0, midLine ? lineStart + 8 : lineStart);
    }
    // The number of the line that holds byte `at`, from 1.
    static int32_t LineOf(const std::string& text, size_t at) {
        return int32_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
    }
};

// Every key of a whole save but the stage tables and the stage name is one
// that every save writes, and the list names no key a save leaves out.
TEST_F(SlotDamageTest, TheKeysEverySaveWritesAreTheWholeSlotLessItsStageTables) {
    Enter(rm::rm_stats);
    const std::string whole = Written(Control(), "scr_ini_save");
    const std::regex stageKey("(wmp[0-9]+y|stvs|stdr[0-9]+x|stun[0-9]+x|stup[0-9]+x)[0-9]+|stac");
    std::set<std::string> written;
    for (const auto& [key, value] : Section(whole, "gen"))
        if (!std::regex_match(key, stageKey)) written.insert(key);
    const std::vector<std::string>& list = save::SlotKeys_EveryWrite();
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()), written);
    EXPECT_EQ(list.size(), written.size()) << "no key listed twice";
}

TEST_F(SlotDamageTest, TheCheckFindsCutGarbledAndEmptyTextsAndPassesWholeOnes) {
    Enter(rm::rm_stats);
    const std::string whole = Written(Control(), "scr_ini_save");
    const size_t middle = whole.rfind('\n', whole.size() / 2) + 1;
    std::string garbled = whole;
    garbled.replace(middle, 12, "\x01\x7f)(*&^%$#@!x");
    std::string zero = whole;
    zero[middle + 3] = '\0';
    struct Case {
        const char* name;
        std::string text;
        bool damaged;
        int32_t badLine;
        bool missing;
    };
    const Case cases[] = {
        {"whole", whole, false, 0, false},
        {"whole with LF ends, blanks and comments", "; kept by hand\n\n" + std::regex_replace(whole, std::regex("\r"), ""),
         false, 0, false},
        {"cut at a line break", Cut(whole, false), true, 0, true},
        {"cut inside a value", Cut(whole, true), true, LineOf(whole, middle), true},
        {"garbled line", garbled, true, LineOf(whole, middle), false},
        {"zero byte", zero, true, LineOf(whole, middle), false},
        {"empty", "", true, 0, true},
        {"a key before any section", "plin=\"0\"\n" + whole, true, 1, false},
    };
    for (const Case& c : cases) {
        const save::SlotDamage damage = save::SlotDamage_OfText(c.text);
        EXPECT_EQ(damage.damaged, c.damaged) << c.name;
        EXPECT_EQ(damage.badLine, c.badLine) << c.name;
        EXPECT_EQ(damage.missingKeys > 0, c.missing) << c.name;
    }
}

// A slot cut to half its length and one with a garbled line: the slot screen
// tells it in plain words, and the next save keeps the damaged file beside
// the slot, byte for byte, and writes the slot whole into a new file.
TEST_F(SlotDamageTest, ADamagedSlotIsToldOnTheSlotScreenAndKeptBeforeTheNextSave) {
    const std::string whole = SaveWholeSlot();
    ASSERT_FALSE(save::SlotDamage_OfText(whole).damaged);
    const size_t wholeKeys = FileSection(SaveFile("VanStory1.tlk"), "gen").size();
    std::string garbled = whole;
    garbled.replace(whole.size() / 2, 16, "\x02\x03garbage]]\x04\x05[[=\"");
    struct Case {
        const char* name;
        std::string text;
        const char* told;
    };
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2), nullptr},
        {"garbled", garbled, "CANNOT BE READ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SaveFile("VanStory1.tlk.damaged"));
        Write(SaveFile("VanStory1.tlk"), c.text);
        SetGlobal("saveslot", 1);
        Enter(rm::rm_saveslot);
        Run(1);
        const std::vector<std::string> texts = Texts();
        const auto told = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.rfind("SLOT 1 SAVE FILE IS DAMAGED: ", 0) == 0;
        });
        ASSERT_NE(told, texts.end());
        if (c.told != nullptr) {
            EXPECT_NE(told->find(c.told), std::string::npos) << *told;
        }
        EXPECT_TRUE(Has(texts, "SAVING KEEPS IT AS VanStory1.tlk.damaged"));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "DAMAGED"), 1) << "the damaged card alone";

        m_release.Clear();
        CallScript("scr_save");
        Run(1);
        EXPECT_EQ(Read(SaveFile("VanStory1.tlk.damaged")), c.text) << "kept byte for byte";
        EXPECT_NE(m_release.Text().find("KEPT AS VanStory1.tlk.damaged"), std::string::npos) << m_release.Text();
        EXPECT_FALSE(save::SlotDamage_OfText(Read(SaveFile("VanStory1.tlk"))).damaged);
        EXPECT_EQ(FileSection(SaveFile("VanStory1.tlk"), "gen").size(), wholeKeys) << "written whole";
    }
    // A second damaged file finds the first kept one and takes the next name.
    Write(SaveFile("VanStory1.tlk"), "[gen]\nplin=\"0");
    CallScript("scr_save");
    Run(1);
    EXPECT_EQ(Read(SaveFile("VanStory1.tlk.damaged2")), "[gen]\nplin=\"0");
}

TEST_F(SlotDamageTest, ADamagedSlotThatCannotBeKeptIsNeverWrittenOver) {
    SaveWholeSlot();
    const std::string damaged = "[gen]\nplin=\"0.000000\"\n";
    Write(SaveFile("VanStory1.tlk"), damaged);
    // Every kept name taken.
    Write(SaveFile("VanStory1.tlk.damaged"), "");
    for (int n = 2; n <= 99; ++n) Write(SaveFile("VanStory1.tlk.damaged" + std::to_string(n)), "");
    m_release.Clear();
    CallScript("scr_save");
    Run(1);
    EXPECT_EQ(Read(SaveFile("VanStory1.tlk")), damaged);
    EXPECT_NE(m_release.Text().find("COULD NOT BE KEPT"), std::string::npos) << m_release.Text();
    EXPECT_NE(FirstInstance(obj::o_text_popup), nullptr) << "the player is told";
}

}  // namespace
