// Run_FrameTick on a fake clock: frame pacing (timer and vsync), the wait
// spent on jobs and deferred deletions, the frames-per-second count, the
// wallpaper visibility schedule, the work done under the frame lock, and
// standard output's lines out by the tick's end.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/core_state.h"
#include "engine/audio/al_context.h"
#include "engine/audio/audio_state.h"
#include "engine/code/exception.h"
#include "engine/core/debug_provider.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/graphics/frame_pacing.h"
#include "engine/graphics/graphics_state.h"
#include "engine/core/frame_settings.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/memory/frame_lock.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/mutex.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/object_base.h"
#include "engine/value/text.h"
#include "platform/process/process.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_service_functions.h"
#include "tests/support/provider_functions.h"

namespace {

// Marks a pacing case that runs with no room at all. It has to differ from ordinary negative
// speeds, because -5 is itself a case: a room whose speed is raised to 1.
constexpr int32_t kNoRoom = INT32_MIN;
// A negative code that names no room: the room change drops it.
constexpr int32_t kDroppedRoomChange = -50;

// Tries the lock from a second thread, so the answer does not depend on how the lock treats a
// repeated attempt by the thread that already holds it. A lock taken here is released again before
// the join, so asking changes nothing for the test.
bool FrameLockFreeForOtherThreads() {
    bool taken = false;
    std::thread other([&] {
        taken = FrameLock_Get().TryLock();
        if (taken) FrameLock_Get().Unlock();
    });
    other.join();
    return taken;
}

// Every hook records its call; the frame step also spends `workUs` of fake
// time, as a frame's work would.
// The audio tick's clock before any tick.
constexpr int64_t kNoAudioTick = -1;
// Tells whether the audio tick has stamped its clock since it was last set to kNoAudioTick.
// TickHost::StartFrame sets it back, so after a tick that reached StartFrame this reads false. It
// is meant for ticks that stop earlier; full frames show "audio" in the call log instead.
bool AudioTicked() { return zmal::ALC_TickTime() != kNoAudioTick; }

// Runs Run_FrameTick with its surroundings replaced: the host, debugger, pump and frame work are
// test objects that append to m_calls, and time comes from a fake clock. Waits can therefore be
// compared to the microsecond, and the order of calls is a plain list of strings.
class FrameTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before ResetWorld, which installs the frame function through SetFrame, and
        // that reaches the fixture by way of s_test.
        s_test = this;
        // Taken before ResetWorld changes the running flag, so TearDown puts back the state from
        // before the test.
        m_saved = Process_State();
        ResetWorld();
        // The audio tick runs (no device is open) and stamps its clock.
        Audio_State().enabled = true;
        zmal::ALC_SetTickTime(kNoAudioTick);
    }
    void TearDown() override {
        // A test may leave objects in the pool, as the one whose jobs use up the wait does.
        // Freeing them here keeps them out of the next test's pool checks.
        ZMObjectBase_FreePools();
        Core_ResetState();
        Profiler_SetActive(false);
        TimeSource_SetFPS(0);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Run_TickState() = FrameTickState{};
        Graphics_ResetState();
        // Tests point this at a JobManager that is local to the test body, so the pointer must not
        // carry over into the next test.
        g_pJobManager = nullptr;
        Process_State() = m_saved;
        Audio_State().enabled = false;
        zmal::ALC_SetTickTime(0);
        s_test = nullptr;
    }

    // Brings the tick back to a known start: 60 steps a second, no work in the frame, no room
    // change pending and empty logs. The pacing test calls it once per case as well, so settings a
    // case wants must be made after this call or they are overwritten. The fake clock is not
    // rewound; tests compare differences or times counted from Timing_Init.
    void ResetWorld() {
        Core_ResetState();
        Process_State().running = true;
        Process_Settings().wallpaperMode = false;
        Process_Settings().sleepMargin = 10;
        Timing_Init();
        Profiler_SetActive(false);
        TimeSource_SetFPS(0);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        g_pJobManager = nullptr;
        Run_TickState() = FrameTickState{};
        Graphics_ResetState();
        Run_ResetFrameTiming();
        m_roomSpeed = 60;
        m_workUs = 0;
        m_calls.clear();
        m_stepTimes.clear();
        m_presents.clear();
        m_visibleAnswers.clear();
        m_visibilityQueries = 0;

        // The tick reads the room's speed through this pointer and may write back through it: a
        // speed of 0 is stored as 1 in m_roomSpeed. A null pointer means no room, which paces at
        // 60.
        Run_FrameSettings().roomSpeed = &m_roomSpeed;
        // The frame step runs this in place of the frame's parts.
        SetFrame([] {
            Log("step");
            // The time is recorded before the work is spent, so it marks the end of the tick's
            // wait. The work then counts against the wait of the following tick.
            s_test->m_stepTimes.push_back(Timing_GetTimeUs());
            s_test->m_clock.Advance(s_test->m_workUs);
        });
        m_host.present = [](bool vsyncTiming, int32_t interval) {
            Log("present");
            s_test->m_presents.push_back({vsyncTiming, interval});
        };
    }

    // The host's calls as the tick makes them; the present can be replaced.
    struct TickHost final : CNullHostProvider {
        bool ApplyPendingWindowSize() override {
            Log("apply size");
            return true;
        }
        void FinishResize() override { Log("finish resize"); }
        void StartFrame() override {
            // The audio tick has no hook of its own, so its place is read from its clock: a stamp
            // found here means it ran since the last StartFrame. Resetting the clock afterwards
            // lets the next frame be judged afresh.
            if (AudioTicked()) Log("audio");
            zmal::ALC_SetTickTime(kNoAudioTick);
            Log("start frame");
        }
        void Present(bool vsyncTiming, int32_t interval) override { present(vsyncTiming, interval); }
        bool WallpaperVisible() override {
            FrameTickTest* t = s_test;
            ++t->m_visibilityQueries;
            // Answers are used up from the front, one per query. Once they run out the wallpaper
            // counts as visible, so a test lists just the answers up to the last one it cares
            // about.
            if (t->m_visibleAnswers.empty()) return true;
            const bool answer = t->m_visibleAnswers.front();
            t->m_visibleAnswers.erase(t->m_visibleAnswers.begin());
            return answer;
        }

        void (*present)(bool vsyncTiming, int32_t interval) = nullptr;
    };

    // The overlay's bars, the debugger's poll and the profiler as the tick
    // calls them.
    struct TickDebugLog final : CNullDebugProvider {
        void OverlayBarBegin(uint32_t colour, const char* name) override {
            // The colour check goes into the logged text, so a bar of another colour makes the
            // comparison of the whole call list fail.
            Log(std::string("bar ") + name + (colour == 0xFF804040u ? " ok" : " wrong colour"));
        }
        void OverlayBarEnd() override { Log("bar end"); }
        void FramePoll() override { Log("debugger"); }
        void ProfileFrameBegin() override { Log("profiler begin"); }
        void ProfileFrameEnd() override { Log("profiler end"); }
        void ProfileMarkerBegin(int32_t kind, int32_t id) override {
            Log("marker " + std::to_string(kind) + "," + std::to_string(id));
        }
        void ProfileMarkerEnd() override { Log("marker end"); }
    };

    // Recycles `count` objects into their free pool, for the frame wait to delete.
    static void AddPooledObjects(int count) {
        for (int i = 0; i < count; ++i) {
            ZMObjectBase::Recycle(ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_PROPERTY, false), true);
        }
    }

    static void Log(const std::string& call) { s_test->m_calls.push_back(call); }
    // The frame step's work: `frame` in place of the frame's parts.
    static void SetFrame(void (*frame)()) {
        // The frame function is kept in a static because the installed callback is a plain
        // function without captures. One frame function is in force at a time; a later call
        // replaces the earlier one.
        s_frame = frame;
        s_test->m_standIn.Set([](void*) { s_frame(); }, nullptr);
    }
    static inline void (*s_frame)() = nullptr;

    // The time from the start of a tick to its frame step: the tick's wait.
    int64_t TickAndMeasureWait() {
        const size_t steps = m_stepTimes.size();
        const int64_t start = Timing_GetTimeUs();
        Run_FrameTick();
        if (m_stepTimes.size() != steps + 1) {
            ADD_FAILURE() << "the tick ran no frame step";
            return -1;
        }
        return m_stepTimes.back() - start;
    }

    // Compares whole entries, so "present, room change pending" is not counted as "present".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : m_calls) n += c == call;
        return n;
    }

