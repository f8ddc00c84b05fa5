// Job manager: per-worker job rings, task tokens and the worker loop.
#include "engine/memory/job_manager.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <exception>
#include <new>
#include <random>
#include <thread>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/timing.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/thread.h"
#include "engine/memory/memory_state.h"
#include "platform/thread/native_thread.h"
#include "platform/time/clock.h"

// Runs submitted jobs on worker threads or through the main-thread worker, holding each back until
// the task tokens it depends on are gone. SubmitJob builds a job record and puts it in one
// worker's ring; WorkerLoop, RunReadyMainThreadJobs and RunMainThreadJobs take jobs out through
// RunOneJob. A token is a reference count in m_tokens, and its removal is what lets waiting jobs
// run. Each ring is guarded by its worker's lock and the tokens by m_lock. m_lock may be taken
// while a worker's lock is held, so the two must not be taken in the opposite order.
JobManager* g_pJobManager = nullptr;

namespace {
constexpr const char* kRecordSource = "Platform\\MemoryManager";
constexpr const char* kJobSource = "Platform\\JobManager";
constexpr int32_t kInitialCapacity = 8;
// Queueing a job does not wake a sleeping worker, so this is also roughly the delay an idle worker
// adds before it notices one.
constexpr int64_t kIdleSleepUs = 250;


// Each thread has its own generator, so no lock is needed. The count must be above zero, as it is
// the divisor.
int32_t RandomIndex(int32_t count) {
    thread_local std::minstd_rand engine(std::random_device{}());
    return static_cast<int32_t>(engine() % static_cast<uint32_t>(count));
}

// Frees memory only. A reference held through job->token is not given back here, so RunOneJob and
// SubmitJob's failure path release it first.
void FreeJob(Job* job) {
    MemoryManager::Free(job->dependencies);
    MemoryManager::Free(job);
}

// Doubles the ring (2 when empty). Entries that had wrapped round to the
// front move to just after the old end, so head..tail stays contiguous.
bool GrowQueue(JobWorker* worker) {
    const int32_t oldCapacity = worker->capacity;
    if (oldCapacity > INT32_MAX / 2) return false;
    const int32_t capacity = oldCapacity > 0 ? oldCapacity * 2 : 2;
    Job** queue = static_cast<Job**>(
        MemoryManager::Realloc(worker->queue, sizeof(Job*) * static_cast<size_t>(capacity), kJobSource, __LINE__));
    if (!queue) return false;
    // With capacity 8, head 5 and tail 4, the entries at 0 to 3 are copied to 8 to 11 and tail
    // becomes 12 in a ring of 16. An unwrapped ring needs no move.
    if (worker->tail < worker->head) {
        std::memcpy(queue + oldCapacity, queue, sizeof(Job*) * static_cast<size_t>(worker->tail));
        worker->tail += oldCapacity;
    }
    worker->queue = queue;
    worker->capacity = capacity;
    return true;
}

int64_t WorkerLoop(Thread* thread) {
    JobWorker* worker = static_cast<JobWorker*>(thread->userData);
    while (!thread->StopRequested()) {
        bool ran = false;
        // Reading the count first spares an idle worker from taking the ring's lock on every pass.
        if (worker->queued.load(std::memory_order_acquire) > 0) {
            worker->state.store(JOB_WORKER_RUNNING, std::memory_order_release);
            try {
                ran = worker->manager->RunOneJob(worker);
            } catch (...) {
                // Nothing on a worker thread can take the exception; the job
                // has been freed and its token released, so carry on.
                DebugConsole->Output("Job Worker Thread %d: a job ended with an exception\n", worker->index);
                // Counts as work done, so the loop goes straight to the next job instead of
                // sleeping.
                ran = true;
            }
        }
        // Also reached when jobs are queued but all of them still wait on tokens; they are tried
        // again after the sleep.
        if (!ran) {
            worker->state.store(JOB_WORKER_IDLE, std::memory_order_release);
            // Idle back-off on the real clock: it paces nothing the game can
            // see, and a fake clock installed by a test must not be advanced
            // by worker threads.
            std::this_thread::sleep_for(std::chrono::microseconds(kIdleSleepUs));
        }
    }
    return 0;
}
}  // namespace

