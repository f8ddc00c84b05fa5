// JobManager: task tokens and their errors, main-thread jobs within a time
// budget (on a fake clock), queue growth, worker choice, and jobs on real
// worker threads ordered by tokens.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/core/timing.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/thread.h"
#include "platform/thread/native_thread.h"
#include "platform/time/fake/fake_clock.h"

namespace {

// A manager on a fake clock whose runtime errors are captured.
class JobManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are shared by the whole process, so the old value is kept here and put back
        // in TearDown; otherwise a test run later would inherit the headless mode.
        m_savedHeadless = Process_Settings().headless;
        Process_Settings().headless = true;  // no error form
        // Cleared before and after each test, so a latch set by an error one test provokes on
        // purpose does not carry over into the next.
        Error_ClearAbortLatch();
        // The fixture's members are built before SetUp runs, so the timing code starts with the
        // fake clock already in place.
        Timing_Init();
    }
    void TearDown() override {
        Error_ClearAbortLatch();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Process_Settings().headless = m_savedHeadless;
    }
    std::string Errors() const { return m_console.Text(); }

    // Declaration order matters here: the scope refers to the clock, and the manager comes last.
    // Members are destroyed in reverse, so the manager shuts down while the clock, its scope and
    // the console capture still exist.
    CFakeClock m_clock{1000000};
    ClockScope m_clockScope{m_clock};
    ConsoleCapture m_console{ReleaseConsole};
    JobManager m_jobs;

private:
    bool m_savedHeadless = false;
};

// Records which jobs ran, in order; a job may also spend fake time.
struct Recorder {
    // Has no lock, so recorded jobs may run on one thread only. The tests use them for main-thread
    // jobs, or for workers whose threads are not started.
    std::vector<int> order;
    // With a null clock a job takes no fake time, and the budget does not shrink however many jobs
    // run.
    CFakeClock* clock = nullptr;
    int64_t costUs = 0;
};
// The queue is handed only the address of this record, so both the record and its recorder must
// outlive the run of the job.
struct RecordedJob {
    Recorder* recorder;
    int number;
};
void RecordJob(void* data) {
    auto* job = static_cast<RecordedJob*>(data);
    // The number is recorded before the time is spent, so a job that overruns the budget still
    // shows up in the order.
    job->recorder->order.push_back(job->number);
    if (job->recorder->clock) job->recorder->clock->Advance(job->recorder->costUs);
}

TEST_F(JobManagerTest, TokensCountUpFromZeroAndGoAwayWithTheirLastHolder) {
    const int32_t a = m_jobs.CreateTaskToken();
    const int32_t b = m_jobs.CreateTaskToken();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    // The arguments after the data pointer are the token the job holds (-1 for none), the list of
    // tokens it waits for with its length, and whether it belongs to the main thread. A result of
    // 0 or more is the job's id.
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, a, nullptr, 0, true), 0);  // second holder of a
    m_jobs.ReleaseTaskToken(a);
    EXPECT_TRUE(m_jobs.TokenExists(a));  // the job still holds it
    // Running the job drops the last hold on a, while b is still held by the test that created it.
    m_jobs.RunMainThreadJobs(1000);
    EXPECT_FALSE(m_jobs.TokenExists(a));
    EXPECT_TRUE(m_jobs.TokenExists(b));
    EXPECT_EQ(Errors(), "");
}

TEST_F(JobManagerTest, ReleasingATokenTwiceReportsItMissingTheSecondTime) {
    const int32_t token = m_jobs.CreateTaskToken();
    m_jobs.ReleaseTaskToken(token);
    EXPECT_EQ(Errors(), "");
    // The first release removed the only holder. The message names token 0 because that is the
    // first number a new manager hands out.
    m_jobs.ReleaseTaskToken(token);
    EXPECT_NE(Errors().find("JobManager::ReleaseTaskToken() - token 0 doesn't exist"), std::string::npos) << Errors();
}

TEST_F(JobManagerTest, JobWithAnUnknownTokenIsReportedOnceAndStillRuns) {
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, 5, nullptr, 0, true), 0);
    EXPECT_NE(Errors().find("JobManager::AcquireTaskToken() - token 5 doesn't exist"), std::string::npos) << Errors();
    // The latch and the captured text are both reset, so the last check sees only what running the
    // job reports, not the error from submitting it.
    Error_ClearAbortLatch();
    m_console.Clear();
    m_jobs.RunMainThreadJobs(1000);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
    EXPECT_EQ(Errors(), "");  // the token it never held is not released
}