public:
    // Hooks are plain functions: they reach the running test through here.
    static inline FrameTickTest* s_test = nullptr;
    // Objects are declared ahead of the scopes that install them, here and for the host, the debug
    // log and the frame function. Members are destroyed in reverse order, so each scope ends while
    // the object it installed still exists.
    CFakeClock m_clock{10000000};
    ClockScope m_scope{m_clock};
    int32_t m_roomSpeed = 60;
    int64_t m_workUs = 0;
    std::vector<std::string> m_calls;
    std::vector<int64_t> m_stepTimes;
    std::vector<std::pair<bool, int32_t>> m_presents;
    std::vector<bool> m_visibleAnswers;
    TickHost m_host;
    const ProviderScope<IHostProvider> m_installedHost{Host_SetProvider, &m_host};
    int m_visibilityQueries = 0;
    TickDebugLog m_debugLog;
    ProviderScope<IDebugProvider> m_debugScope{Debug_SetProvider, &m_debugLog};
    // No message pump runs in the waits unless a test installs one.
    ProviderScope<IPumpProvider> m_noPumps{Pump_SetProvider, nullptr};

private:
    ProcessState m_saved;
    FrameFunctionStandIn m_standIn;
    ProviderScope<IFrameStandInProvider> m_standInScope{FrameStandIn_SetProvider, &m_standIn};
};