JobManager::JobManager() : m_tokens(kTokenBuckets) {
    // The main-thread worker exists from the start, so a job submitted before
    // Init has somewhere to go.
    m_mainWorker = NewWorker(-1);
}

JobManager::~JobManager() {
    // Shutdown keeps the main-thread worker so that jobs can still be submitted afterwards; only
    // the destructor deletes it.
    Shutdown();
    if (m_mainWorker) DeleteWorker(m_mainWorker);
}

// Index -1 makes a worker without a thread. Null means the record itself could not be allocated; a
// failed ring leaves capacity 0, which SubmitJob grows later, and a failed thread record leaves
// `thread` null, which Init checks.
JobWorker* JobManager::NewWorker(int32_t index) {
    void* place = MemoryManager::Alloc(sizeof(JobWorker), kRecordSource, __LINE__, true);
    if (!place) return nullptr;
    JobWorker* worker = new (place) JobWorker();
    worker->index = index;
    worker->manager = this;
    worker->queue = static_cast<Job**>(
        MemoryManager::Alloc(sizeof(Job*) * kInitialCapacity, kJobSource, __LINE__, true));
    worker->capacity = worker->queue ? kInitialCapacity : 0;
    if (index >= 0) {
        void* threadPlace = MemoryManager::Alloc(sizeof(Thread), kRecordSource, __LINE__, true);
        if (threadPlace) worker->thread = new (threadPlace) Thread();
    }
    return worker;
}

void JobManager::DeleteWorker(JobWorker* worker) {
    if (worker->thread) {
        // Must come before the ring is emptied and the worker freed, because WorkerLoop uses both
        // until it returns.
        worker->thread->~Thread();  // stops and waits for a running thread
        MemoryManager::Free(worker->thread);
    }
    {
        // The inner scope releases the lock before ~JobWorker destroys it.
        MutexLock lock(worker->lock);
        for (int32_t n = worker->queued.load(); n > 0; --n) {
            FreeJob(worker->queue[worker->head]);
            worker->head = (worker->head + 1) % worker->capacity;
        }
        worker->queued.store(0);
    }
    MemoryManager::Free(worker->queue);
    worker->~JobWorker();
    MemoryManager::Free(worker);
}

void JobManager::Init(int32_t workerCount) {
    if (m_workers) return;
    if (workerCount <= 0) {
        // Leaves two processors for other threads: 8 processors give 6 workers, while 2 would give
        // none and are raised to 1.
        workerCount = NativeThread_ProcessorCount() - 2;
        if (workerCount < 1) workerCount = 1;
    }
    m_workers = static_cast<JobWorker**>(
        MemoryManager::Alloc(sizeof(JobWorker*) * static_cast<size_t>(workerCount), kRecordSource, __LINE__, true));
    if (!m_workers) return;
    int32_t created = 0;
    while (created < workerCount) {
        JobWorker* worker = NewWorker(created);
        // The first failure ends creation, and the workers made so far are kept. With none at all,
        // SubmitJob sends everything to the main-thread worker.
        if (!worker) break;
        if (!worker->thread) {
            DeleteWorker(worker);
            break;
        }
        m_workers[created++] = worker;
    }
    // Every worker below this count has a thread record, so StartThreads and Shutdown use it
    // without a test.
    m_workerCount = created;
    if (!m_mainWorker) m_mainWorker = NewWorker(-1);
    MutexLock lock(m_lock);
    // Numbering starts again from 0 and the table is emptied, so tokens created before Init do not
    // survive it.
    m_nextToken = 0;
    m_tokens.Clear();
}

void JobManager::StartThreads() {
    for (int32_t i = 0; i < m_workerCount; ++i) {
        Thread* thread = m_workers[i]->thread;
        // A thread that is running, or whose handle is still to be joined, is left alone, so
        // another call starts only the rest.
        if (thread->running.load() || thread->handle.Joinable()) continue;
        // A stop request left standing would end WorkerLoop at its first test.
        thread->stopRequest.store(0);
        thread->Start(WorkerLoop, m_workers[i], "Job Worker Thread", 1);
    }
}

