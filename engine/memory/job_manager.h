// JobManager: queued jobs run on worker threads or, when asked, on the main
// thread inside the frame wait. Task tokens order jobs: a job waits while any
// token it depends on still exists, and a token goes away when its last
// holder releases it.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/memory/hash_map.h"
#include "engine/memory/mutex.h"

struct Thread;
class JobManager;

using JobCallback = void (*)(void* userData);

struct Job {
    int64_t id;
    JobCallback callback;
    int64_t value;          // kept with the job; the callback gets only userData
    void* userData;
    int32_t token;          // task token the job holds until it has run; -1: none
    int32_t dependencyCount;
    int32_t* dependencies;  // tokens that must be gone before the job runs
};

enum JobWorkerState : int32_t { JOB_WORKER_RUNNING = 1, JOB_WORKER_IDLE = 2 };

struct JobWorker {
    Thread* thread = nullptr;         // none for the main-thread worker
    Job** queue = nullptr;            // ring of queued jobs
    int32_t head = 0;
    int32_t tail = 0;
    std::atomic<int32_t> queued{0};
    int32_t capacity = 0;
    int32_t peak = 0;
    int32_t index = -1;               // -1: the main-thread worker
    std::atomic<int32_t> state{JOB_WORKER_IDLE};
    std::atomic<int64_t> runningJobId{-1};
    Mutex lock{"JobWorker"};
    JobManager* manager = nullptr;
};

class JobManager {
public:
    static constexpr int32_t kTokenBuckets = 128;
    static constexpr int32_t kMaxProbes = 8;

    JobManager();
    ~JobManager();
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // Creates the workers: `workerCount`, or max(processors - 2, 1) when 0 or
    // less. A manager that already has workers keeps them.
    void Init(int32_t workerCount = 0);
    // Starts every worker's thread ("Job Worker Thread", normal priority).
    void StartThreads();
    // Has the worker threads started with the first job queued for one of
    // them, so a run that queues none never starts (nor polls with) them.
    void StartThreadsOnFirstJob() { m_startOnFirstJob.store(true, std::memory_order_release); }
    // Stops and waits for the worker threads and frees every queued job
    // without running it. The destructor does this too.
    void Shutdown();

    // Queues a job; returns its id, or -1 when the callback is null, the
    // dependency list is invalid or the queue cannot grow. Main-thread jobs,
    // and every job while there are no workers, go to the main-thread worker.
    int64_t SubmitJob(JobCallback callback, int64_t value, void* userData, int32_t token,
                      const int32_t* dependencies, int32_t dependencyCount, bool onMainThread);

    int32_t CreateTaskToken();
    void ReleaseTaskToken(int32_t token);
    // Whether a token still exists (some holder has not released it).
    bool TokenExists(int32_t token);

    // Runs main-thread jobs for at most `budgetUs`; returns the time left (not
    // below 0).
    int64_t RunMainThreadJobs(int64_t budgetUs);
    // Runs the main-thread jobs that can run now, waiting for none, at most
    // as many as were queued when it began; returns how many ran.
    int32_t RunReadyMainThreadJobs();

    int32_t WorkerCount() const { return m_workerCount; }
    JobWorker* Worker(int32_t index) const {
        return index >= 0 && index < m_workerCount ? m_workers[index] : nullptr;
    }
    JobWorker* MainThreadWorker() const { return m_mainWorker; }
    // Sets the next token to hand out (restarting a session; tests).
    void SetTokenCounter(int32_t next);

    // Runs one runnable job of `worker`; false when none is runnable.
    bool RunOneJob(JobWorker* worker);

private:
    bool AcquireTaskToken(int32_t token);
    JobWorker* ChooseWorker();
    bool IsRunnable(const Job* job);
    Job* TakeRunnableJob(JobWorker* worker);
    JobWorker* NewWorker(int32_t index);
    void DeleteWorker(JobWorker* worker);

    JobWorker** m_workers = nullptr;
    int32_t m_workerCount = 0;
    JobWorker* m_mainWorker = nullptr;
    int32_t m_nextToken = 0;
    CTokenMap m_tokens;
    Mutex m_lock{"JobManager"};
    std::atomic<bool> m_startOnFirstJob{false};
};

// The process's job manager, once start-up has created it; null before.
extern JobManager* g_pJobManager;