// One row of the pacing table. The first tick spends workUs in its frame; the expected values
// describe the second tick, whose wait is shortened by that work.
struct PacingCase {
    const char* name;
    bool version2;
    double gameSpeed;
    int32_t roomSpeed;  // kNoRoom: no room
    int32_t timingMethod;
    float refresh;
    bool vsyncBase;
    bool frameTiming;
    bool vblankUnavailable;
    int64_t workUs;
    // Put into the tick's interval beforehand. With a value such as 7, which no case computes, the
    // test can tell an interval left alone from one that was set.
    int32_t presetInterval;
    // Expected of the second tick.
    int64_t wait;
    int32_t interval;
    int32_t target;
};

// With the vsync method, a refresh close to a whole multiple of the rate sets the interval and
// leaves the waiting to the present: 60/30 gives interval 2 and wait 0. 60/55 is 1.09 and still
// fits; 60/54 is 1.11 and does not, so the interval is 1 and the timer waits 1000000/54 = 18518
// µs. 50 a second with 5000 µs of work waits 20000 - 5000 = 15000.
TEST_F(FrameTickTest, PacingFollowsRateMethodAndRefresh) {
    const PacingCase cases[] = {
        {"30 on 60 Hz, vsync method: every second refresh", false, 0, 30, 1, 60, true, true, false, 0, 0, 0, 2, 30},
        {"30 on 60 Hz, timer method: interval left alone", false, 0, 30, 0, 60, true, true, false, 0, 7, 33333, 7, 30},
        {"50 on 60 Hz: ratio 1.2 does not fit", false, 0, 50, 1, 60, true, true, false, 5000, 0, 15000, 1, 50},
        {"55 on 60 Hz: ratio within 0.1 of 1", false, 0, 55, 1, 60, true, true, false, 0, 0, 0, 1, 55},
        {"54 on 60 Hz: ratio just outside", false, 0, 54, 1, 60, true, true, false, 0, 0, 18518, 1, 54},
        {"20 on 60 Hz: every third refresh", false, 0, 20, 1, 60, true, true, false, 0, 0, 0, 3, 20},
        {"10 on 60 Hz: six refreshes is too many", false, 0, 10, 1, 60, true, true, false, 0, 0, 100000, 1, 10},
        {"60 on 60 Hz without vsync base", false, 0, 60, 1, 60, false, true, false, 0, 0, 0, 1, 60},
        {"room speed 0 becomes 1", false, 0, 0, 0, 60, true, true, false, 0, 0, 1000000, 0, 1},
        {"negative room speed becomes 1", false, 0, -5, 0, 60, true, true, false, 0, 0, 1000000, 0, 1},
        {"no room paces at 60", false, 0, kNoRoom, 0, 60, true, true, false, 2000, 0, 14666, 0, 60},
        {"slow frame waits 0", false, 0, 60, 0, 60, true, true, false, 20000, 0, 0, 0, 60},
        {"version 2 without game speed: no wait", true, 0, 30, 1, 60, true, true, false, 0, 0, 0, 1, 60},
        {"version 2 at game speed 30", true, 30, 60, 0, 60, true, true, false, 0, 0, 33333, 0, 30},
        {"version 2 at 30 on 60 Hz vsync", true, 30, 60, 1, 60, true, true, false, 0, 0, 0, 2, 30},
        {"version 2 below 1 fps paces at 1", true, 0.5, 60, 0, 60, true, true, false, 0, 0, 1000000, 0, 1},
        {"no vertical blank: timer pacing", false, 0, 30, 1, 60, true, true, true, 0, 7, 33333, 7, 30},
        {"frame timing off: no wait", false, 0, 30, 0, 60, true, false, false, 0, 0, 0, 0, 30},
        {"unknown display rate: the present paces", false, 0, 30, 1, 0, true, true, false, 0, 0, 0, 1, 30},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        Run_FrameSettings().version2 = c.version2;
        TimeSource_SetFPS(c.gameSpeed);
        // ResetWorld points the speed back at m_roomSpeed for the next case, so the null lasts for
        // this one alone.
        if (c.roomSpeed == kNoRoom) Run_FrameSettings().roomSpeed = nullptr;
        else m_roomSpeed = c.roomSpeed;
        FrameTickState& s = Run_TickState();
        s.timingMethod = c.timingMethod;
        s.displayRefreshRate = c.refresh;
        s.vsyncBase = c.vsyncBase;
        s.frameTimingEnabled = c.frameTiming;
        s.vblankWaitUnavailable = c.vblankUnavailable;
        s.vsyncInterval = c.presetInterval;
        m_workUs = c.workUs;

        Run_FrameTick();  // the frame whose work the next tick accounts for
        // Kept so that the check below proves the second tick ran exactly one step; otherwise the
        // last recorded time could belong to the first tick and give a false wait.
        const size_t steps = m_stepTimes.size();
        const int64_t start = Timing_GetTimeUs();
        const int32_t returned = Run_FrameTick();
        ASSERT_EQ(m_stepTimes.size(), steps + 1);
        EXPECT_EQ(m_stepTimes.back() - start, c.wait);
        EXPECT_EQ(s.vsyncInterval, c.interval);
        EXPECT_EQ(s.targetRate, c.target);
        EXPECT_EQ(returned, c.target);
        ASSERT_FALSE(m_presents.empty());
        EXPECT_EQ(m_presents.back().second, c.interval);
    }
}