TEST_F(JobManagerTest, TokenCounterWrapsToZeroAndSkipsTokensStillInUse) {
    m_jobs.SetTokenCounter(INT32_MAX);
    EXPECT_EQ(m_jobs.CreateTaskToken(), INT32_MAX);
    // The counter goes from INT32_MAX to 0 and not to a negative number, since -1 stands for no
    // token in SubmitJob.
    EXPECT_EQ(m_jobs.CreateTaskToken(), 0);
    m_jobs.SetTokenCounter(INT32_MAX);
    EXPECT_EQ(m_jobs.CreateTaskToken(), 1);  // INT32_MAX and 0 are still held
    m_jobs.SetTokenCounter(-7);
    // With 0, 1 and INT32_MAX held, a negative counter must still give a token that is not
    // negative, and 2 is the lowest one free.
    EXPECT_EQ(m_jobs.CreateTaskToken(), 2);
}

TEST_F(JobManagerTest, InvalidSubmissionsAreRefused) {
    // A valid list, so that in the third call below the count of -1 is the only thing wrong. The
    // first call has no function, and the second claims one dependency but gives no list.
    const int32_t deps[1] = {0};
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    EXPECT_EQ(m_jobs.SubmitJob(nullptr, 0, nullptr, -1, nullptr, 0, true), -1);
    EXPECT_EQ(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 1, true), -1);
    EXPECT_EQ(m_jobs.SubmitJob(RecordJob, 0, &job, -1, deps, -1, true), -1);
    // A refused job must leave no trace in the queue, or the main thread would later try to run
    // it.
    EXPECT_EQ(m_jobs.MainThreadWorker()->queued.load(), 0);
}

TEST_F(JobManagerTest, JobIdsAreDistinctAndIncreasing) {
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    const int64_t first = m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, true);
    const int64_t second = m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, true);
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
}

TEST_F(JobManagerTest, DependentJobWaitsUntilTheTokenHolderHasRun) {
    Recorder recorder;
    RecordedJob waiting{&recorder, 1}, holder{&recorder, 2}, free{&recorder, 3};
    const int32_t token = m_jobs.CreateTaskToken();
    // Queued first, yet it cannot run at once: the token is held by the test now and by the holder
    // job later.
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &waiting, -1, &token, 1, true), 0);
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &holder, token, nullptr, 0, true), 0);
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &free, -1, nullptr, 0, true), 0);
    // Without this release the test itself would keep the token alive, and the waiting job would
    // stay blocked for the whole budget.
    m_jobs.ReleaseTaskToken(token);  // only the holder job keeps it now
    m_jobs.RunMainThreadJobs(1000);
    // Job 1 is passed over while blocked, job 2 runs and gives up the token, and then job 1 goes
    // ahead of job 3. A blocked job thus keeps its place and does not fall to the back.
    EXPECT_EQ(recorder.order, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(JobManagerTest, MainThreadJobsStopWhenTheBudgetIsSpent) {
    Recorder recorder{{}, &m_clock, 400};
    RecordedJob jobs[5] = {{&recorder, 0}, {&recorder, 1}, {&recorder, 2}, {&recorder, 3}, {&recorder, 4}};
    for (auto& job : jobs) ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, true), 0);
    // 400 µs each: 600 and 200 are left after the first two, the third overruns.
    EXPECT_EQ(m_jobs.RunMainThreadJobs(1000), 0);
    EXPECT_EQ(recorder.order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_jobs.MainThreadWorker()->queued.load(), 2);
    // Two jobs are left at 400 µs each, so 800 of the 10000 are spent and 9200 come back.
    EXPECT_EQ(m_jobs.RunMainThreadJobs(10000), 10000 - 800);
    EXPECT_EQ(recorder.order.size(), 5u);
}

TEST_F(JobManagerTest, BudgetOfZeroOrLessRunsNothing) {
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, true), 0);
    EXPECT_EQ(m_jobs.RunMainThreadJobs(0), 0);
    // A negative budget returns 0, not the negative number, so a caller can pass the result on as
    // time left.
    EXPECT_EQ(m_jobs.RunMainThreadJobs(-50), 0);
    EXPECT_TRUE(recorder.order.empty());
    EXPECT_EQ(m_jobs.RunMainThreadJobs(70), 70);  // a job that costs nothing leaves the whole budget
}

