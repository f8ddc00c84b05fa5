// The text tables in the generated game: the lookup by language, the held ids,
// the control names written into the hints, the flag texts and the texts that
// carry game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "tests/game/game_fixture.h"

namespace {

// The size check comes first because the subtraction is unsigned: a tail longer than the text
// would wrap round to a huge position. An empty tail matches every text.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Puts each test in the menu room with English, keyboard input, no platform flag and stage 0.
// Tests then change single globals, so a test that relies on another starting value has to set it
// itself.
class TextTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it is asked for here
        // before a room is entered on a game that did not start.
        if (HasFatalFailure()) return;
        control = Enter(rm::rm_menu);
        ASSERT_NE(control, nullptr);
        // Written after the room entry, so these values hold whatever the entry itself left in the
        // globals.
        SetGlobal("language", 0);
        SetGlobal("control_input", 0);
        SetGlobal("console", 0);
        SetGlobal("switch_os", 0);
        SetGlobal("xboxone", 0);
        SetGlobal("stage", 0);
    }
    // The text is copied into a std::string before the temporary result of the script call goes
    // away, so callers can keep it across further calls.
    static std::string Call(const char* script, const CValue& id) { return CallScript(script, {id}).text(); }
    // En and De call one table directly and leave the global language alone. Button names inside a
    // text still follow that global, so De with language 0 can give German wording around an
    // English button name.
    static std::string En(const CValue& id) { return Call("scr_text_en", id); }
    static std::string De(const CValue& id) { return Call("scr_text_de", id); }
    // Goes through the lookup by language. The language stays set afterwards and also applies to
    // later calls of En and De in the same test.
    static std::string Text(const CValue& id, double language) {
        SetGlobal("language", language);
        return Call("scr_text", id);
    }
    // Gamepad input with the default gamepad bindings.
    static void Gamepad() { SetGlobal("control_input", 2); }
    // Sets one gamepad binding of the controller.
    void Pad(int32_t action, int32_t slot, double code) {
        // The changed row is stored back into the table and the table back into the instance, so
        // the new binding arrives whether or not the arrays share storage with the instance. Slot
        // 0 is the primary binding, slot 1 the secondary.
        CValue table = InstanceValue(control, "rgp");
        CValue row = table[action];
        row[slot] = code;
        table[action] = row;
        SetInstanceValue(control, "rgp", table);
    }
    // Binds a keyboard key in the same way as Pad, but always in slot 0 of the action's row.
    // Key(5, 87) makes W, key code 87, the jump key.
    void Key(int32_t action, double code) {
        CValue table = InstanceValue(control, "rem");
        CValue row = table[action];
        row[0] = code;
        table[action] = row;
        SetInstanceValue(control, "rem", table);
    }
    // Pad and Key write into this instance. A test that enters another room has to take it again
    // from Enter before it binds anything.
    ZMObjectBase* control = nullptr;
};

TEST_F(TextTest, LanguageZeroIsEnglishEveryOtherValueGerman) {
    EXPECT_EQ(Text(492, 0), "On");
    EXPECT_EQ(Text(3, 0), "Inventory full!");
    // 2 and -1 stand beside 1 so that a lookup which compares the language with 1, instead of with
    // 0, fails here.
    for (double language : {1.0, 2.0, -1.0}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(Text(3, language), "Inventar voll!");
        EXPECT_EQ(Text(154, language), "INVENTAR");
        EXPECT_EQ(Text(281, language), "Zugriff verweigert!");
        // The expected text comes from the German table itself, so this line checks which table is
        // chosen and not the wording.
        EXPECT_EQ(Text(492, language), De(492));
    }
    // Nothing is remembered between two calls.
    EXPECT_EQ(Text(154, 0), "INVENTORY");
    EXPECT_EQ(Text(154, 1), "INVENTAR");
    EXPECT_EQ(Text(154, 0), "INVENTORY");
}