TEST_F(FrameTickTest, RoomSpeedZeroIsStoredAsOne) {
    m_roomSpeed = 0;
    Run_FrameTick();
    EXPECT_EQ(m_roomSpeed, 1);
}

// Three jobs of 4000 µs take 12000 of the 16666 µs period. The pooled objects are deleted after
// the last job, and what remains of the period is waited out.
TEST_F(FrameTickTest, WaitGoesToJobsThenPooledObjectsThenTheSleep) {
    JobManager jobs;
    g_pJobManager = &jobs;
    Run_TickState().timingMethod = 0;
    // This frame spends no time, so the measured tick that follows has a full period to hand out.
    Run_FrameTick();
    struct Spent {
        CFakeClock* clock;
        std::vector<int64_t>* log;
    };
    static std::vector<int64_t> jobTimes;
    static bool poolFullDuringJobs;
    jobTimes.clear();
    poolFullDuringJobs = true;
    Spent spent{&m_clock, &jobTimes};
    for (int i = 0; i < 3; ++i)
        jobs.SubmitJob(
            [](void* p) {
                auto* s = static_cast<Spent*>(p);
                s->log->push_back(Timing_GetTimeUs());
                // Combined over the jobs: a single job that finds the pool already empty turns the
                // flag false for good.
                poolFullDuringJobs = poolFullDuringJobs && ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY) != nullptr;
                s->clock->Advance(4000);
            },
            0, &spent, -1, nullptr, 0, true);
    AddPooledObjects(20);
    m_clock.ResetCounters();
    const int64_t start = Timing_GetTimeUs();
    EXPECT_EQ(TickAndMeasureWait(), 16666);  // the whole frame period, however it was spent
    ASSERT_EQ(jobTimes.size(), 3u);
    EXPECT_EQ(jobTimes[0], start);
    EXPECT_TRUE(poolFullDuringJobs);
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY), nullptr);  // the rest of the wait deleted them
    EXPECT_EQ(m_clock.SleptUs(), 0);  // 4,666 µs left: inside the margin, all spin
    EXPECT_EQ(m_clock.PauseCount(), 1);
}

