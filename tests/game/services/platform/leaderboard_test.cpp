// The leaderboard screen: "OFFLINE" and the best-time panel without the store;
// with the store running (the double) the request at creation, the tab strip's
// press zones, the switch control, the asynchronous answer (a stale or
// malformed one dropped with nothing left behind) and the rows drawn from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/provider.h"
#include "engine/file/async_request.h"
#include "engine/object/event_dispatch.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/code/script_events.h"
#include "tests/game/call_spy.h"
#include "tests/game/services/platform/platform_fixture.h"
#include "tests/support/input_provider_forward.h"

namespace {

// Drives the leaderboard screen in the running game with the recording double bound, and checks
// what the screen requests, stores and draws. The two pointer globals feed the fixture's input
// provider, so a press is made by setting them, running a frame and performing the mouse event on
// the board. An answer is posted as an async event whose id must match the number the double gave
// to the request. The rows are then judged from the arguments that a CallSpy caught while the
// board drew.
int32_t g_leaderboardPointerX = 0;
int32_t g_leaderboardPointerY = 0;

// Counts the used slots that still hold an object. Taken before and after an answer, the two
// counts differ if parsing left a map or list undeleted.
template <class T>
int32_t LeaderboardLive(const DsTable<T>& table) {
    int32_t n = 0;
    for (int32_t i = 0; i < table.Used(); ++i) n += table.Items()[i] != nullptr;
    return n;
}

class LeaderboardTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the game's globals are touched.
        if (HasFatalFailure()) return;
        // One value for each shape of the short form: minutes and seconds, seconds alone, no time
        // at all, and more than an hour.
        CValue best;
        best[0] = 125;
        best[1] = 7;
        best[2] = 0;
        best[3] = 3725;
        SetGlobal("time_best", best);
    }
    static ZMObjectBase* Board() { return FirstInstance(obj::objLeaderboards); }
    static double V(const char* name) { return InstanceValue(Board(), name).real(); }
    // A left press with the pointer at (x + dx, y + dy), the spy cleared just before it.
    static void Press(double dx, double dy, CallSpy* spy) {
        ZMObjectBase* board = Board();
        // The offsets are relative to the board's own position, so the zone cases hold wherever
        // the room places it. The sum is cut to a whole pixel.
        g_leaderboardPointerX = int32_t(Builtin(board, BuiltinName("x")).get().real() + dx);
        g_leaderboardPointerY = int32_t(Builtin(board, BuiltinName("y")).get().real() + dy);
        Run(1);  // the pointer is read at the start of a frame
        // The frame just run may itself make spied calls. Clearing after it leaves the calls of
        // the press alone to be counted.
        spy->Clear();
        // The event is performed directly, so no button state is needed, and whether the pointer
        // lies in a zone is left to the event's own code.
        Event_Perform(board, board, EVENT_MOUSE, 4);
    }
    static void Answer(double id, const std::string& entries) {
        AsyncEventMap map;
        AsyncEventMap_AddReal(&map, "id", id);
        AsyncEventMap_AddText(&map, "entries", entries.c_str());
        // The map is moved into the event, so it must be filled before this call. The frame run
        // next lets the board handle the answer before the caller checks anything.
        Async_PostEvent(std::move(map), 69);
        Run(1);
    }
    static std::vector<std::string> Texts(const CallSpy& spy) {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : spy.CallsBy("draw_text_pixel", Board())) out.push_back(a[0].text());
        return out;
    }
    // The lambdas capture nothing and read the globals, which lets the static Press move the
    // pointer. This member stands before the scope that installs it: members are destroyed in
    // reverse order, so the scope ends while the input object still exists.
    CPointerInput m_pointer{[] { return g_leaderboardPointerX; }, [] { return g_leaderboardPointerY; }};
    ProviderScope<IInputProvider> m_installedPointer{Input_SetProvider, &m_pointer};
};