// A text read, the language switched, the same text read again: the second
// read is the new language's text with the new language's fragments, on the
// keyboard and on a gamepad, and switching back gives the first text again.
TEST_F(TextTest, ALanguageSwitchBetweenTwoReadsChangesTheTextAndItsFragments) {
    struct Case {
        bool pad;
        int32_t id;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {false, 292, "move your clone with the WASD keys.#", "Bewege deinen Klon mit WASD.#"},
        {false, 308, "Task 3: -undefined-", "Aufgabe 3: -FREI-"},
        {false, 1, "Hold SPACEBAR to jump", "Halte SPACEBAR um zu springen"},
        {true, 292, "move your clone with the Left Stick.#", "Bewege deinen Klon mit linken Stick.#"},
        {true, 256, "aim manually with the Right Stick.", "manuell mit dem rechten Stick zielen."},
        {false, 154, "INVENTORY", "INVENTAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set for every row, because the row before may have left the other input on.
        SetGlobal("control_input", c.pad ? 2 : 0);
        const std::string english = Text(c.id, 0);
        EXPECT_TRUE(Contains(english, c.english)) << english;
        const std::string german = Text(c.id, 1);
        EXPECT_TRUE(Contains(german, c.german)) << german;
        // The whole text is compared with the first read, so a German fragment left over outside
        // the checked part is noticed too.
        EXPECT_EQ(Text(c.id, 0), english);
    }
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(TextTest, IdsNotHeldReadNoString) {
    // Gaps inside the tables, ids past the end, a negative one, fractions, a string and an empty
    // value. The string "3" must miss although the number 3 is held: ids are not converted from
    // text.
    const CValue ids[] = {99, 31, 140, 133, 148, 489, 504, 600, -1, 150.5, 3.0001, CValue("3"), CValue()};
    for (double language : {0.0, 1.0})
        for (const CValue& id : ids) {
            SCOPED_TRACE(testing::Message() << "language " << language << " id " << CallBuiltin("string", {id}).text());
            EXPECT_EQ(Text(id, language), "NoString");
        }
    // The loop ends with language 1, and the call without an argument does not go through Text, so
    // the language is put back by hand.
    SetGlobal("language", 0);
    EXPECT_EQ(CallScript("scr_text").text(), std::string("NoString"));
    // Id 0 is held and its text is empty, which is a different answer from the NoString of an id
    // that is not held.
    EXPECT_EQ(Text(0, 0), "");
    EXPECT_EQ(Text(0, 1), "");
    // An id within the language's number tolerance of a held id is that id.
    EXPECT_EQ(Text(3.000001, 0), "Inventory full!");
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(TextTest, BothTablesHoldTheSameIds) {
    // Some texts, 87 to 89 among them, write this counter into their wording, so it gets a number
    // before every id is read.
    SetGlobal("player_died", 3);
    int held[3] = {0, 0, 0};
    for (int32_t id = 0; id < 600; ++id) {
        const bool english = En(id) != "NoString";
        EXPECT_EQ(english, De(id) != "NoString") << id;
        // Counts by blocks of 200 ids: 199 goes to the first counter, 200 to the second, 400 to
        // the third.
        if (english) ++held[id < 200 ? 0 : id < 400 ? 1 : 2];
    }
    // The counts mean 18 gaps below 200, none from 200 to 399 and 88 from 400 to 599. A text added
    // to or taken from both tables changes the count of its block, which then has to be adjusted
    // here.
    EXPECT_EQ(held[0], 182);
    EXPECT_EQ(held[1], 200);
    EXPECT_EQ(held[2], 112);
    for (int32_t id : {31, 99, 133, 148, 489}) EXPECT_EQ(En(id), "NoString") << id;
    // This text reports an amount from the inventory; it has to be held even in the menu, where no
    // stage runs.
    EXPECT_NE(En(485), "NoString");
}

TEST_F(TextTest, FixedTextsMatchTheCatalogue) {
    struct Row {
        int32_t id;
        const char* english;
    };
    const Row rows[] = {
        {12, "You have collected enough energy to to level up!"},
        {17, "Move up ç to open or interact with objects behind you."},
        {34, "Max Storage capacity reached.#Item will be dropped."},
        {130, "ENGLISH"},
        {131, "DEUTSCH"},
        {179, "5 Sec Max Psi"},
        {271, "WALK AWAY"},
        {354, "WALK AWAY"},
        {443, "Note: The Jetpack Reproduction Blueprints#have been delivered to the Geo Notch Labs on Pax.#Expected "
              "delivery in: -3093 Days#"},
        {480, "Time"},
        {499, "Time"},
        {492, "On"},
    };
    // Whole texts are compared, so spelling, spaces and the # line breaks all count.
    for (const Row& row : rows) EXPECT_EQ(En(row.id), row.english) << row.id;
    EXPECT_EQ(De(179), "5 Sek Max Psi");
    // The two ids are compared with each other: their German wording may change, but only
    // together.
    EXPECT_EQ(De(480), De(499));
    EXPECT_EQ(De(271), De(354));
    EXPECT_TRUE(EndsWith(De(443), "#"));
    // Neutral credits: the names column has as many lines as the titles.
    const std::string titles = En(230), names = En(231);
    // The two columns are drawn from separate texts, so equal counts of # keep the names level
    // with their titles.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), '#'), std::count(names.begin(), names.end(), '#'));
    EXPECT_EQ(En(484), "");
    // Fixed German wording of a few notes and popups, typos included.
    EXPECT_EQ(De(367), "Abkürzung freigschaltet!");
    EXPECT_EQ(De(151), "UPLINK AKTIVIERT");
    EXPECT_TRUE(Contains(De(53), "diesen Abgrund zu überwinden.#")) << De(53);
}

TEST_F(TextTest, EveryTextHasGermanWording) {
    // Names, codes and words that read the same in both languages (120 is
    // "Gamepad" in both off the consoles).
    const std::set<int32_t> same = {0, 76, 100, 101, 105, 109, 117, 120, 130, 131, 164, 165, 166, 167, 169, 171, 190,
                                    191, 193, 282, 300, 335, 381, 392, 430, 484, 491};
    SetGlobal("player_died", 3);
    // The ids are collected first, so that one failure lists every untranslated text at once.
    std::vector<int32_t> untranslated;
    for (int32_t id = 0; id < 600; ++id) {
        const std::string english = En(id);
        // Only the English side is asked for a gap. An id missing in German alone would read
        // NoString there, differ from the English text and pass; BothTablesHoldTheSameIds is the
        // test that catches it.
        if (english == "NoString") continue;
        // Works in one direction only: an id in the set whose texts have come to differ is not
        // reported.
        if (De(id) == english && !same.count(id)) untranslated.push_back(id);
    }
    EXPECT_TRUE(untranslated.empty()) << testing::PrintToString(untranslated);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(TextTest, KeyboardHintsNameTheBoundKeys) {
    EXPECT_TRUE(Contains(En(1), "Hold SPACEBAR to jump")) << En(1);
    // Rebound without entering the room again, so the hint has to read the binding at the time of
    // the call.
    Key(5, 87);
    EXPECT_TRUE(Contains(En(1), "Hold W to jump")) << En(1);
    struct Case {
        int32_t id;
        const char* part;
    };
    // Only action 5 was rebound above, so these hints still expect the default keys.
    for (const Case& c : {Case{8, "Press CONTROL to hit."}, Case{50, "with#L-ALT."}, Case{43, "with SHIFT to reach"},
                          Case{258, "Hold X to activate"}}) {
        EXPECT_TRUE(Contains(En(c.id), c.part)) << c.id << ": " << En(c.id);
    }
    EXPECT_TRUE(Contains(En(256), "aim and shoot manually with the Mouse or#hold CONTROL and toggle auto aim with the R key."))
        << En(256);
}

TEST_F(TextTest, GamepadHintsNameThePadButtons) {
    Gamepad();
    EXPECT_TRUE(Contains(En(260), "Jump with A BUTTON and")) << En(260);
    EXPECT_TRUE(Contains(En(258), "Hold B BUTTON to")) << En(258);
    EXPECT_TRUE(EndsWith(En(256), "You can aim with L trigger and fire with the right trigger.#You can also aim "
                                  "manually with the Right Stick."))
        << En(256);
    // An unbound primary names itself "...", which is not "SPECIAL": no fallback to the secondary.
    Pad(1, 0, -4);
    // The secondary gets a real button, so a fallback to it would show that button's name in place
    // of the dots.
    Pad(1, 1, 32773);
    EXPECT_TRUE(Contains(En(260), "Jump with ... and")) << En(260);
    // Action 1 gets its A button back before action 2 is unbound. The two hints then have to
    // differ, which shows that each reads its own action.
    Pad(1, 0, 32769);
    Pad(2, 0, -4);
    EXPECT_TRUE(Contains(En(258), "Hold ... to")) << En(258);
    EXPECT_TRUE(Contains(En(260), "Jump with A BUTTON and")) << En(260);
    Pad(2, 1, -4);
    EXPECT_TRUE(Contains(En(258), "Hold ... to")) << En(258);
    // The quick bar sentence: none in English, the LB sentence in German.
    EXPECT_TRUE(EndsWith(En(51), "bottom left.#")) << En(51);
    EXPECT_TRUE(EndsWith(De(51), "Halte LB und benutze das dPad um items zu verwenden#oder im Inventar modus neue "
                                 "items zuzuweisen."))
        << De(51);
}

TEST_F(TextTest, PlatformNamesOfThePadButtons) {
    Gamepad();
    SetGlobal("switch_os", 1);
    EXPECT_TRUE(Contains(En(256), "aim with ZL and fire with ZR.")) << En(256);
    EXPECT_TRUE(Contains(En(7), "inventory with -#")) << En(7);
    // German fire names the ZR button, with the article only in a stage
    // outside the menu room.
    EXPECT_TRUE(Contains(De(8), "Drücke ZR-Taste")) << De(8);
    SetGlobal("stage", 1);
    SetGlobal("upgrade", CallBuiltin("array_create", {10, 0}));
    EXPECT_TRUE(Contains(De(8), "Drücke ZR-Taste")) << De(8);  // still the menu room
    // The old control belongs to the room just left, so it is taken again. The stage is also
    // written again below, after the entry.
    control = Enter(rm::rm_stats);
    SetGlobal("stage", 1);
    EXPECT_TRUE(Contains(De(8), "Drücke die ZR-Taste")) << De(8);
    EXPECT_TRUE(Contains(De(256), "Halte die ZL-Taste zum Zielen und drücke die ZR-Taste zum Feuern.")) << De(256);
    // The article needs both conditions: stage 1 in the menu room gave none, stage 1 in this room
    // gave "die", and stage 0 in this room gives none again.
    SetGlobal("stage", 0);
    EXPECT_TRUE(Contains(De(8), "Drücke ZR-Taste")) << De(8);
    // Cleared before the next flag is set, so that only one platform is on at a time.
    SetGlobal("switch_os", 0);
    SetGlobal("xboxone", 1);
    EXPECT_TRUE(Contains(En(7), "inventory with the View button#")) << En(7);
    EXPECT_TRUE(Contains(De(46), "Inventar mit den Menu button#")) << De(46);
}

TEST_F(TextTest, WithoutTheControllerTheKeyboardNamesStay) {
    Gamepad();
    CallBuiltin("instance_destroy", {obj::o_control});
    // A destroyed instance stays listed until the end of the event pass; one frame lets it go
    // before the texts look for it.
    Run(1);
    // The mixed case matters, as the search is case-sensitive: "Spacebar" is the fixed name used
    // without bindings, while the bound key reads "SPACEBAR". Gamepad input is on and still has no
    // effect.
    EXPECT_TRUE(Contains(En(1), "Hold Spacebar to jump")) << En(1);
    EXPECT_TRUE(Contains(De(260), "Springe mit Space ")) << De(260);
}

TEST_F(TextTest, FlagTexts) {
    EXPECT_EQ(En(120), "Gamepad");
    EXPECT_EQ(De(120), "Gamepad");
    SetGlobal("console", 1);
    EXPECT_EQ(En(120), "Controls");
    EXPECT_EQ(De(120), "Steuerung");
    EXPECT_TRUE(Contains(En(32), "terminal by holding ç#"));
    SetGlobal("console", 0);
    EXPECT_TRUE(Contains(En(32), "terminal by holding ç or W#"));
    EXPECT_TRUE(Contains(De(32), "durch gedrückt halten von ç or W#"));
    Gamepad();
    // Button names follow the global language (English here), not the table.
    EXPECT_TRUE(Contains(De(32), "und drücke Y BUTTON#")) << De(32);

    EXPECT_EQ(En(125), "Rumble");
    EXPECT_EQ(De(125), "Vibrat.");
    // Gamepad input is still on from the hint above, which is why text 11 below names buttons and
    // not keys.
    SetGlobal("switch_os", 1);
    EXPECT_EQ(En(125), "Rumble");
    EXPECT_EQ(De(125), "Rumble");
    // Text 11 names the shield on the Switch, else the jump binding.
    EXPECT_TRUE(Contains(En(11), "attribute with B BUTTON.")) << En(11);
    SetGlobal("switch_os", 0);
    EXPECT_TRUE(Contains(En(11), "attribute with A BUTTON.")) << En(11);
}

TEST_F(TextTest, GameStateWrittenIntoTheTexts) {
    SetGlobal("player_died", 5);
    // With the counter at 5 the texts show the number itself and the two before it: 5 in text 87,
    // 4 and 5 in text 88, 4 and 3 in text 89.
    EXPECT_TRUE(Contains(En(88), "#G4 to G5#")) << En(88);
    EXPECT_TRUE(Contains(En(89), "V.3.4.E no4#")) << En(89);
    EXPECT_TRUE(Contains(En(89), "memory from G3#")) << En(89);
    EXPECT_TRUE(Contains(En(87), "proccess no. 5#")) << En(87);

    // The text names the limit after the increase, so 2 reads as 3.
    SetGlobal("healMax", 2);
    EXPECT_EQ(En(322), "Heal Pod Limit increased to 3!");
    EXPECT_EQ(De(322), "Heal Pod Limit erhöht auf 3!");

    struct Hack {
        double value;
        const char* english;
        const char* german;
    };
    for (const Hack& h : {Hack{0, "-undefined-", "-FREI-"}, Hack{1, "Hack Terminals", "Hacke Terminals"},
                          Hack{2, "Auto Storage", "Lagerverwaltung"}}) {
        SetGlobal("player_hack", h.value);
        EXPECT_TRUE(EndsWith(En(308), std::string("Task 3: ") + h.english)) << En(308);
        EXPECT_TRUE(EndsWith(De(308), h.german)) << De(308);
    }

    SetGlobal("player_key", 2);
    EXPECT_TRUE(EndsWith(En(417), "We've found 2 of 4"));
    EXPECT_TRUE(EndsWith(De(417), "Wir besitzen 2 von 4"));
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(TextTest, StageItemTexts) {
    // With stage 0 the state-carrying texts fall back to a count of 0 and to "..." for the
    // blueprint.
    EXPECT_TRUE(EndsWith(En(485), "You currently own 0 P-Cells Type B.")) << En(485);
    EXPECT_EQ(En(486), "10: Blueprint upgrade to ...");
    SetGlobal("stage", 1);
    CValue bag = GlobalValue("invdata");
    // Two rows far apart hold the same item with amounts 4 and 3. The expected 7 shows that the
    // text adds up the rows and does not stop at the first one.
    for (int32_t row : {12, 30}) {
        CValue entry = bag[row];
        entry[2] = 3;
        entry[3] = row == 12 ? 4 : 3;
        bag[row] = entry;
    }
    SetGlobal("invdata", bag);
    EXPECT_TRUE(EndsWith(En(485), "You currently own 7 P-Cells Type B.")) << En(485);
    EXPECT_TRUE(EndsWith(De(485), "Du besitzt zurzeit 7 P-Zellen Typ B.")) << De(485);

    struct Level {
        double level;
        const char* upgrade;
        const char* simplify;
    };
    // The names form one row: Medkit S, Medkit L, Painkiller, Medipack XL. The upgrade text names
    // the entry after the level, the simplify text the one before it. Level 1 is Medkit L, so it
    // gives Painkiller and Medkit S; at either end the missing neighbour reads "...".
    for (const Level& l : {Level{0, "Medkit L", "..."}, Level{1, "Painkiller", "Medkit S"},
                           Level{2, "Medipack XL", "Medkit L"}, Level{3, "...", "Painkiller"}}) {
        // A new array on each pass, with slot 3 as the only one not zero, so the names can depend
        // on that level alone.
        CValue upgrade = CallBuiltin("array_create", {10, 0});
        upgrade[3] = l.level;
        SetGlobal("upgrade", upgrade);
        EXPECT_EQ(En(486), std::string("10: Blueprint upgrade to ") + l.upgrade) << l.level;
        EXPECT_EQ(En(487), std::string("10: Simplify Blueprint to ") + l.simplify) << l.level;
    }
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(TextTest, ControllerTitlesFollowTheLanguage) {
    SetGlobal("language", 0);
    ZMObjectBase* stage = Enter(rm::rm_stage_start);
    ASSERT_NE(stage, nullptr);
    CValue titles = InstanceValue(stage, "mytitle_ar");
    const char* english[] = {"INVENTORY", "SKILLS", "CRAFTING", "Map"};
    // The titles start at index 1 of the array, hence the shift by one.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(std::string(CValue(titles[i + 1]).text()), english[i]);
    SetGlobal("language", 1);
    // The room is entered again because the titles are kept in an instance variable: the test
    // expects the new language after a fresh entry, not in the titles already stored.
    stage = Enter(rm::rm_stage_start);
    titles = InstanceValue(stage, "mytitle_ar");
    const char* german[] = {"INVENTAR", "FERTIGKEITEN", "HERSTELLUNG", "Karte"};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(std::string(CValue(titles[i + 1]).text()), german[i]);
    // Called with the stage instance as self, in German, for two texts with input names and one
    // with an inventory count: the lookup must not depend on which object asks.
    for (int32_t id : {1, 260, 485}) EXPECT_NE(CallScriptAs(stage, "scr_text", {id}).text(), std::string("NoString"));
    EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
namespace {

// The scanner lessons of the first Terra stage's triggers name the aiming
// input and the weapon key of the input in use, in both languages.
TEST_F(TextTest, TheScannerLessonsNameTheInputInUse) {
    struct Case {
        int32_t id;
        bool pad;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {261, false, "with the Mouse.", "mit der Maus"},    {261, true, "with the Right Stick.", "dem rechten Stick"},
        {458, false, "Inventory with Tab or i", "Tab oder i"}, {458, true, "Inventory with Select", "Select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.pad ? " pad" : " keyboard"));
        // Set for each row, since keyboard and gamepad rows alternate.
        SetGlobal("control_input", c.pad ? 2 : 0);
        EXPECT_TRUE(Contains(En(c.id), c.english)) << En(c.id);
        // The global language is still 0 here, so the German wording comes from calling the German
        // table directly.
        EXPECT_TRUE(Contains(De(c.id), c.german)) << De(c.id);
    }
}

}  // namespace