// A job is started while time remains but is not cut short. After the first, 10000 of 16666 µs are
// gone, so the second still starts and ends at 20000. Nothing is left then, so the third stays
// queued and the pool is not touched.
TEST_F(FrameTickTest, JobsLongerThanTheWaitLeaveNothingToSleepOrDelete) {
    JobManager jobs;
    g_pJobManager = &jobs;
    Run_TickState().timingMethod = 0;
    Run_FrameTick();
    static int ran;
    ran = 0;
    for (int i = 0; i < 3; ++i)
        jobs.SubmitJob(
            [](void*) {
                ++ran;
                s_test->m_clock.Advance(10000);
            },
            0, nullptr, -1, nullptr, 0, true);
    AddPooledObjects(20);
    EXPECT_EQ(TickAndMeasureWait(), 20000);
    EXPECT_EQ(ran, 2);
    EXPECT_NE(ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY), nullptr);
    EXPECT_EQ(jobs.MainThreadWorker()->queued.load(), 1);
}

// Without frame timing nothing waits, yet the ready main-thread jobs run and
// the pooled objects go: neither waits for a wait that never comes.
TEST_F(FrameTickTest, AnUnpacedFrameStillRunsReadyJobsAndDeletesPooledObjects) {
    JobManager jobs;
    g_pJobManager = &jobs;
    Run_TickState().frameTimingEnabled = false;
    Run_FrameTick();
    static int ran;
    ran = 0;
    for (int i = 0; i < 3; ++i) jobs.SubmitJob([](void*) { ++ran; }, 0, nullptr, -1, nullptr, 0, true);
    // Ten times as many as in the paced tests: with no wait to bound the deletion, the whole pool
    // must still be emptied within one tick.
    AddPooledObjects(200);
    m_clock.ResetCounters();
    EXPECT_EQ(TickAndMeasureWait(), 0);
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(jobs.MainThreadWorker()->queued.load(), 0);
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY), nullptr);
    EXPECT_EQ(m_clock.SleptUs(), 0);
    EXPECT_EQ(m_clock.PauseCount(), 0);
}

// At 50 a second a tick takes 20000 µs, so the 50th reaches exactly 1000000 µs. That boundary
// frame counts towards the next second, which is why the first second shows 49 and the second,
// with frames 50 to 99, shows 50.
TEST_F(FrameTickTest, FramesPerSecondIsTheCountOfTheLastWholeSecond) {
    m_roomSpeed = 50;
    Run_TickState().timingMethod = 0;
    for (int i = 0; i < 49; ++i) Run_FrameTick();
    EXPECT_EQ(Run_TickState().fps, 0);
    Run_FrameTick();  // ends the first second: 49 frames finished inside it
    EXPECT_EQ(Run_TickState().fps, 49);
    for (int i = 0; i < 50; ++i) Run_FrameTick();
    EXPECT_EQ(Run_TickState().fps, 50);
    EXPECT_EQ(Timing_GetTimeUs(), 2000000);
}

TEST_F(FrameTickTest, TimeSourcesAdvanceByTheTimeBetweenTicks) {
    Run_TickState().timingMethod = 0;
    m_workUs = 3000;
    // Starts the roots from nothing, which the check for 0 on the stateful root needs. The reset
    // at the end drops the time that piled up here.
    Stdlib_ResetState();
    Run_FrameTick();
    // The frame step of this fixture does not run the time sources, so the
    // real-time roots keep what each tick adds.
    const int64_t afterFirst = TimeSource_Root(0)->m_pending;
    Run_FrameTick();
    // The time is taken on entering a tick, before its wait. The first tick enters at 0, waits
    // 16666 µs and works 3000, so the second enters 19666 µs later and adds that much, although
    // its own wait is shorter.
    EXPECT_EQ(TimeSource_Root(0)->m_pending - afterFirst, 16666 + 3000);
    EXPECT_EQ(TimeSource_Root(2)->m_pending, TimeSource_Root(0)->m_pending);
    EXPECT_EQ(TimeSource_Root(1)->m_pending, 0) << "the stateful root follows the frame step only";
    Stdlib_ResetState();
}

TEST_F(FrameTickTest, EachTickCountsAMemoryManagerFrame) {
    const int64_t before = MemoryManager::FrameCount();
    Run_FrameTick();
    Run_FrameTick();
    EXPECT_EQ(MemoryManager::FrameCount() - before, 2);
}

