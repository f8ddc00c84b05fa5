// Fixture of the story screen tests: the run's counts that the screen asks
// for (progress, bosses, harvesters) come from the test, the saves, the
// mode reset and the room changes are only recorded, and the screen is
// opened by entering its room with the globals the test has set.
#pragma once

#include <string>
#include <vector>

#include "engine/input/io_messages.h"
#include "tests/game/story/story_fixture.h"

class StoryScreenTest : public StoryTest {
protected:
    std::vector<const char*> MoreSpied() const override {
        return {"scr_get_progress", "scrBossGetTotal",      "scrGetHarvesters", "scr_ini_modereset",
                "scr_save",         "scr_save_options",     "scrStatsSteamEndings", "scr_achievements",
                "scr_goto",         "draw_text_pixel",      "draw_sprite_ext",  "show_debug_message"};
    }
    void SetUp() override {
        StoryTest::SetUp();
        if (HasFatalFailure()) return;
        m_spy->Answer("scr_get_progress", [this](const CallSpy::Args&) { return CValue(m_progress); });
        m_spy->Answer("scrBossGetTotal",
                      [this](const CallSpy::Args& a) { return CValue(a[0].real() == 0 ? m_bosses : 23); });
        m_spy->Answer("scrGetHarvesters",
                      [this](const CallSpy::Args& a) { return CValue(a[0].real() == 0 ? m_disabled : m_destroyed); });
        for (const char* name : {"scr_ini_modereset", "scr_save", "scr_save_options", "scr_goto"})
            m_spy->Answer(name, [](const CallSpy::Args&) { return CValue(); });
        for (const char* name : {"final", "steam", "hardmode", "hardcore", "player_key", "progress", "stats_runs",
                                 "stats_ngp", "stats_ngpp", "stats_completed"})
            SetGlobal(name, 0);
        SetGlobal("time_mode", Zeros(3));
        SetGlobal("time_best", Zeros(4));
        SetGlobal("ending", Zeros(3));
    }

    // Enters the room (from another one, so that the room starts afresh) and
    // returns its story screen, created with the room (its first Draw comes
    // with the next frame).
    ZMObjectBase* Open(int32_t room) {
        Enter(rm::rm_stats);
        ClearCalls();
        Enter(room);
        m_story = FirstInstance(obj::o_story);
        EXPECT_NE(m_story, nullptr) << "room " << room;
        return m_story;
    }
    double V(const char* name) const { return InstanceValue(m_story, name).real(); }
    std::string S(const char* name) const { return Text(InstanceValue(m_story, name)); }
    void SetV(const char* name, const CValue& value) { SetInstanceValue(m_story, name, value); }

    std::vector<double> Gotos() const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_goto")) out.push_back(a[0].real());
        return out;
    }
    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("show_debug_message")) out.push_back(Text(a[0]));
        return out;
    }
    // The first frame in which the condition holds, running at most `limit` frames; -1 when none.
    template <class F>
    int RunUntil(F done, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Run(1);
            if (done()) return frame;
        }
        return -1;
    }
    // Presses the bound back key for one frame.
    void PressBack() {
        const CValue rem = InstanceValue(FirstInstance(obj::o_control), "rem");
        const int32_t key = CValue(CValue(rem[12])[0]).toInt();
        ASSERT_GT(key, 0);
        IO_OnKeyDown(key, 0, false);
        Run(1);
        IO_OnKeyUp(key, 0);
    }

    double m_progress = 50;
    int m_bosses = 0, m_disabled = 0, m_destroyed = 0;
    ZMObjectBase* m_story = nullptr;
};