void JobManager::Shutdown() {
    // All threads are asked to stop before any is waited for, so they wind down together. No
    // worker is deleted until every wait is over, as a job still running may submit to another
    // worker's ring.
    for (int32_t i = 0; i < m_workerCount; ++i) m_workers[i]->thread->RequestStop();
    for (int32_t i = 0; i < m_workerCount; ++i) m_workers[i]->thread->Wait();
    for (int32_t i = 0; i < m_workerCount; ++i) DeleteWorker(m_workers[i]);
    MemoryManager::Free(m_workers);
    // A null array lets Init run again, and the zero count sends later submissions to the
    // main-thread worker.
    m_workers = nullptr;
    m_workerCount = 0;
    if (m_mainWorker) {
        MutexLock lock(m_mainWorker->lock);
        for (int32_t n = m_mainWorker->queued.load(); n > 0; --n) {
            FreeJob(m_mainWorker->queue[m_mainWorker->head]);
            m_mainWorker->head = (m_mainWorker->head + 1) % m_mainWorker->capacity;
        }
        m_mainWorker->queued.store(0);
        m_mainWorker->head = m_mainWorker->tail = 0;
    }
    MutexLock lock(m_lock);
    // Jobs dropped from the rings never released their tokens, so the whole table is emptied once
    // they are gone.
    m_tokens.Clear();
}

void JobManager::SetTokenCounter(int32_t next) {
    MutexLock lock(m_lock);
    // Negative numbers are kept out because SubmitJob takes a negative token to mean none. Moving
    // the counter back is allowed, since CreateTaskToken skips numbers still in use.
    m_nextToken = next < 0 ? 0 : next;
}

int32_t JobManager::CreateTaskToken() {
    MutexLock lock(m_lock);
    int32_t token;
    // After the counter has wrapped, a token still in use is never handed out twice.
    do {
        token = m_nextToken;
        // Wraps to 0 by hand, as adding to INT32_MAX would overflow.
        m_nextToken = m_nextToken == INT32_MAX ? 0 : m_nextToken + 1;
    } while (m_tokens.Find(token));
    // The first reference belongs to the caller, who gives it back with ReleaseTaskToken.
    m_tokens.Insert(token, 1);
    return token;
}

// Adds a reference only to a token that still exists; once the last one is released, the token
// cannot be revived this way.
bool JobManager::AcquireTaskToken(int32_t token) {
    MutexLock lock(m_lock);
    int32_t* count = m_tokens.FindValue(token);
    if (!count) {
        ReportError("JobManager::AcquireTaskToken() - token %d doesn't exist\n", token);
        return false;
    }
    ++*count;
    return true;
}

void JobManager::ReleaseTaskToken(int32_t token) {
    MutexLock lock(m_lock);
    int32_t* count = m_tokens.FindValue(token);
    if (!count) {
        ReportError("JobManager::ReleaseTaskToken() - token %d doesn't exist\n", token);
    } else if (*count == 1) {
        // The entry is removed rather than left at 0, because IsRunnable tests for presence, not
        // for the count. A created token has count 1, a job submitted with it makes 2, and
        // whichever of creator and job releases last removes it.
        m_tokens.Remove(token);
    } else if (*count <= 0) {
        ReportError("JobManager::ReleaseTaskToken() - token %d has invalid refcount %d - have you missed an acquire?\n",
                    token, *count - 1);
    } else {
        --*count;
    }
}

bool JobManager::TokenExists(int32_t token) {
    MutexLock lock(m_lock);
    return m_tokens.Find(token) != nullptr;
}