TEST_F(FrameTickTest, CallsComeInOrderWithTheFrameLockAroundTheFrame) {
    static bool lockFreeDuringStep;
    static size_t scratchSizeAtStep;
    // Starts as true, the value the test rejects, so a step that never ran cannot pass for one
    // that held the lock.
    lockFreeDuringStep = true;
    scratchSizeAtStep = 0;
    SetFrame([] {
        Log("step");
        lockFreeDuringStep = FrameLockFreeForOtherThreads();
        scratchSizeAtStep = ScratchAlloc_MainSize();
        // A request made inside the step shows when the tick acts on it: still pending at the
        // present, gone after the tick. The code names no room, so handling it enters nothing and
        // adds no calls to the list.
        Run_SetNewRoom(kDroppedRoomChange);
    });
    // The room change is still pending at the present and handled after it.
    m_host.present = [](bool, int32_t) {
        Log(Run_GetNewRoom() == kDroppedRoomChange ? "present, room change pending" : "present");
    };
    Run_TickState().timingMethod = 0;
    // Last frame's texts overflowed the scratch block: the tick frees the
    // overflow and grows the block before the frame runs.
    const size_t scratchBefore = ScratchAlloc_MainSize();
    // Asks for 64 bytes more than the main block holds, which forces an overflow whatever the
    // block's present size is.
    ASSERT_NE(ScratchAlloc_Alloc(scratchBefore + 64), nullptr);
    Run_FrameTick();
    EXPECT_GT(scratchSizeAtStep, scratchBefore);
    const std::vector<std::string> expected = {
        "profiler begin", "bar TimingWait ok", "bar end",
        "audio", "start frame", "step", "present, room change pending", "profiler end", "debugger",
    };
    EXPECT_EQ(m_calls, expected);  // markers open and close only while profiling
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE) << "the room change was handled";
    EXPECT_FALSE(lockFreeDuringStep);
    EXPECT_TRUE(FrameLockFreeForOtherThreads());
    // The buffer mutex is the frame lock itself, so code that takes either one excludes the
    // other's users during a frame.
    EXPECT_EQ(g_pBufferMutex, &FrameLock_Get());
}

// The profiler's overhead is not charged to the frame. At 50 a second the period is 20000 µs; of
// the 10000 µs of work 5000 are overhead, so 5000 count and the wait is 15000.
TEST_F(FrameTickTest, ProfilingSubtractsItsOverheadAndBalancesItsMarkers) {
    Profiler_SetActive(true);
    m_roomSpeed = 50;
    Run_TickState().timingMethod = 0;
    Run_TickState().profilerOverhead = 5000;
    m_workUs = 10000;
    Run_FrameTick();
    // Drops the first tick's calls, so the counts below are those of a single tick.
    m_calls.clear();
    EXPECT_EQ(TickAndMeasureWait(), 15000);
    EXPECT_EQ(Count("marker 6,20"), 1);
    EXPECT_EQ(Count("marker 6,21"), 1);
    EXPECT_EQ(Count("marker end"), 2);
    EXPECT_EQ(Count("profiler begin"), 1);
    EXPECT_EQ(Count("profiler end"), 1);
}

// The pump runs inside the wait and clears the running flag there. The tick then leaves before
// audio and the frame and does not count a frame, yet it still closes the profiler frame it
// opened.
TEST_F(FrameTickTest, QuitDuringTheWaitEndsTheTickBeforeTheFrame) {
    PumpFunctionProvider quitting{nullptr, [] { Process_State().running = false; }};
    const ProviderScope<IPumpProvider> installedPumps{Pump_SetProvider, &quitting};
    Run_TickState().timingMethod = 0;
    const int32_t frames = Run_TickState().frameCount;
    Run_FrameTick();
    EXPECT_EQ(Count("step"), 0);
    EXPECT_FALSE(AudioTicked());
    EXPECT_EQ(Count("profiler begin"), 1);
    EXPECT_EQ(Count("profiler end"), 1);
    EXPECT_EQ(Run_TickState().frameCount, frames);
}

