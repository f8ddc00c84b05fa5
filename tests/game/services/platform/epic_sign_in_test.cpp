// The Epic sign-in with the engine's stubs: creation switches the Epic path on
// and empties the ids; in its start room the time-out starts the game; the
// service's results fed by hand log in, open the second-factor prompt, log
// out and log in again; no token or code reaches the console.
#include <gtest/gtest.h>

#include "engine/core/room_change.h"
#include "engine/file/async_request.h"
#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"

namespace {

class EpicSignInTest : public PlatformTest {
protected:
    void TearDown() override {
        if (ZMObjectBase* epic = FirstInstance(obj::objEpic)) CallBuiltin("instance_destroy", {Id(epic)});
        SetGlobal("epicStore", 0);
        PlatformTest::TearDown();
    }
    static ZMObjectBase* Make() {
        CallBuiltin("instance_create_depth", {0, 0, 0, obj::objEpic});
        return FirstInstance(obj::objEpic);
    }
    static void Social(std::initializer_list<std::pair<const char*, CValue>> entries) {
        AsyncEventMap map;
        for (const auto& [key, value] : entries) {
            if (value.isString()) AsyncEventMap_AddText(&map, key, value.text());
            else AsyncEventMap_AddReal(&map, key, value.real());
        }
        Async_PostEvent(std::move(map), 70);
        Run(1);
    }
};

TEST_F(EpicSignInTest, CreationSwitchesTheEpicPathOnAndTheStartRoomTimesOut) {
    Enter(rm::rm_stats);
    SetGlobal("epicUserId", "old user");
    SetGlobal("epicAccountId", "old account");
    SetGlobal("epicStats", 1);
    Make();
    EXPECT_EQ(G("epicStore"), 1);
    EXPECT_EQ(S("epicUserId"), "");
    EXPECT_EQ(S("epicAccountId"), "");
    EXPECT_EQ(G("epicStats"), 0);
    EXPECT_TRUE(Logged("(=) EPIC CREATE!"));
    // The Epic path shows no pop-up of the game's and sends nothing to the store.
    PlatformDouble& store = Bind(PlatformDouble::Mode::Stub);
    ClearAch();
    CallScript("scr_achievements", {3, 100});
    EXPECT_EQ(InstanceCount(obj::objAchievementPopup), 0);
    Enter(rm::rm_saveslot);
    EXPECT_TRUE(store.Calls().empty());

    // The start room: 200 steps of time-out, then the start-up room.
    ZMObjectBase* epic = FirstInstance(obj::objEpic);
    ASSERT_NE(epic, nullptr);
    CallBuiltin("instance_destroy", {Id(epic)});
    Run_SetNewRoom(8);
    Run(1);
    ASSERT_EQ(Run_CurrentRoomIndex(), 8);
    epic = Make();
    Run(199);
    EXPECT_EQ(Run_CurrentRoomIndex(), 8);
    EXPECT_EQ(InstanceValue(epic, "timeOut").real(), 1);
    Run(1);
    EXPECT_EQ(InstanceValue(epic, "timeOut").real(), 0);
    EXPECT_EQ(Run_CurrentRoomIndex(), 8);
    Run(1);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_init) << "the 201st step";
}

TEST_F(EpicSignInTest, AnAccountAndAConnectLoginInTheStartRoomStartTheGame) {
    Run_SetNewRoom(8);
    Run(1);
    ZMObjectBase* epic = Make();
    ASSERT_NE(epic, nullptr);
    ClearLog();
    Social({{"type", "EpicGames_Auth_Login"}, {"status", 0}, {"AccountID", "acc-1"},
            {"AccessToken", "secret-token-1"}});
    EXPECT_EQ(S("epicAccountId"), "acc-1");
    EXPECT_EQ(Run_CurrentRoomIndex(), 8);
    Social({{"type", "EpicGames_Connect_Login"}, {"status", 0}, {"LocalUserId", "user-1"}});
    EXPECT_TRUE(Logged("(=) EPIC INIT COMPLETE -> STARTING GAME"));
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_init) << "before the time-out";
    EXPECT_GT(InstanceValue(FirstInstance(obj::objEpic), "timeOut").real(), 190);
    for (const std::string& line : Log()) EXPECT_EQ(line.find("secret-token-1"), std::string::npos) << line;
}

