// The finished run's records: new best times per mode (over 15 minutes) and
// for complete runs, their log lines and their leaderboard uploads through the
// platform extension, once per screen in a release build; and the statistics
// panel's slide, fade and fourteen rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/dll.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "tests/game/story/story_screen_fixture.h"

namespace {

// Binds the score upload of the platform extension to a recorder while it lives.
class UploadRecorder {
public:
    using Upload = std::pair<std::string, double>;
    // Looks the upload function up by name, turns its index into an extension library index and
    // swaps the entry pointer of that record for Record. The old pointer is kept so the destructor
    // can put it back. The function table must already be filled, so a recorder can only be built
    // after the engine has started.
    UploadRecorder() {
        const int32_t index = Function_IndexOf("steam_upload_score");
        EXPECT_GE(index, FUNCTION_INDEX_EXTENSION_BASE) << "steam_upload_score is an extension function";
        m_record = DLL_GetFunction(Extension_LibraryIndexOf(index - FUNCTION_INDEX_EXTENSION_BASE));
        EXPECT_NE(m_record, nullptr);
        // The EXPECT above reports a missing record but does not stop the constructor, so this
        // return keeps the null pointer from being dereferenced.
        if (m_record == nullptr) return;
        m_saved = m_record->entry;
        // The entry is an untyped pointer, so the compiler cannot check the match: Record has to
        // keep the parameter and return types with which the extension function is called.
        m_record->entry = reinterpret_cast<void*>(&Record);
        // The list is static and outlives each recorder, so uploads left by an earlier test are
        // dropped here.
        s_uploads.clear();
    }
    ~UploadRecorder() {
        if (m_record != nullptr) m_record->entry = m_saved;
    }
    // A copy would restore the saved entry a second time, possibly while another recorder is still
    // bound.
    UploadRecorder(const UploadRecorder&) = delete;
    UploadRecorder& operator=(const UploadRecorder&) = delete;
    static const std::vector<Upload>& Uploads() { return s_uploads; }
    static void Clear() { s_uploads.clear(); }

private:
    // A null board name is stored as an empty string, because building a std::string from null is
    // undefined.
    static double Record(const char* board, double score) {
        s_uploads.emplace_back(board ? board : "", score);
        return 0;
    }
    // Static because the engine calls Record through a plain function pointer that carries no
    // object.
    static inline std::vector<Upload> s_uploads;
    DLL_RFunction* m_record = nullptr;
    void* m_saved = nullptr;
};

class RunRecordsTest : public StoryScreenTest {
protected:
    void SetUp() override {
        StoryScreenTest::SetUp();
        if (HasFatalFailure()) return;
        // The records step is held back while final is 0, so the fixture turns it on for each
        // test; one test below switches it off again.
        SetGlobal("final", 1);
        // Built here and not as a plain member, because the constructor needs the function table
        // that the base SetUp brings up.
        m_uploads.emplace();
    }
    void TearDown() override {
        // Puts the real entry back while the engine still runs, before the base class takes it
        // down. If SetUp stopped early the optional is empty and this does nothing.
        m_uploads.reset();
        StoryScreenTest::TearDown();
    }
    std::optional<UploadRecorder> m_uploads;
};

TEST_F(RunRecordsTest, NewBestTimesAreStoredLoggedAndUploadedToTheirBoards) {
    using Upload = UploadRecorder::Upload;
    // best seeds the slot of the mode in time_best and completeBest seeds slot 3, the best
    // complete run. The new values are what both slots must hold after one step, and uploads and
    // logs are compared in order.
    struct Case {
        int mode;
        double time, best, completeBest, progress;
        int steam;
        double newBest, newCompleteBest;
        std::vector<Upload> uploads;
        std::vector<std::string> logs;
    };
    // A best of 0 means no record yet, so 901 beats it while 900 misses the minimum. With progress
    // 100 both slots are judged separately and the complete run comes first: 1000 against 0 and
    // 1200 gives lb_complete, then lb_hardmode. In the last case 5000 loses to the complete best
    // of 4000 but still fills the empty mode slot.
    const std::vector<Case> cases = {
        {0, 901, 0, 0, 50, 1, 901, 0, {{"lb_normal", 901}},
         {"NEW RECORD! MODE: 0 NEW: 901 PREVIOUS: 0", "(=) SCORE UPLOADED FOR MODE: 0 lb_normal : 901"}},
        {0, 900, 0, 0, 50, 1, 0, 0, {}, {}},  // 15 minutes or less is no mode record
        {1, 2000, 2500, 0, 50, 1, 2000, 0, {{"lb_hardmode", 2000}},
         {"NEW RECORD! MODE: 1 NEW: 2000 PREVIOUS: 2500", "(=) SCORE UPLOADED FOR MODE: 1 lb_hardmode : 2000"}},
        {1, 3000, 2500, 0, 50, 1, 2500, 0, {}, {}},
        {2, 950, 0, 0, 50, 0, 950, 0, {}, {"NEW RECORD! MODE: 2 NEW: 950 PREVIOUS: 0"}},  // no service: no upload
        {1, 1000, 1200, 0, 100, 1, 1000, 1000, {{"lb_complete", 1000}, {"lb_hardmode", 1000}},
         {"NEW RECORD! MODE: 1 NEW: 1000 PREVIOUS: 0", "(=) 100% SCORE UPLOADED!!! lb_complete 1000",
          "NEW RECORD! MODE: 1 NEW: 1000 PREVIOUS: 1200", "(=) SCORE UPLOADED FOR MODE: 1 lb_hardmode : 1000"}},
        {2, 600, 0, 0, 100, 1, 0, 600, {{"lb_complete", 600}},  // a complete run needs no minimum
         {"NEW RECORD! MODE: 2 NEW: 600 PREVIOUS: 0", "(=) 100% SCORE UPLOADED!!! lb_complete 600"}},
        {0, 5000, 0, 4000, 100, 1, 5000, 4000, {{"lb_normal", 5000}},
         {"NEW RECORD! MODE: 0 NEW: 5000 PREVIOUS: 0", "(=) SCORE UPLOADED FOR MODE: 0 lb_normal : 5000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " time " << c.time << " best " << c.best
                                        << " complete best " << c.completeBest << " progress " << c.progress);
        SetGlobal("hardmode", c.mode);
        SetGlobal("steam", c.steam);
        // One time per mode, while time_best below has a fourth entry for the complete run.
        SetGlobal("time_mode", Zeros(3));
        SetAt("time_mode", c.mode, c.time);
        SetGlobal("time_best", Zeros(4));
        SetAt("time_best", c.mode, c.best);
        SetAt("time_best", 3, c.completeBest);
        m_progress = c.progress;
        // The recorder lives for the whole test, so without this the uploads of earlier cases
        // would show up in the comparison.
        UploadRecorder::Clear();
        Open(rm::rm_outro3);
        Run(1);
        EXPECT_EQ(At("time_best", c.mode), c.newBest);
        EXPECT_EQ(At("time_best", 3), c.newCompleteBest);
        EXPECT_EQ(UploadRecorder::Uploads(), c.uploads);
        EXPECT_EQ(Logs(), c.logs);
        // The step counts as done even when there was no new record or no service to upload to.
        EXPECT_EQ(V("lbSent"), 1);
    }
}

// The gate is read in each step and not just when the screen opens: five steps with final at 0
// leave lbSent at 0, and raising final on the same open screen lets the very next step store the
// time.
TEST_F(RunRecordsTest, TheRecordsStepRunsOnceAndOnlyInAReleaseBuild) {
    SetGlobal("steam", 1);
    SetAt("time_mode", 0, 1000);
    SetGlobal("final", 0);
    Open(rm::rm_outro3);
    Run(5);
    EXPECT_EQ(V("lbSent"), 0);
    EXPECT_EQ(At("time_best", 0), 0);
    EXPECT_TRUE(UploadRecorder::Uploads().empty());
    SetGlobal("final", 1);
    Run(1);
    EXPECT_EQ(V("lbSent"), 1);
    EXPECT_EQ(At("time_best", 0), 1000);
    ASSERT_EQ(UploadRecorder::Uploads().size(), 1u);
    // A better time afterwards is not looked at again by this screen.
    CValue times = Zeros(3);
    // 950 beats the stored 1000 and is above the 900 minimum, so it would be stored and uploaded
    // if the step ran again. lbSent being 1 is what prevents that.
    times[0] = 950;
    SetInstanceValue(m_story, "tMode", times);
    Run(3);
    EXPECT_EQ(At("time_best", 0), 1000);
    EXPECT_EQ(UploadRecorder::Uploads().size(), 1u);
}

TEST_F(RunRecordsTest, TheFirstOutroRoomsKeepRecordsToo) {
    SetGlobal("steam", 1);
    SetAt("time_mode", 0, 1000);
    Open(rm::rm_outro);
    Run(1);
    EXPECT_EQ(At("time_best", 0), 1000);
    EXPECT_EQ(UploadRecorder::Uploads(), (std::vector<UploadRecorder::Upload>{{"lb_normal", 1000}}));
}

// Level 7 would index past the three entries of time_mode. The screen has to leave the mode text
// empty, log no error and still mark the records step as done, without correcting the global.
TEST_F(RunRecordsTest, AModeLevelOutsideTheThreeModesReadsNoMissingTimeAndUploadsNothing) {
    SetGlobal("steam", 1);
    SetGlobal("hardmode", 7);  // a mode level from a save outside 0 to 2
    Open(rm::rm_outro3);
    Run(2);
    EXPECT_EQ(G("hardmode"), 7);
    EXPECT_EQ(S("tModus"), "");
    EXPECT_EQ(V("lbSent"), 1);
    EXPECT_TRUE(UploadRecorder::Uploads().empty());
    EXPECT_TRUE(Errors().empty()) << Errors();
}

class StatsPanelTest : public StoryScreenTest {
protected:
    // The arguments of one draw_text_pixel call that the tests check; arguments 3 and 4 are left
    // out.
    struct Drawn {
        std::string text;
        double x, y, colour, alpha, align, style;
    };
    // The panel's two columns drawn since the calls were cleared.
    std::vector<Drawn> Columns() const {
        std::vector<Drawn> out;
        // Other text goes through the same call, so the panel's columns are picked out by their
        // style and colour together. A change to either in the panel makes this list come back
        // empty.
        for (const CallSpy::Args& a : m_spy->Calls("draw_text_pixel"))
            if (a.size() == 9 && a[8].real() == 11 && a[5].real() == 12632256)
                out.push_back({Text(a[0]), a[1].real(), a[2].real(), a[5].real(), a[6].real(), a[7].real(),
                               a[8].real()});
        return out;
    }
};

TEST_F(StatsPanelTest, TheColumnsShowTheFourteenRowsAtTheSlideOffset) {
    Open(rm::rm_outro3);
    const std::pair<const char*, CValue> values[] = {
        {"tProgress", 87}, {"tTrans", "1:02:03 NEW RECORD!"}, {"tModus", "Normal "}, {"tBoss", 52},
        {"tCores", 3},     {"tKodi", 44},   {"tQuests", 9},  {"tHeal", 2},
        {"tGear", 7},      {"tHarvSave", 4}, {"tHarvKill", 1}, {"tKarma", -3},
    };
    // Written after Open, so these values replace whatever the screen worked out for itself.
    for (const auto& [name, value] : values) SetV(name, value);
    // Far above the last 240 steps, so the panel is sliding in: the offset shrinks by 2 % a step
    // and the alpha grows by 0.002.
    SetV("countDown", 500);
    SetV("statsH", 160);
    SetV("statsAlpha", 0);
    ClearCalls();
    Run(1);
    EXPECT_NEAR(V("statsH"), 160 * 0.98, 1e-6);
    EXPECT_NEAR(V("statsAlpha"), 0.002, 1e-9);
    const auto columns = Columns();
    ASSERT_EQ(columns.size(), 2u);
    // The expected labels are built from the text table and then compared with the literal
    // English, so both a wrong text id and a changed text are caught. Each # starts a row; 13 of
    // them give 14 rows, two of which are blank.
    const std::string labels = TextOf(479) + ":##" + TextOf(480) + ":##Modus:#Guardians:#Power Cores:#Vantor " +
                               TextOf(478) + ":#Quests:#Healpod Upgrades:#Survival Gear:#Harvester " + TextOf(477) +
                               ":#Harvester " + TextOf(476) + ":#Karma:";
    EXPECT_EQ(columns[0].text, labels);
    EXPECT_EQ(columns[0].text,
              "Completed:##Time:##Modus:#Guardians:#Power Cores:#Vantor found:#Quests:#Healpod Upgrades:#Survival "
              "Gear:#Harvester disabled:#Harvester destroyed:#Karma:");
    // This column needs the same 13 separators as the labels, or the values would stand beside the
    // wrong rows. The percent signs and the totals such as / 4 are added by the panel.
    EXPECT_EQ(columns[1].text, "87 %##1:02:03 NEW RECORD!##Normal #52 %#3 / 4#44 %#9#2 / 4#7 / 10#4 / 6#1 / 6#-3");
    EXPECT_EQ(columns[0].x, 128);
    EXPECT_EQ(columns[0].align, 1);
    EXPECT_EQ(columns[1].x, 272);
    EXPECT_EQ(columns[1].align, 2);
    for (const Drawn& d : columns) {
        // The offset moves before the drawing, so y uses the new value: 60 - 156.8 = -96.8.
        EXPECT_NEAR(d.y, 60 - 160 * 0.98, 1e-6);
        EXPECT_NEAR(d.alpha, 0.002, 1e-9);
    }
}

TEST_F(StatsPanelTest, ThePanelSlidesInWhileTheCountdownRunsAndOutForItsLastFourSeconds) {
    struct Case {
        double countDown, statsH, statsAlpha;
        double nextH, nextAlpha;
        bool drawn;
        double y;
    };
    // Above 240 the offset shrinks by 2 %, so 50 becomes 49 and y is 60 - 49 = 11. From 240 down
    // it closes 2 % of the gap to 160 each step, so 0 becomes 3.2 and 100 becomes 101.2, while the
    // alpha loses 0.01. The alpha may dip to -0.005 for one step before it is set to 0, and
    // nothing is drawn at or below zero.
    const Case cases[] = {
        {500, 0.5, 0.8, 0, 0.8, true, 60},  // within a pixel it snaps; the alpha stops at 0.8
        {241, 50, 0.3, 49, 0.302, true, 11},
        {240, 0, 0.5, 3.2, 0.49, true, 56.8},
        {100, 160, 0.2, 160, 0.19, true, -100},  // drawn above the view
        {100, 100, 0.005, 101.2, -0.005, false, 0},
        {100, 100, -0.005, 101.2, 0, false, 0},
        {0, 160, 0, 160, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "countDown " << c.countDown << " statsH " << c.statsH);
        Open(rm::rm_outro3);
        SetV("countDown", c.countDown + 1);  // the text drawing counts it down first
        SetV("statsH", c.statsH);
        SetV("statsAlpha", c.statsAlpha);
        ClearCalls();
        Run(1);
        EXPECT_NEAR(V("statsH"), c.nextH, 1e-6);
        EXPECT_NEAR(V("statsAlpha"), c.nextAlpha, 1e-9);
        const auto columns = Columns();
        ASSERT_EQ(columns.size(), c.drawn ? 2u : 0u);
        for (const Drawn& d : columns) EXPECT_NEAR(d.y, c.y, 1e-6);
    }
}

TEST_F(StatsPanelTest, OnlyTheFinalOutroRoomShowsThePanel) {
    for (int32_t room : {rm::rm_outro, rm::rm_story}) {
        SCOPED_TRACE(room);
        Open(room);
        SetV("statsAlpha", 0.5);
        ClearCalls();
        Run(1);
        EXPECT_TRUE(Columns().empty());
        EXPECT_EQ(V("statsAlpha"), 0.5);
    }
}

}  // namespace