// Looks at up to kMaxProbes workers and takes the first with an empty ring, else the shortest ring
// seen. With more workers than probes the picks are random and may repeat. The counts are read
// without the rings' locks, so they may be out of date by the time the job is queued.
JobWorker* JobManager::ChooseWorker() {
    const int32_t probes = m_workerCount < kMaxProbes ? m_workerCount : kMaxProbes;
    JobWorker* best = nullptr;
    int32_t bestQueued = INT32_MAX;
    for (int32_t probe = 0; probe < probes; ++probe) {
        JobWorker* worker = m_workers[m_workerCount > kMaxProbes ? RandomIndex(m_workerCount) : probe];
        const int32_t queued = worker->queued.load(std::memory_order_acquire);
        if (queued == 0) return worker;
        if (queued < bestQueued) {
            best = worker;
            bestQueued = queued;
        }
    }
    return best;
}

// Gives the job's id, or -1 when nothing was queued. Nothing waits here for dependencies; they are
// tested when a worker looks for a job to run.
int64_t JobManager::SubmitJob(JobCallback callback, int64_t value, void* userData, int32_t token,
                              const int32_t* dependencies, int32_t dependencyCount, bool onMainThread) {
    if (!callback) return -1;
    if (dependencyCount < 0 || (dependencyCount > 0 && !dependencies)) return -1;
    JobWorker* worker = onMainThread || m_workerCount == 0 ? m_mainWorker : ChooseWorker();
    if (!worker) return -1;
    // The plain load keeps later submissions cheap. When several threads submit at once, the
    // exchange gives true to just one of them, and that one starts the threads.
    if (worker != m_mainWorker && m_startOnFirstJob.load(std::memory_order_acquire) &&
        m_startOnFirstJob.exchange(false, std::memory_order_acq_rel))
        StartThreads();

    Job* job = static_cast<Job*>(MemoryManager::Alloc(sizeof(Job), kRecordSource, __LINE__, true));
    if (!job) return -1;
    // Only uniqueness matters, so relaxed order is enough. A submission that fails later still
    // uses up its id.
    job->id = Memory_State().nextJobId.fetch_add(1, std::memory_order_relaxed);
    job->callback = callback;
    job->value = value;
    job->userData = userData;
    job->token = -1;
    job->dependencyCount = 0;
    job->dependencies = nullptr;
    if (dependencyCount > 0) {
        job->dependencies = static_cast<int32_t*>(
            MemoryManager::Alloc(sizeof(int32_t) * static_cast<size_t>(dependencyCount), kJobSource, 255, false));
        if (!job->dependencies) {
            FreeJob(job);
            return -1;
        }
        // The record keeps its own copy, so the caller's array need not outlive this call.
        std::memcpy(job->dependencies, dependencies, sizeof(int32_t) * static_cast<size_t>(dependencyCount));
        job->dependencyCount = dependencyCount;
    }
    // A token that could not be acquired is not held, so running the job
    // does not release it a second time.
    if (token >= 0) {
        try {
            // Must happen before the job is queued: a worker could otherwise finish it, and look
            // for the token to release, before the reference was taken.
            if (AcquireTaskToken(token)) job->token = token;
        } catch (...) {
            // The job is in no ring yet, so nothing else would free it.
            FreeJob(job);
            throw;
        }
    }

    const int64_t id = job->id;  // the job may run and be freed as soon as it is queued
    {
        MutexLock lock(worker->lock);
        // One slot is kept free, so a ring with jobs in it never has head equal to tail, and
        // GrowQueue can tell a wrapped ring by tail being below head. With capacity 8, the
        // submission that finds 7 queued grows the ring to 16. A capacity of 0 passes the test too
        // (0 >= -1) and grows to 2.
        if (worker->queued.load() >= worker->capacity - 1 && !GrowQueue(worker)) {
            if (job->token >= 0) ReleaseTaskToken(job->token);
            FreeJob(job);
            return -1;
        }
        worker->queue[worker->tail] = job;
        worker->tail = (worker->tail + 1) % worker->capacity;
        const int32_t queued = worker->queued.fetch_add(1, std::memory_order_acq_rel) + 1;
        if (queued > worker->peak) worker->peak = queued;
    }
    return id;
}