TEST_F(JobManagerTest, BlockedMainThreadJobsPollUntilTheBudgetEnds) {
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    const int32_t token = m_jobs.CreateTaskToken();
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, &token, 1, true), 0);
    const int64_t before = m_clock.NowUs();
    EXPECT_EQ(m_jobs.RunMainThreadJobs(5000), 0);
    // No job ran to move the fake clock, so the 5000 µs come from the manager's own waiting. It
    // must wait through the replaceable clock, or this loop would not end.
    EXPECT_EQ(m_clock.NowUs() - before, 5000);
    EXPECT_TRUE(recorder.order.empty());
    // The worker goes back to idle although its blocked job is still queued.
    EXPECT_EQ(m_jobs.MainThreadWorker()->state.load(), JOB_WORKER_IDLE);
    m_jobs.ReleaseTaskToken(token);
    m_jobs.RunMainThreadJobs(5000);
    EXPECT_EQ(recorder.order, std::vector<int>{1});
}

// The ring grows while it has wrapped round; jobs without dependencies still
// come out first in, first out.
TEST_F(JobManagerTest, QueueGrowsAcrossTheWrapAndKeepsItsOrder) {
    Recorder recorder;
    std::vector<RecordedJob> jobs;
    // Jobs are given the addresses of these elements, so the vector must not reallocate once the
    // first one has been submitted.
    jobs.reserve(40);
    for (int i = 0; i < 40; ++i) jobs.push_back({&recorder, i});
    int submitted = 0;
    for (; submitted < 6; ++submitted) m_jobs.SubmitJob(RecordJob, 0, &jobs[submitted], -1, nullptr, 0, true);
    Recorder* r = &recorder;
    r->clock = &m_clock;
    r->costUs = 100;
    // At 100 µs a job, 500 µs cover jobs 0 to 4. Job 5 stays queued, so the jobs added next run
    // past the end of the ring and begin again at its start.
    m_jobs.RunMainThreadJobs(500);  // five run: head moves along the ring of 8
    for (; submitted < 40; ++submitted) m_jobs.SubmitJob(RecordJob, 0, &jobs[submitted], -1, nullptr, 0, true);
    JobWorker* worker = m_jobs.MainThreadWorker();
    EXPECT_GE(worker->capacity, 36);
    // One job left over plus 34 new ones makes 35 waiting at once. The peak is the largest number
    // queued together, not the 40 submitted in total.
    EXPECT_EQ(worker->peak, 35);
    // At the old cost of 100 µs a budget of 1000 would end after ten jobs; at no cost all 35 run
    // in one call.
    r->costUs = 0;
    m_jobs.RunMainThreadJobs(1000);
    ASSERT_EQ(recorder.order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(recorder.order[static_cast<size_t>(i)], i);
}

TEST_F(JobManagerTest, MainThreadJobThatThrowsStillReleasesItsToken) {
    const int32_t token = m_jobs.CreateTaskToken();
    ASSERT_GE(m_jobs.SubmitJob([](void*) { throw std::runtime_error("job failed"); }, 0, nullptr, token, nullptr, 0,
                               true),
              0);
    m_jobs.ReleaseTaskToken(token);
    // On the main thread the exception reaches the caller of RunMainThreadJobs. The token and the
    // running job's id must be cleaned up on that path too, or jobs waiting for the token would
    // stay blocked.
    EXPECT_THROW(m_jobs.RunMainThreadJobs(1000), std::runtime_error);
    EXPECT_FALSE(m_jobs.TokenExists(token));
    EXPECT_EQ(m_jobs.MainThreadWorker()->runningJobId.load(), -1);
}

TEST_F(JobManagerTest, JobsGoToAnIdleWorkerElseTheFirstLeastBusy) {
    m_jobs.Init(3);  // threads not started: the jobs stay queued
    ASSERT_EQ(m_jobs.WorkerCount(), 3);
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    // Ties go to the lowest index. Jobs 0 to 2 each find an empty worker, then all three hold one
    // job and the round starts again at worker 0.
    const int expected[7] = {0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i) {
        ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, false), 0);
        int32_t total = 0;
        for (int w = 0; w < 3; ++w) total += m_jobs.Worker(w)->queued.load();
        ASSERT_EQ(total, i + 1);
        // Job 3 is the second on worker 0 (3 / 3 + 1 = 2), and job 6 is its third.
        EXPECT_EQ(m_jobs.Worker(expected[i])->queued.load(), i / 3 + 1) << "job " << i;
    }
    EXPECT_EQ(m_jobs.MainThreadWorker()->queued.load(), 0);
    // Shutting down frees the jobs that never ran.
}