TEST_F(LeaderboardTest, OfflineItSaysSoAndShowsTheBestTimesInTheirShortForm) {
    PlatformDouble& store = Bind(PlatformDouble::Mode::Stub);
    CallSpy spy({"draw_text_pixel", "scrDrawRecords"});
    Enter(rm::rm_leaderboards);
    ASSERT_NE(Board(), nullptr);
    Run(1);
    const auto texts = spy.CallsBy("draw_text_pixel", Board());
    ASSERT_FALSE(texts.empty());
    // The board draws other texts too, so the wanted one is searched for. The loop does not break,
    // so the last match, from the latest draw, is checked.
    const CallSpy::Args* found = nullptr;
    for (const CallSpy::Args& a : texts)
        if (std::string(a[0].text()) == "OFFLINE") found = &a;
    ASSERT_NE(found, nullptr);
    const CallSpy::Args& offline = *found;
    EXPECT_STREQ(offline[0].text(), "OFFLINE");
    EXPECT_EQ(offline[1].real(), 221);
    EXPECT_EQ(offline[2].real(), 12);
    EXPECT_EQ(offline[5].real(), 8421504);
    EXPECT_EQ(offline[6].real(), 1);
    EXPECT_EQ(offline[7].real(), 0);
    const auto records = spy.CallsBy("scrDrawRecords", Board());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()[0].real(), 24);
    EXPECT_EQ(records.back()[1].real(), 172);
    // 125 is 2 * 60 + 5 and gives "02:05", while 7 has no minutes and gives "07". The zero is
    // passed on as a number, and 3725 is 3600 + 125, which adds the hour: "1:02:05".
    EXPECT_STREQ(records.back()[2].text(), "02:05");
    EXPECT_STREQ(records.back()[3].text(), "07");
    EXPECT_EQ(records.back()[4].real(), 0);
    EXPECT_STREQ(records.back()[5].text(), "1:02:05");
    EXPECT_TRUE(Logged("TIME BEST 3 3725 DECODED: 1:02:05"));
    // The stub records calls as well, so a count of zero shows that the screen did not ask, not
    // merely that asking failed.
    EXPECT_EQ(store.Count("steam_download_scores_around_user"), 0u);
}

TEST_F(LeaderboardTest, TheTabStripsZonesChooseABoardAndTheNextDrawRequestsIt) {
    PlatformDouble& store = SteamOn();
    Enter(rm::rm_leaderboards);
    const auto requests = store.CallsOf("steam_download_scores_around_user");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].args, (std::vector<std::string>{"lb_normal", "-4", "10"}));
    // The double numbers its requests from 7. The board keeps the number it was given, to match
    // the answer against it later.
    EXPECT_EQ(V("score_get"), 7);
    CallSpy spy({"scr_sfx"});
    struct Case {
        double dx, dy, board;
        bool click;
    };
    // The cases run in order and the chosen board carries over, so a miss expects the board of the
    // last hit. The lines at 16, 25, 34 and 52 belong to no zone, nor do the side edges at 16 and
    // 52. A hit on the board already chosen still clicks, as at +33.
    const Case cases[] = {
        {30, 25, 0, false},   // on the line between boards 0 and 1
        {30, 20, 0, true},    {30, 26, 1, true},   {30, 33, 1, true}, {30, 34, 1, false},
        {30, 40, 2, true},    {30, 50, 3, true},   {16, 30, 3, false},  {52, 30, 3, false},
        {30, 52, 3, false},   {30, 16, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at +" << c.dx << ", +" << c.dy);
        Press(c.dx, c.dy, &spy);
        EXPECT_EQ(V("selectLeaderboard"), c.board);
        EXPECT_EQ(spy.Count("scr_sfx"), c.click ? 1u : 0u);
        // A failed EXPECT does not stop the test, so the count is tested again before the first
        // call is indexed.
        if (c.click && spy.Count("scr_sfx") > 0) {
            EXPECT_EQ(spy.Calls("scr_sfx")[0][0].real(), 49);
        }
    }
    // The presses left board 3 chosen, so 1 is a change. The requests made during the frames of
    // the loop are dropped before the next one is counted.
    SetInstanceValue(Board(), "selectLeaderboard", 1);
    store.ClearCalls();
    Run(1);
    EXPECT_EQ(store.CallsOf("steam_download_scores_around_user")[0].args[0], "lb_complete");
    EXPECT_EQ(V("setLeaderboard"), 1);
    EXPECT_EQ(V("gral"), 0);
    // setLeaderboard now equals the selection, so a second frame must not ask again and the count
    // stays at one.
    Run(1);
    EXPECT_EQ(store.Count("steam_download_scores_around_user"), 1u);
}

TEST_F(LeaderboardTest, TheSwitchControlTurnsTheLastBoardToTheFirst) {
    SteamOn();
    Enter(rm::rm_leaderboards);
    ZMObjectBase* board = Board();
    SetInstanceValue(board, "selectLeaderboard", 3);
    // Both values are 3, so no board change is waiting and the switch control alone can move the
    // selection.
    SetInstanceValue(board, "setLeaderboard", 3);
    SetGlobal("move_switch_down", 1);
    // One draw is performed by hand while the flag is up, so the control acts once: from 3 it
    // wraps to 0.
    Event_Perform(board, board, EVENT_DRAW, 0);
    SetGlobal("move_switch_down", 0);
    EXPECT_EQ(V("selectLeaderboard"), 0);
}