// A dependency is met when its token is not in the table, whether it was released or never
// existed. A job must not depend on the token it holds itself, since that is released only after
// it has run.
bool JobManager::IsRunnable(const Job* job) {
    for (int32_t i = 0; i < job->dependencyCount; ++i) {
        MutexLock lock(m_lock);
        if (m_tokens.Find(job->dependencies[i])) return false;
    }
    return true;
}

Job* JobManager::TakeRunnableJob(JobWorker* worker) {
    MutexLock lock(worker->lock);
    // The count changes only under this lock, so it holds for the whole scan.
    const int32_t queued = worker->queued.load(std::memory_order_acquire);
    for (int32_t k = 0; k < queued; ++k) {
        const int32_t position = (worker->head + k) % worker->capacity;
        Job* job = worker->queue[position];
        if (!IsRunnable(job)) continue;
        // The head job fills the gap, so the ring stays contiguous without shifting the rest. If A
        // and B wait and C can run, taking C leaves B, A: the scan starts at the head, but waiting
        // jobs may change order.
        if (position != worker->head) worker->queue[position] = worker->queue[worker->head];
        worker->head = (worker->head + 1) % worker->capacity;
        worker->queued.fetch_sub(1, std::memory_order_acq_rel);
        return job;
    }
    return nullptr;
}

// False means nothing was queued or nothing could run yet. An exception from the callback reaches
// the caller after the token has been released and the record freed.
bool JobManager::RunOneJob(JobWorker* worker) {
    if (!worker || worker->queued.load(std::memory_order_acquire) == 0) return false;
    Job* job = TakeRunnableJob(worker);
    if (!job) return false;

    // The record goes, and the running id is cleared, on every way out.
    struct Finish {
        JobWorker* worker;
        Job* job;
        ~Finish() {
            worker->runningJobId.store(-1, std::memory_order_release);
            FreeJob(job);
        }
    } finish{worker, job};

    worker->runningJobId.store(job->id, std::memory_order_release);
    try {
        // No lock is held here, so the callback may itself submit jobs or create and release
        // tokens.
        job->callback(job->userData);
    } catch (...) {
        // The token still goes, or every job waiting on it would wait forever.
        if (job->token >= 0) ReleaseTaskToken(job->token);
        throw;
    }
    // Comes before `finish` frees the record, which still holds the token number.
    if (job->token >= 0) ReleaseTaskToken(job->token);
    return true;
}

int32_t JobManager::RunReadyMainThreadJobs() {
    JobWorker* worker = m_mainWorker;
    if (!worker) return 0;
    // The count taken here caps the loop, so a job that submits another main-thread job does not
    // prolong this call. It ends sooner when no queued job can run.
    const int64_t queued = worker->queued.load(std::memory_order_acquire);
    int32_t ran = 0;
    worker->state.store(JOB_WORKER_RUNNING, std::memory_order_release);
    while (ran < queued && RunOneJob(worker)) ++ran;
    worker->state.store(JOB_WORKER_IDLE, std::memory_order_release);
    return ran;
}

// Returns the part of the budget left over. The time is checked only between jobs: a 500 us job in
// a budget of 2000 leaves 1500, while one of 3000 runs to its end and leaves 0. Jobs queued during
// the call are run too while time remains.
int64_t JobManager::RunMainThreadJobs(int64_t budgetUs) {
    JobWorker* worker = m_mainWorker;
    if (budgetUs <= 0) return 0;
    if (!worker) return budgetUs;
    const int64_t start = Timing_GetTimeUs();
    int64_t left = budgetUs;
    while (left > 0 && worker->queued.load(std::memory_order_acquire) > 0) {
        worker->state.store(JOB_WORKER_RUNNING, std::memory_order_release);
        if (!RunOneJob(worker)) {
            // Nothing runnable yet: a worker thread may still release the
            // token it waits on, so poll again until the budget is spent.
            worker->state.store(JOB_WORKER_IDLE, std::memory_order_release);
            Clock_Pause(left);
        }
        // Measured from the start each time, so waiting counts against the budget as well as
        // running.
        left = budgetUs - (Timing_GetTimeUs() - start);
    }
    worker->state.store(JOB_WORKER_IDLE, std::memory_order_release);
    return left > 0 ? left : 0;
}