TEST_F(JobManagerTest, JobsBeforeInitGoToTheMainThreadWorker) {
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    // The last argument asks for a worker thread, but before Init there is none to take the job.
    ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, false), 0);
    EXPECT_EQ(m_jobs.MainThreadWorker()->queued.load(), 1);
}

TEST_F(JobManagerTest, ManyWorkersAreProbedAtRandomAndAllGetWork) {
    m_jobs.Init(12);
    Recorder recorder;
    RecordedJob job{&recorder, 1};
    // No threads are started, so the counts only rise. 600 jobs over 12 workers average 50 each;
    // as the choice is random, the test asks only that no worker is left at 0.
    for (int i = 0; i < 600; ++i) ASSERT_GE(m_jobs.SubmitJob(RecordJob, 0, &job, -1, nullptr, 0, false), 0);
    int32_t total = 0;
    for (int w = 0; w < 12; ++w) {
        total += m_jobs.Worker(w)->queued.load();
        EXPECT_GT(m_jobs.Worker(w)->queued.load(), 0) << w;
    }
    EXPECT_EQ(total, 600);
}

TEST(JobManagerInitTest, DefaultWorkerCountLeavesTwoProcessorsFree) {
    JobManager jobs;
    jobs.Init();
    const int32_t processors = NativeThread_ProcessorCount();
    // With 8 processors this gives 6 workers; with 1, 2 or 3 it gives 1, so there is always a
    // worker.
    EXPECT_EQ(jobs.WorkerCount(), processors - 2 >= 1 ? processors - 2 : 1);
    jobs.Init(5);  // a second Init keeps the workers
    EXPECT_EQ(jobs.WorkerCount(), processors - 2 >= 1 ? processors - 2 : 1);
}

// Jobs on real worker threads, synchronised with latches only.
TEST(JobManagerThreadsTest, JobDependingOnAHeldTokenStartsOnlyAfterItsRelease) {
    JobManager jobs;
    jobs.Init(2);
    jobs.StartThreads();

    struct Shared {
        std::latch holderStarted{1};
        std::latch letHolderFinish{1};
        std::latch dependentDone{1};
        std::atomic<int> step{0};
        // The step numbers are plain ints. The holder writes its own before its token goes, the
        // dependent writes after that, and the test reads both only once dependentDone has opened.
        int holderEndStep = -1;
        int dependentStartStep = -1;
        char workerName[32] = {};
    } shared;

    const int32_t token = jobs.CreateTaskToken();
    ASSERT_GE(jobs.SubmitJob(
                  [](void* p) {
                      auto* s = static_cast<Shared*>(p);
                      // Read inside the job because the call names the thread it runs on.
                      NativeThread_GetCurrentName(s->workerName, sizeof s->workerName);
                      s->holderStarted.count_down();
                      s->letHolderFinish.wait();
                      // fetch_add returns the old value, so whoever comes first gets 0 and the
                      // other gets 1.
                      s->holderEndStep = s->step.fetch_add(1);
                  },
                  0, &shared, token, nullptr, 0, false),
              0);
    jobs.ReleaseTaskToken(token);
    // Once this returns the holder is running and stuck at its second latch, so the token stays
    // held while the dependent job is queued and checked.
    shared.holderStarted.wait();
    ASSERT_GE(jobs.SubmitJob(
                  [](void* p) {
                      auto* s = static_cast<Shared*>(p);
                      s->dependentStartStep = s->step.fetch_add(1);
                      s->dependentDone.count_down();
                  },
                  0, &shared, -1, &token, 1, false),
              0);
    EXPECT_TRUE(jobs.TokenExists(token));
    EXPECT_EQ(shared.step.load(), 0);  // held by the running job: the dependent cannot have started
    shared.letHolderFinish.count_down();
    shared.dependentDone.wait();
    EXPECT_EQ(shared.holderEndStep, 0);
    EXPECT_EQ(shared.dependentStartStep, 1);
    EXPECT_STREQ(shared.workerName, "Job Worker Thre");  // the system keeps 15 bytes
}