TEST_F(LeaderboardTest, AnAnswerFillsTheRowsAndStaleOrMalformedOnesLeaveNothingBehind) {
    PlatformDouble& store = SteamOn();
    SetGlobal("steam_username", "Tester One");
    Enter(rm::rm_leaderboards);
    // This id is answered six times below. An accepted answer does not use it up, so the good
    // answer can follow the malformed ones.
    const double request = V("score_get");
    const int32_t maps = LeaderboardLive(DS_Maps()), lists = LeaderboardLive(DS_Lists());
    ClearLog();
    // An id one too high belongs to another request, so the first row must keep its placeholder.
    Answer(request + 1, R"({"entries":[{"name":"late","score":99,"rank":1}]})");
    EXPECT_STREQ(Item(InstanceValue(Board(), "steam_name"), 0).text(), "...");
    for (const char* bad : {"[1,2,3]", "not json at all", R"({"entries":5})", R"({"entries":"x"})",
                            R"({"entries":[7,"x",{"name":"ok","score":"12","rank":"3"}]})"}) {
        SCOPED_TRACE(bad);
        Answer(request, bad);
        EXPECT_EQ(LeaderboardLive(DS_Maps()), maps);
        EXPECT_EQ(LeaderboardLive(DS_Lists()), lists);
    }
    EXPECT_TRUE(Logged("(=) LEADERBOARD: an answer that is no object is dropped"));
    // The last malformed answer still kept its one good entry, at its own place.
    EXPECT_STREQ(Item(InstanceValue(Board(), "steam_name"), 2).text(), "ok");
    // The score came as the text "12" and is stored as a number. The entry keeps index 2 because
    // the two unusable entries before it still take up their places.
    EXPECT_EQ(Item(InstanceValue(Board(), "steam_score"), 2).real(), 12);

    Answer(request, R"({"entries":[)"
                    R"({"name":"First Place","score":3725,"rank":1},)"
                    R"({"name":"Tester One","score":"125","rank":"2"},)"
                    R"({"name":"abcdefghijklmnopqrst","score":400,"rank":3},)"
                    R"({"name":"abcdefghijklm","score":500,"rank":4}]})");
    EXPECT_EQ(LeaderboardLive(DS_Maps()), maps);
    EXPECT_EQ(LeaderboardLive(DS_Lists()), lists);
    const CValue names = InstanceValue(Board(), "steam_name");
    // A name of 20 letters keeps its first 16 and gains two dots. One of 13 is already over the
    // limit of 12, so it gains the dots though no letter is lost.
    EXPECT_STREQ(Item(names, 2).text(), "abcdefghijklmnop..");
    EXPECT_STREQ(Item(names, 3).text(), "abcdefghijklm..");
    EXPECT_STREQ(Item(names, 4).text(), "...") << "rows past the answer keep their placeholders";

    CallSpy spy({"draw_text_pixel", "draw_sprite"});
    Run(1);
    const auto texts = spy.CallsBy("draw_text_pixel", Board());
    // Returns the first draw of exactly this text, or null when it was not drawn, so the ASSERTs
    // come before the result is dereferenced.
    auto find = [&](const std::string& t) -> const CallSpy::Args* {
        for (const auto& a : texts)
            if (t == a[0].text()) return &a;
        return nullptr;
    };
    ASSERT_NE(find("1:02:05"), nullptr);
    EXPECT_EQ((*find("1:02:05"))[1].real(), 308);
    // The rows keep the hour digit even when it is zero, so 125 reads "0:02:05" here and not
    // "02:05" as in the best-time panel.
    ASSERT_NE(find("0:02:05"), nullptr);
    ASSERT_NE(find("Tester One"), nullptr);
    // 4235519 is 0x40A0FF. With red in the lowest byte that is red 255, green 160 and blue 64.
    EXPECT_EQ((*find("Tester One"))[5].real(), 4235519) << "the player's own row is orange";
    EXPECT_EQ((*find("Tester One"))[2].real(), 10 + 12 * 3);
    EXPECT_EQ((*find("First Place"))[5].real(), 16777215);
    EXPECT_EQ(find("late"), nullptr);
    // A name longer than 12 characters is stored shortened, so the player's
    // own long name is not recognised.
    SetGlobal("steam_username", "abcdefghijklm");
    spy.Clear();
    Run(1);
    for (const auto& a : spy.CallsBy("draw_text_pixel", Board()))
        if (std::string(a[0].text()) == "abcdefghijklm..") {
            EXPECT_EQ(a[5].real(), 16777215);
        }
    SetGlobal("steam_username", "Tester One");
    spy.Clear();
    Run(1);
    std::vector<double> markers;
    for (const auto& a : spy.CallsBy("draw_sprite", Board()))
        if (a[0].real() == spr::spr_126 || a[0].real() == spr::spr_948) markers.push_back(a[0].real());
    // The list is compared in draw order, so a missing, repeated or swapped marker fails.
    EXPECT_EQ(markers, (std::vector<double>{spr::spr_126, spr::spr_948}));
    EXPECT_EQ(store.Count("steam_download_scores_around_user"), 1u);
}

}  // namespace
