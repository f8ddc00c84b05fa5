// The save-slot screen: the summaries its four cards read, what a card
// shows, and the two presses that start a slot's game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/game/call_spy.h"
#include "tests/game/save/save_fixture.h"

namespace {

// Drives the slot screen through whole frames: Open enters its room, Press holds the confirm input
// on one card for a frame, and the tests then read the card's variables, the globals or the spied
// calls. Save files are written before Open, because the cards read their summaries once the room
// starts drawing. The first test does without the screen and runs the summary script on an
// instance in another room. The cursor and the confirm input are the globals rido and move_press,
// set directly.
const BuiltinName b_y("y");
const BuiltinName b_alarm("alarm");

class SlotScreenTest : public SaveTest {
protected:
    // The cursor starts on 0, which is no slot number used here, so no card lies under it until a
    // test picks one.
    void Open() {
        SetGlobal("rido", 0);
        Enter(rm::rm_saveslot);
        Run(1);
    }
    // The card of a slot.
    static ZMObjectBase* Card(int32_t slot) {
        // A card is known by the slot number in its vav, not by its place in the instance list.
        // Null comes back when the object is missing or no card carries the number.
        const CObject* record = Object_GetByIndex(obj::o_saveslot);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (InstanceValue(node->instance, "vav").real() == slot) return node->instance;
        return nullptr;
    }
    // Needs the screen open with a card for the slot, since the result of Card goes straight into
    // InstanceValue.
    static double Own(int32_t slot, const char* name) { return InstanceValue(Card(slot), name).real(); }
    // One frame with the confirm input pressed on the card of a slot.
    static void Press(int32_t slot) {
        SetGlobal("rido", slot);
        SetGlobal("move_press", 1);
        Run(1);
        // Released after the frame, or the next Run would count as another press. The cursor stays
        // on the card, because a card loses its confirm state when the cursor leaves it.
        SetGlobal("move_press", 0);
    }
};

TEST_F(SlotScreenTest, ASummaryReadsOnlyTheSlotsOwnKeysWithTheirDefaults) {
    Enter(rm::rm_stats);
    ZMObjectBase* reader = Control();
    ReadText(reader, "scr_ini_load_slotstats", "");
    EXPECT_EQ(InstanceValue(reader, "used").real(), 0);
    EXPECT_EQ(InstanceValue(reader, "plvl").real(), 1);
    EXPECT_EQ(InstanceValue(reader, "plhp").real(), 20);
    EXPECT_STREQ(InstanceValue(reader, "stage_n").text(), "Unknown");
    EXPECT_EQ(InstanceValue(reader, "stage_nex").real(), rm::rm_intro);
    EXPECT_EQ(InstanceValue(reader, "plem"), CallScript("scr_get_emax", {1}));
    // The total time comes from the tcsa key numbered by ngp: ngp 2 reads tcsa2 and gives 12,
    // while ngp 3 finds no key and gives 0.
    const std::string times = "[gen]\ntcsa0=\"10\"\ntcsa1=\"11\"\ntcsa2=\"12\"\nsple0=\"10\"\n";
    struct Case {
        int ngp;
        double time;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 11}, Case{2, 12}, Case{3, 0}}) {
        ReadText(reader, "scr_ini_load_slotstats", times + "ngp=\"" + std::to_string(c.ngp) + "\"\n");
        EXPECT_EQ(InstanceValue(reader, "time_tot").real(), c.time) << c.ngp;
    }
    EXPECT_EQ(InstanceValue(reader, "plem"), CallScript("scr_get_emax", {10}));
}