// Lines gathered for a file are out by the tick's end, whether the frame ran
// or a quit ended the tick before it, and whether standard error shares the
// file or not: a kill right after the tick loses none.
TEST_F(FrameTickTest, LinesGatheredForAFileAreOutByTheTicksEnd) {
    struct Case {
        const char* name;
        bool quitInTheWait;
        bool sharedWithStandardError;
        const char* expected;
    };
    const Case cases[] = {
        {"frame", false, false, "before\nframe\n"},
        {"quit in the wait", true, false, "before\n"},
        {"frame, standard error on the same file", false, true, "before\nframe\n"},
        {"quit in the wait, standard error on the same file", true, true, "before\n"},
    };
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantor_tick_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path out = dir / "out";
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A duplicated descriptor shares its file offset with the first, so text written through
        // either is appended after the other's. Opening the file a second time would give a
        // separate offset, and the two outputs could overwrite each other.
        const int errFd = c.sharedWithStandardError ? dup(outFd)
                                                    : open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(outFd, 0);
        ASSERT_GE(errFd, 0);
        // A fork copies text still buffered in stdio. Unless it is flushed first, the child could
        // write the test runner's own output into the file being checked.
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(outFd, 1);
            dup2(errFd, 2);
            PumpFunctionProvider quitting{nullptr, [] { Process_State().running = false; }};
            const ProviderScope<IPumpProvider> installedPumps{Pump_SetProvider, c.quitInTheWait ? &quitting : nullptr};
            // Timer pacing gives the tick a wait, and the quitting pump is called only from there.
            Run_TickState().timingMethod = 0;
            SetFrame([] { Process_WriteStandardOutput("frame\n", 6); });
            Process_WriteStandardOutput("before\n", 7);
            Run_FrameTick();
            // This signal cannot be caught and runs no exit handlers or stdio flushes, so the file
            // holds just what was written out by the end of the tick. The exit after it keeps the
            // child from ever returning into the test runner.
            raise(SIGKILL);
            _exit(0);
        }
        close(outFd);
        close(errFd);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        std::ifstream in(out, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.expected);
    }
    std::filesystem::remove_all(dir);
}

// While held, the tick leaves out the step, the present and the resize work, so the resize
// countdown keeps its 2 until the hold ends. The debugger must still be polled.
TEST_F(FrameTickTest, DebuggerHoldSkipsTheFrameButNotAudioOrThePoll) {
    Run_FrameSettings().waitForDebugger = true;
    Run_TickState().resizeCountdown = 2;
    Run_FrameTick();
    // The stamp is still there because StartFrame, which would have cleared it, was not called
    // either.
    EXPECT_TRUE(AudioTicked());
    EXPECT_EQ(Count("step"), 0);
    EXPECT_EQ(Count("present"), 0);
    EXPECT_EQ(Count("apply size"), 0);
    EXPECT_EQ(Count("profiler end"), 1);
    EXPECT_EQ(Count("debugger"), 1);
    EXPECT_EQ(Run_TickState().resizeCountdown, 2);
}

// The step merely records the request; the tick acts on it after the frame. Ending the game makes
// the tick return before the debugger's poll, and the lock must be released on that way out too.
TEST_F(FrameTickTest, GameEndingRoomChangeSkipsThePollAndReleasesTheLock) {
    SetFrame([] {
        Log("step");
        Run_SetNewRoom(ROOM_CHANGE_END_GAME);
    });
    Run_FrameTick();
    EXPECT_EQ(Count("step"), 1);
    EXPECT_FALSE(Process_State().running) << "the room change ended the game";
    EXPECT_EQ(Count("debugger"), 0);
    EXPECT_TRUE(FrameLockFreeForOtherThreads());
}

// A pending change to a room turns vsync timing off, and 0 is a room like 3. The code that ends
// the game does not, so the test cannot be simply whether any change is pending.
TEST_F(FrameTickTest, PresentUsesVsyncTimingOnlyWithoutAPendingRoomChangeAndWithAutomaticDrawing) {
    const struct {
        int32_t roomChange;
        bool automaticDrawing;
        bool vsyncTiming;
    } cases[] = {
        {ROOM_CHANGE_NONE, true, true},
        {3, true, false},
        {0, true, false},
        {ROOM_CHANGE_END_GAME, true, true},
        {ROOM_CHANGE_NONE, false, false},
    };
    // The change is dropped once the present has seen it: no room is entered
    // and the game goes on.
    m_host.present = [](bool vsyncTiming, int32_t interval) {
        s_test->m_presents.push_back({vsyncTiming, interval});
        Run_SetNewRoom(ROOM_CHANGE_NONE);
    };
    for (const auto& c : cases) {
        Run_SetNewRoom(c.roomChange);
        Run_FrameSettings().automaticDrawing = c.automaticDrawing;
        Run_FrameTick();
        ASSERT_FALSE(m_presents.empty());
        EXPECT_EQ(m_presents.back().first, c.vsyncTiming) << c.roomChange << " " << c.automaticDrawing;
    }
}

