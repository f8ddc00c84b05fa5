// The first conversation in the generated game: the companion's question in
// the first stage, answered with scripted key presses through the real
// controls, the controller's frames and the dialogue box.
#include <gtest/gtest.h>

#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/input/io_messages.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

namespace {

// Plays one exchange from start to end without stubs for the dialogue scripts: keys go in through
// the engine's input calls, frames are run, and the control instance and globals are read back.
// Each key press depends on the state reached by the frames before it.
class DialogueGameRunTest : public RunningGameTest {
protected:
    // The frame between down and up is needed so that the game sees the key held.
    static void Press(int32_t key) {
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
};

TEST_F(DialogueGameRunTest, TheFirstAnswerGainsKarmaAndTheTalkGoesOn) {
    ZMObjectBase* control = Enter(rm::rm_stage_start);
    ASSERT_NE(control, nullptr);
    SetGlobal("mouselock", 0);
    Run(20);
    // The confirm key is read from the control's own table, so the test follows the binding in
    // use.
    const CValue rem = InstanceValue(control, "rem");
    const int32_t confirm = CValue(CValue(rem[5])[0]).toInt();
    ASSERT_GT(confirm, 0);
    SetGlobal("conversation", 251);
    CallScript("scr_dialog", {CallScript("scr_text", {251}), 0});
    CallSpy spy({"scr_popup"});
    Run(40);
    Press(confirm);  // completes the line
    Run(10);
    Press(confirm);  // opens the answers
    Run(30);
    ASSERT_EQ(InstanceValue(control, "answerOptions").real(), 2);
    const CValue texts = InstanceValue(control, "ansTx");
    EXPECT_EQ(std::string(CValue(texts[0]).text()), CallScript("scr_text", {286}).text());
    EXPECT_EQ(std::string(CValue(texts[1]).text()), CallScript("scr_text", {287}).text());
    // Selects the first row, reply 286, whichever row was current before.
    SetGlobal("rido", 0);
    Press(confirm);  // picks row 0
    EXPECT_EQ(G("player_karma"), 1);
    bool gained = false;
    for (const CallSpy::Args& a : spy.Calls("scr_popup")) gained = gained || std::string(a[0].text()) == "KARMA GAINED!";
    EXPECT_TRUE(gained);
    EXPECT_EQ(CValue(GlobalValue("player_relations")[0]).real(), 1);
    EXPECT_EQ(std::string(GlobalValue("dialog").text()), CallScript("scr_text", {288}).text());
    // The picked reply leads on to node 288, whose text is now the line shown.
    EXPECT_EQ(G("conversation"), 288);
    Run(20);
    EXPECT_GT(InstanceValue(control, "typopos").real(), 5) << "text 288 is typed";
    Run(500);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

}  // namespace
