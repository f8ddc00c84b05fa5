// Fixture of the object-base and collector tests: name tables, a
// deterministic collector (threaded release off, generation 0), services
// restored after each test, and the heap's invariants checked on request.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "engine/core/process.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/runner_provider.h"
#include "engine/value/variable_names.h"
#include "platform/time/clock.h"
#include "tests/support/value_fixture.h"

// A clock that moves on by a fixed step at every read, so marking runs out
// of its budget after a known amount of work and never waits.
class SteppingClock final : public IClock {
public:
    explicit SteppingClock(int64_t step) : m_step(step) {}
    int64_t NowUs() override { return m_now.fetch_add(m_step) + m_step; }
    int SleepUs(int64_t us) override {
        m_now += us;
        return 0;
    }
    void Pause(int64_t us) override { m_now += us; }

private:
    std::atomic<int64_t> m_now{1000000};
    int64_t m_step;
};

class GCTestBase : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        GC_FreeAll();
        m_runner = Runner_SetProvider(nullptr);
        m_headless = GC_IsHeadless();
        GC_SetHeadless(false);
        m_objectModelOn = JS_ObjectModelOn();
        m_running = Process_State().running;
        // Bare objects, and the dispose calls of a running game.
        JS_SetObjectModelOn(false);
        Process_State().running = true;
        Variable_InitTables(0, 64, 0);
        GC_SetThreadedRelease(false);
        GC_SetCurrentGeneration(0);
    }
    void TearDown() override {
        GC_FreeAll();
        // The name map's existence turns reports into script exceptions
        //: leave the tables as the test found them.
        Variable_FreeTables();
        Runner_SetProvider(m_runner);
        GC_SetHeadless(m_headless);
        JS_SetObjectModelOn(m_objectModelOn);
        Process_State().running = m_running;
        ValueTest::TearDown();
    }

    static ZMObjectBase* NewStruct() { return ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false); }
    static int32_t Id(const char* name) { return Variable_GetId(nullptr, name); }
    // Steps the open cycle to its end, at most 10,000 steps, checking the
    // heap after each; returns the steps taken.
    static int StepToCycleEnd() {
        int steps = 0;
        while (GC_CycleInProgress() && steps < 10000) {
            GC_Update(-1);
            ++steps;
            EXPECT_EQ(GC_CheckInvariants(), "");
        }
        return steps;
    }
    // Collects generation g completely and checks the heap.
    static void Collect(int g) {
        GC_Update(g);
        GC_WaitForThread();
        EXPECT_EQ(GC_CheckInvariants(), "");
    }

private:
    IRunnerProvider* m_runner = nullptr;
    bool m_headless = false;
    bool m_objectModelOn = false;
    bool m_running = false;
};