TEST_F(SlotScreenTest, CardsShowLevelAndStageOrANewGameWithItsPlusSigns) {
    // Slot 2 gets no file and shows plain New Game. Slots 3 and 4 are new runs too, with one plus
    // sign for ngp 1 and two for ngp 2.
    Write(SaveFile("VanStory1.tlk"), "[gen]\nbase=\"1\"\nstcr=\"1\"\nsple0=\"3\"\nstac=\"Clone Center\"\n"
                                     "nSta1=\"10\"\nnSta3=\"23\"\n");
    Write(SaveFile("VanStory3.tlk"), "[gen]\nbase=\"1\"\nstcr=\"0\"\nngp=\"1\"\n");
    Write(SaveFile("VanStory4.tlk"), "[gen]\nbase=\"0\"\nngp=\"2\"\n");
    Open();
    // The first draw reads the summaries after the card's own check, so a
    // slot saved outside a stage shows as a new run from the second draw on.
    Run(1);
    EXPECT_EQ(Own(1, "used"), 1);
    EXPECT_EQ(Own(3, "used"), 0) << "saved outside a stage: a new run";
    std::vector<std::string> texts = Texts();
    for (const char* text : {"Lv 3", "Clone Center", "New Game", "New Game+", "New Game++"})
        EXPECT_TRUE(Has(texts, text)) << text;
    SetGlobal("language", 1);
    texts = Texts();
    EXPECT_TRUE(Has(texts, "NG++"));
    SetGlobal("language", 0);
    CallSpy spy({"draw_sprite_stretched"});
    Run(1);
    std::vector<double> widths;
    for (const auto& args : spy.Calls("draw_sprite_stretched"))
        if (args[0].real() == spr::spr_640) widths.push_back(args[4].real());
    ASSERT_EQ(widths.size(), 4u) << "only the card of a game in progress";
    // The widths fit 32 pixels for a full share: 32 * 10 / 5 = 64 here, and 32 * 23 / 23 = 32 for
    // the last bar.
    EXPECT_EQ(widths[0], 64) << "10 of 5 harvesters: not limited";
    EXPECT_EQ(widths[3], 32) << "23 of 23 guardians";
}

TEST_F(SlotScreenTest, TwoPressesOnOneCardLoadTheSlotAndEnterItsGame) {
    Open();
    CallSpy spy({"scr_sfx", "scr_ini_load"});
    // The first press selects the slot and arms the card through confirm; loading takes a press on
    // an armed card.
    Press(2);
    EXPECT_EQ(GlobalValue("saveslot").real(), 2);
    EXPECT_EQ(Own(2, "confirm"), 1);
    ASSERT_EQ(spy.Count("scr_sfx"), 1u);
    EXPECT_EQ(spy.Calls("scr_sfx")[0][0].real(), snd::snd_166);
    EXPECT_EQ(spy.Count("scr_ini_load"), 0u);
    Run(1);
    EXPECT_NEAR(Builtin(Card(2), b_y).get().real(), 96 - 2, 1) << "the selected card rises";
    Run(4);
    EXPECT_EQ(Builtin(Card(2), b_y).get().real(), 92);
    Press(2);
    EXPECT_EQ(spy.Calls("scr_sfx").back()[0].real(), snd::snd_24);
    EXPECT_EQ(GlobalValue("glitch").real(), 10);
    EXPECT_EQ(Builtin(Card(2), b_alarm, 0).get().real(), 10);
    Run(5);
    // Five frames have brought the alarm down from 10, so reading 10 again shows that this press
    // restarted it, while the load is not repeated.
    Press(2);
    EXPECT_EQ(spy.Count("scr_ini_load"), 1u) << "one load";
    EXPECT_EQ(Builtin(Card(2), b_alarm, 0).get().real(), 10) << "re-armed";
    std::set<int32_t> rooms;
    // The set gathers the rooms seen during the 40 frames, so the story room counts even if the
    // game has left it by the last one.
    Run(40, &rooms);
    EXPECT_EQ(rooms.count(rm::rm_story), 1u) << "a new slot opens the story";
    EXPECT_EQ(GlobalValue("sendAchievements").real(), 1);
}

TEST_F(SlotScreenTest, MovingTheCursorAwayDisarmsTheCard) {
    Open();
    Press(1);
    EXPECT_EQ(Own(1, "confirm"), 1);
    SetGlobal("rido", 3);
    // A frame without a press: the cursor's position alone clears confirm.
    Run(1);
    EXPECT_EQ(Own(1, "confirm"), 0);
    EXPECT_EQ(GlobalValue("saveslot").real(), 1) << "still the selected slot";
}

TEST_F(SlotScreenTest, TheHeadlineFadesInToSixTenthsAndIsDrawnOnce) {
    Open();
    Run(80);
    EXPECT_NEAR(Own(2, "sInc"), 0.6, 0.011);
    EXPECT_EQ(Own(1, "sInc"), 0);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    int headlines = 0;
    // Wrapped in std::string to compare the characters rather than two pointers; a match adds one
    // to the count.
    for (const auto& args : spy.Calls("draw_text_pixel")) headlines += std::string(args[0].text()) == "Select Slot";
    EXPECT_EQ(headlines, 1);
}

}  // namespace