TEST_F(EpicSignInTest, ASecondFactorIsAskedForAndALogoutSignsInAgainInTheMainMenu) {
    Enter(rm::rm_stats);
    ZMObjectBase* epic = Make();
    ASSERT_NE(epic, nullptr);
    ClearLog();
    // Results with mistyped entries change nothing.
    Social({{"type", "EpicGames_Auth_Login"}, {"status", "0"}, {"AccountID", "acc-x"}});
    Social({{"type", "EpicGames_Connect_Login"}, {"status", 0}, {"LocalUserId", 17}});
    Social({{"type", 3}, {"status", 0}});
    EXPECT_EQ(S("epicAccountId"), "");
    EXPECT_EQ(S("epicUserId"), "");
    // The statistics result of the query made, and of no other.
    SetInstanceValue(epic, "identifier", "q-1");
    Social({{"type", "EpicGames_Stats_QueryStats"}, {"status", 0}, {"identifier", "q-2"}});
    Social({{"type", "EpicGames_Stats_QueryStats"}, {"status", 0}});
    EXPECT_EQ(G("epicStats"), 0);
    Social({{"type", "EpicGames_Stats_QueryStats"}, {"status", 0}, {"identifier", "q-1"}});
    EXPECT_EQ(G("epicStats"), 1);
    EXPECT_TRUE(Logged("EpicGames_Stats_QueryStats succeeded!"));
    Social({{"type", "EpicGames_Stats_QueryStats"}, {"status", 5}, {"identifier", "q-1"}, {"status_message", "no"}});
    EXPECT_EQ(G("epicStats"), 0);
    EXPECT_TRUE(Logged("EpicGames_Stats_QueryStats failed: no"));
    // A second factor: the prompt, and the code it answers is not shown.
    CallSpy spy({"get_string_async", "extension_stubfunc_real"});
    spy.Answer("get_string_async", [](const CallSpy::Args&) { return CValue(42); });
    Social({{"type", "EpicGames_Auth_Login"}, {"status", 1060}, {"ContinuanceToken", "secret-continuance"}});
    ASSERT_EQ(spy.Count("get_string_async"), 1u);
    EXPECT_STREQ(spy.Calls("get_string_async")[0][0].text(), "token");
    EXPECT_STREQ(spy.Calls("get_string_async")[0][1].text(), "");
    EXPECT_EQ(InstanceValue(FirstInstance(obj::objEpic), "request_MFA").real(), 42);
    spy.Clear();
    AsyncEventMap answer;
    AsyncEventMap_AddReal(&answer, "id", 42);
    AsyncEventMap_AddReal(&answer, "status", 1);
    AsyncEventMap_AddText(&answer, "result", "123456");
    Async_PostEvent(std::move(answer), 63);
    Run(1);
    ASSERT_EQ(spy.Count("extension_stubfunc_real"), 1u);
    EXPECT_EQ(spy.Calls("extension_stubfunc_real")[0][0].real(), 1);
    EXPECT_STREQ(spy.Calls("extension_stubfunc_real")[0][3].text(), "123456");
    for (const std::string& line : Log()) {
        EXPECT_EQ(line.find("secret-continuance"), std::string::npos) << line;
        EXPECT_EQ(line.find("123456"), std::string::npos) << line;
    }

    // A logout forgets the ids; the main menu room logs in again (kind 6).
    Social({{"type", "EpicGames_Auth_Logout"}});
    EXPECT_EQ(S("epicUserId"), "");
    EXPECT_EQ(S("epicAccountId"), "");
    spy.Clear();
    Run_SetNewRoom(rm::rm_menu);
    Run(1);
    bool persistent = false;
    for (const auto& call : spy.Calls("extension_stubfunc_real"))
        persistent = persistent || (call.size() == 5 && call[0].real() == 6);
    EXPECT_TRUE(persistent);
    EXPECT_TRUE(Logged("(=) EPIC LOGIN START - LOGIN REASON USER ID: "));
}

}  // namespace