// Each tick takes one from the countdown: 3 to 2 and 2 to 1 apply the size, 1 to 0 finishes the
// resize, and at 0 nothing more happens.
TEST_F(FrameTickTest, ResizeCountdownAppliesTheSizeThenFinishes) {
    Run_TickState().resizeCountdown = 3;
    std::vector<std::string> perTick;
    for (int i = 0; i < 4; ++i) {
        m_calls.clear();
        Run_FrameTick();
        // A tick that made both calls would show as "apply"; the third entry therefore also proves
        // that the finishing tick no longer applies the size.
        perTick.push_back(Count("apply size") ? "apply" : Count("finish resize") ? "finish" : "none");
    }
    EXPECT_EQ(perTick, (std::vector<std::string>{"apply", "apply", "finish", "none"}));
    EXPECT_EQ(Run_TickState().resizeCountdown, 0);
}

// Ticks 1 to 59 run a step each. The test at tick 60 finds the wallpaper covered, so steps stop
// and the next tests come at 70 and 80. Tick 80 runs the 60th step, and ticks 81 to 120 bring the
// total to 100. The test after 80 comes at 120, not 140: it follows the tick number, not the time
// since the last test.
TEST_F(FrameTickTest, CoveredWallpaperSkipsFramesAndIsTestedMoreOften) {
    Process_Settings().wallpaperMode = true;
    m_visibleAnswers = {false, false, true};
    int steps = 0;
    auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            const size_t before = m_stepTimes.size();
            Run_FrameTick();
            steps += static_cast<int>(m_stepTimes.size() - before);
        }
    };
    run(59);
    EXPECT_EQ(m_visibilityQueries, 0);
    EXPECT_EQ(steps, 59);
    run(1);  // tick 60: covered
    EXPECT_EQ(m_visibilityQueries, 1);
    EXPECT_EQ(steps, 59);
    EXPECT_TRUE(Run_TickState().occluded);
    EXPECT_EQ(Count("profiler begin"), Count("profiler end"));
    run(10);  // tick 70: still covered
    EXPECT_EQ(m_visibilityQueries, 2);
    EXPECT_EQ(steps, 59);
    run(10);  // tick 80: shows again
    EXPECT_EQ(m_visibilityQueries, 3);
    EXPECT_EQ(steps, 60);
    run(39);  // back to every 60 ticks: next test at tick 120
    EXPECT_EQ(m_visibilityQueries, 3);
    run(1);
    EXPECT_EQ(m_visibilityQueries, 4);
    EXPECT_EQ(steps, 100);
}

TEST_F(FrameTickTest, WithoutWallpaperModeVisibilityIsNeverTested) {
    // Long enough to pass ticks 60 and 120, both of which would test the visibility in wallpaper
    // mode.
    for (int i = 0; i < 120; ++i) Run_FrameTick();
    EXPECT_EQ(m_visibilityQueries, 0);
}

TEST_F(FrameTickTest, EscapingScriptExceptionEndsTheProcessThroughTheUnhandledPath) {
    SetFrame([] { throw ZMTSKException(CValue(42.0)); });
    // In this style the child process runs the test program afresh up to the expected exit instead
    // of going on from a bare fork, which matters when other threads may exist. The exit itself
    // happens in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Process_Settings().headless = true;
    EXPECT_EXIT(Run_FrameTick(), ::testing::ExitedWithCode(1), "");
}

// Unlike a script exception, this one is passed on to the caller. The frame lock is held while the
// step throws, so it has to be released as the exception leaves the tick; otherwise other threads
// could not take it again.
TEST_F(FrameTickTest, OtherExceptionsReachTheCallerUnlocked) {
    SetFrame([] { throw std::runtime_error("script error"); });
    EXPECT_THROW(Run_FrameTick(), std::runtime_error);
    EXPECT_TRUE(FrameLockFreeForOtherThreads());
}

}  // namespace