// Workers asked to start with the first job stay without threads through
// main-thread jobs, start all at once when a job is queued for one of them,
// and run it there.
TEST(JobManagerThreadsTest, ThreadsAskedToStartWithTheFirstJobStartWhenOneIsQueuedForThem) {
    JobManager jobs;
    jobs.Init(2);
    jobs.StartThreadsOnFirstJob();
    // Counts the workers whose thread handle is joinable, which tells a started thread from one
    // that is only prepared.
    const auto started = [&jobs] {
        int count = 0;
        for (int32_t i = 0; i < jobs.WorkerCount(); ++i) count += jobs.Worker(i)->thread->handle.Joinable() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(started(), 0);
    struct Shared {
        std::latch done{1};
        std::atomic<int> mainRuns{0};
        char workerName[32] = {};
    } shared;
    ASSERT_GE(jobs.SubmitJob([](void* p) { static_cast<Shared*>(p)->mainRuns.fetch_add(1); }, 0, &shared, -1,
                             nullptr, 0, true),
              0);
    // There is no fake clock in this test, so the budget is a real second, ample for one small
    // job.
    jobs.RunMainThreadJobs(1000000);
    EXPECT_EQ(shared.mainRuns.load(), 1);
    EXPECT_EQ(started(), 0);
    ASSERT_GE(jobs.SubmitJob(
                  [](void* p) {
                      auto* s = static_cast<Shared*>(p);
                      NativeThread_GetCurrentName(s->workerName, sizeof s->workerName);
                      s->done.count_down();
                  },
                  0, &shared, -1, nullptr, 0, false),
              0);
    // Checked as soon as SubmitJob returns: one queued job must already have started both threads,
    // not just the one that gets it.
    ASSERT_EQ(started(), 2);  // else the job would never run
    shared.done.wait();
    EXPECT_STREQ(shared.workerName, "Job Worker Thre");
    jobs.Shutdown();
    EXPECT_EQ(jobs.WorkerCount(), 0);

    // Never given a job, the workers are stopped and freed without threads.
    JobManager idle;
    idle.Init(2);
    idle.StartThreadsOnFirstJob();
    EXPECT_EQ(idle.Worker(0)->thread->handle.Joinable(), false);
}

TEST(JobManagerThreadsTest, EveryJobRunsExactlyOnceAcrossWorkersAndMainThread) {
    constexpr int kJobs = 400;
    JobManager jobs;
    jobs.Init(3);
    jobs.StartThreads();
    struct Shared {
        // Counts the main-thread jobs as well as those of the workers, so it opens only when all
        // 400 have run.
        std::latch done{kJobs};
        std::atomic<int> runs[kJobs] = {};
    } shared;
    struct Item {
        Shared* shared;
        int index;
    };
    // Sized once and not grown afterwards, so the item addresses given to the jobs stay valid.
    std::vector<Item> items(kJobs);
    for (int i = 0; i < kJobs; ++i) {
        items[static_cast<size_t>(i)] = {&shared, i};
        ASSERT_GE(jobs.SubmitJob(
                      [](void* p) {
                          auto* item = static_cast<Item*>(p);
                          item->shared->runs[item->index].fetch_add(1);
                          item->shared->done.count_down();
                      },
                      i, &items[static_cast<size_t>(i)], -1, nullptr, 0, i % 10 == 0),
                  0);
    }
    // The main-thread jobs run here; the rest on the workers.
    while (jobs.MainThreadWorker()->queued.load() > 0) jobs.RunMainThreadJobs(1000);
    shared.done.wait();
    // Counted per job because the latch alone cannot tell one job run twice and another left out
    // from a correct run.
    for (int i = 0; i < kJobs; ++i) EXPECT_EQ(shared.runs[i].load(), 1) << i;
}

TEST(JobManagerThreadsTest, WorkerKeepsRunningAfterAJobThrows) {
    JobManager jobs;
    // With a single worker, the second job must run on the same thread that caught the exception
    // from the first.
    jobs.Init(1);
    jobs.StartThreads();
    std::latch done{1};
    ConsoleCapture debug(DebugConsole);
    ASSERT_GE(jobs.SubmitJob([](void*) { throw std::runtime_error("x"); }, 0, nullptr, -1, nullptr, 0, false), 0);
    ASSERT_GE(jobs.SubmitJob([](void* p) { static_cast<std::latch*>(p)->count_down(); }, 0, &done, -1, nullptr, 0,
                             false),
              0);
    done.wait();
    // Shut down before the text is read, so the worker is no longer writing to the console.
    jobs.Shutdown();
    EXPECT_NE(debug.Text().find("a job ended with an exception"), std::string::npos);
}

}  // namespace
