// The generated intro room and the scripts its sequences call: the first
// sequence stands on "layIntro" at the view centre from the room's start;
// seqEnd puts the second on "layIntro2" and clears the first layer's
// sequences (other elements stay); seqEnd2 removes it, gives the new-game
// loadout and asks for the start stage. Played out, the room does all of it
// by itself. Each test asks for a new game's intro.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

class IntroSequenceTest : public RunningGameTest {
protected:
    // The intro room plays its sequences when a new game asks for them, as the
    // story screen does.
    ZMObjectBase* Enter(int32_t room) {
        SetGlobal("introNewGame", 1);
        return RunningGameTest::Enter(room);
    }
    static std::vector<CValue> Elements(const char* layer) {
        const CValue id = CallBuiltin("layer_get_id", {layer});
        EXPECT_GE(id.real(), 0) << layer;
        const CValue all = CallBuiltin("layer_get_all_elements", {id});
        std::vector<CValue> out;
        for (int32_t i = 0; i < all.length(); ++i) out.push_back(all[i]);
        return out;
    }
    // The sequence elements of a layer, by the names of their sequences.
    static std::vector<std::string> Sequences(const char* layer) {
        std::vector<std::string> out;
        for (const CValue& element : Elements(layer)) {
            if (CallBuiltin("layer_get_element_type", {element}).toInt() != 8) continue;
            const CValue sequence = CallBuiltin("layer_sequence_get_sequence", {element});
            const CValue name = CallBuiltin("variable_struct_get", {sequence, "name"});
            out.push_back(name.isString() ? name.text() : std::string("<none>"));
        }
        return out;
    }
    static std::vector<std::string> Texts(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }
    // The loadout's values, cleared.
    static void ClearLoadout() {
        for (const char* name : {"firemode", "player_headset", "player_light"}) SetGlobal(name, 7);
    }
    static void ExpectLoadout() {
        EXPECT_EQ(GlobalValue("firemode").real(), 0);
        EXPECT_EQ(GlobalValue("player_headset").real(), 1);
        EXPECT_EQ(GlobalValue("player_light").real(), 1);
        const CValue row = GlobalValue("invdata")[5];
        EXPECT_EQ(CValue(row[2]).real(), 17);
        EXPECT_EQ(CValue(row[3]).real(), 1);
    }
};

TEST_F(IntroSequenceTest, TheFirstSequencePlaysOnItsLayerAndTheSecondLayerIsEmpty) {
    Enter(rm::rm_intro);
    const std::vector<CValue> first = Elements("layIntro");
    ASSERT_EQ(first.size(), 1u);
    const CValue element = first[0];
    EXPECT_EQ(CallBuiltin("layer_get_element_type", {element}).toInt(), 8);
    EXPECT_EQ(Sequences("layIntro"), Texts({"seqIntro"}));
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_length", {element}).real(), 180);
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_x", {element}).real(), 192);
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_y", {element}).real(), 108);
    EXPECT_FALSE(CallBuiltin("layer_sequence_is_paused", {element}).truth());
    EXPECT_TRUE(Elements("layIntro2").empty());
    // The second sequence of the file, for seqEnd to create.
    EXPECT_TRUE(CallBuiltin("sequence_exists", {seq::seqIntro2}).truth());
}

TEST_F(IntroSequenceTest, SeqEndStartsTheSecondSequenceAtTheViewCentreAndKeepsTheLayersOtherElements) {
    ZMObjectBase* control = Enter(rm::rm_intro);
    const CValue sprite = CallBuiltin("layer_sprite_create", {"layIntro", 10, 20, spr::spr_18});
    SetGlobal("view_xw2", 200);
    SetGlobal("view_yh2", 110);
    CallScriptAs(control, "seqEnd");
    EXPECT_EQ(Sequences("layIntro"), Texts({}));
    const std::vector<CValue> rest = Elements("layIntro");
    ASSERT_EQ(rest.size(), 1u) << "the sprite stays";
    EXPECT_EQ(rest[0].real(), sprite.real());
    EXPECT_EQ(Sequences("layIntro2"), Texts({"seqIntro2"}));
    const CValue second = Elements("layIntro2").at(0);
    EXPECT_EQ(InstanceValue(control, "mySeq").real(), second.real());
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_x", {second}).real(), 200);
    EXPECT_DOUBLE_EQ(CallBuiltin("layer_sequence_get_y", {second}).real(), 110);
    EXPECT_FALSE(CallBuiltin("layer_sequence_is_paused", {second}).truth());
    // A layer without sequences is left as it is.
    CallScript("scrSequenceDestroyAll", {"layIntro"});
    EXPECT_EQ(Elements("layIntro").size(), 1u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(IntroSequenceTest, SeqEnd2RemovesTheSecondSequenceGivesTheLoadoutAndAsksForTheStartStage) {
    ZMObjectBase* control = Enter(rm::rm_intro);
    CallScriptAs(control, "seqEnd");
    ASSERT_EQ(Sequences("layIntro2").size(), 1u);
    ClearLoadout();
    {
        CallSpy spy({"scr_goto"});
        spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
        CallScriptAs(control, "seqEnd2");
        ASSERT_EQ(spy.Count("scr_goto"), 1u);
        EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_ionStart);
    }
    EXPECT_TRUE(Elements("layIntro2").empty());
    ExpectLoadout();
    // The loadout sets fixed values: a second run leaves them as they are.
    CallScript("scrVantorDemo");
    ExpectLoadout();
}

TEST_F(IntroSequenceTest, PlayedOutTheIntroRoomShowsBothSequencesAndMovesOnToTheStartStage) {
    Enter(rm::rm_intro);
    Run(170);
    EXPECT_EQ(Sequences("layIntro"), Texts({"seqIntro"}));
    EXPECT_TRUE(Elements("layIntro2").empty());
    int frames = 0;
    while (Elements("layIntro2").empty() && frames < 60) {
        Run(1);
        ++frames;
    }
    EXPECT_EQ(Sequences("layIntro2"), Texts({"seqIntro2"}));
    EXPECT_EQ(Sequences("layIntro"), Texts({}));
    ClearLoadout();
    std::set<int32_t> seen;
    Run(400, &seen);
    EXPECT_TRUE(seen.count(rm::rm_stage_ionStart));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
