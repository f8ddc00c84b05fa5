// libcurl transfers on up to eight worker threads.
#include "platform/net/http_transfer.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/net_guard.h"

namespace {

constexpr size_t kMaxWorkers = 8;
constexpr std::chrono::seconds kIdleTime{2};
// How long a worker that has just finished a transfer looks for the next one
// before it sleeps: a starter that answers each finished transfer with a new
// one then finds the worker awake.
constexpr std::chrono::microseconds kLingerTime{200};
constexpr const char* kRefusedError = "destination outside loopback refused";

struct Pool {
    std::mutex lock;
    std::deque<std::shared_ptr<HttpTransfer>> queue;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::vector<Worker> workers;
    size_t running = 0;  // workers alive
    size_t idle = 0;     // workers waiting for a transfer
    std::atomic<size_t> wakeups{0};  // idle workers called back to work (changed under the lock)
    size_t busy = 0;     // transfers queued or running
    std::condition_variable work;
    std::atomic<bool> stopping{false};  // also read by the transfers' progress checks without the lock
    int32_t connectMs = 30000;
    int32_t totalMs = 120000;
};

// Never destroyed: a worker still waiting at exit must not meet a destroyed pool
// (the game's shut-down stops them with HttpTransfer_Shutdown first).
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

bool GlobalInit() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    if (t->response.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->response.insert(t->response.end(), data, data + n);
    t->received.store(static_cast<int64_t>(t->response.size()));
    t->receiving.store(true);  // after the count: a progress map never reports none
    return n;
}

// With the loopback guard on: false (after the guard's report) when the
// URL names a host outside loopback. No look-up is made to find out.
bool GuardAllowsUrl(const std::string& url) {
    if (!NetGuard_On()) return true;
    CURLU* parsed = curl_url();
    char* host = nullptr;
    bool allowed = true;
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        allowed = NetGuard_AllowHost("HTTP request", host);
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

// A redirect's target, checked before libcurl looks its host up.
bool GuardAllowsRedirect(const std::string& line) {
    static const char kLocation[] = "location:";
    if (!NetGuard_On() || line.size() < sizeof kLocation - 1) return true;
    for (size_t i = 0; i + 1 < sizeof kLocation; ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != kLocation[i]) return true;
    }
    size_t start = sizeof kLocation - 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    const std::string target = line.substr(start);
    // A relative target stays on the host already allowed.
    if (target.compare(0, 2, "//") == 0) return GuardAllowsUrl("http:" + target);
    if (target.find("://") == std::string::npos) return true;
    return GuardAllowsUrl(target);
}

// Every connection libcurl opens, checked by the loopback guard.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    NetAddress to;
    if (address->family == AF_INET6 && address->addrlen >= sizeof(sockaddr_in6)) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        std::memcpy(to.bytes, &in6->sin6_addr, 16);
        to.port = ntohs(in6->sin6_port);
    } else if (address->family == AF_INET && address->addrlen >= sizeof(sockaddr_in)) {
        const auto* in4 = reinterpret_cast<const sockaddr_in*>(&address->addr);
        to.bytes[10] = to.bytes[11] = 0xFF;
        std::memcpy(to.bytes + 12, &in4->sin_addr, 4);
        to.port = ntohs(in4->sin_port);
    }
    if (!NetGuard_Allow("HTTP connect", to)) {
        static_cast<HttpTransfer*>(user)->refused = true;
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::string& status = t->headerLines.empty() ? line : t->headerLines.front();
    const size_t code = status.find(' ');
    const bool redirect = code != std::string::npos && code + 1 < status.size() && status[code + 1] == '3';
    if (redirect && !GuardAllowsRedirect(line)) {
        t->refused = true;
        return 0;  // stops the transfer before the redirect is followed
    }
    if (line.compare(0, 5, "HTTP/") == 0) t->headerLines.clear();  // a new response (after a redirect)
    if (!line.empty()) t->headerLines.push_back(line);
    static const char kLength[] = "content-length:";
    if (line.size() > sizeof kLength - 1) {
        bool match = true;
        for (size_t i = 0; i + 1 < sizeof kLength && match; ++i) {
            match = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kLength[i];
        }
        if (match) t->contentLength.store(std::atoll(line.c_str() + sizeof kLength - 1));
    }
    return n;
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return ThePool().stopping.load(std::memory_order_relaxed) ? 1 : 0;
}

// The worker's handle, made on its first transfer: each transfer starts from
// the handle's default options, and the handle keeps its open connections
// and host look-ups for the worker's next transfers.
void Perform(CURL*& curl, HttpTransfer* t, int32_t connectMs, int32_t totalMs) {
    if (!GuardAllowsUrl(t->url)) {
        t->failed = true;
        t->refused = true;
        t->error = kRefusedError;
        return;
    }
    if (curl == nullptr) curl = curl_easy_init();
    if (curl == nullptr) {
        t->failed = true;
        t->error = "curl_easy_init failed";
        return;
    }
    curl_easy_reset(curl);
    curl_slist* headers = nullptr;
    for (const std::string& h : t->headers) headers = curl_slist_append(headers, h.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(totalMs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vantor");
    if (NetGuard_On()) {
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, t);
    }
    if (t->method != "GET") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, t->method.c_str());
    if (t->method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (t->hasBody) {
        if (t->formBody) headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t->body.data());
    }
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    t->status = static_cast<int32_t>(code);
    if (rc != CURLE_OK) {
        t->failed = true;
        t->error = t->tooLarge ? "response body larger than the limit" : curl_easy_strerror(rc);
        if (t->refused) t->error = kRefusedError;

    }
    curl_slist_free_all(headers);
}

// A worker's easy handle, cleaned up when the worker ends.
struct WorkerHandle {
    CURL* curl = nullptr;
    WorkerHandle() = default;
    WorkerHandle(const WorkerHandle&) = delete;
    WorkerHandle& operator=(const WorkerHandle&) = delete;
    ~WorkerHandle() {
        if (curl != nullptr) curl_easy_cleanup(curl);
    }
};

// An idle worker's first wait for a call back to work: it yields the
// processor until it is called, shut-down begins or the linger time ends.
// True when called or stopping.
bool Linger(Pool& pool, std::unique_lock<std::mutex>& hold) {
    const auto until = std::chrono::steady_clock::now() + kLingerTime;
    hold.unlock();
    while (pool.wakeups.load(std::memory_order_relaxed) == 0 && !pool.stopping.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    hold.lock();
    return pool.wakeups > 0 || pool.stopping;
}

void WorkerLoop(std::shared_ptr<std::atomic<bool>> ended) {
    Pool& pool = ThePool();
    WorkerHandle handle;
    for (bool justFinished = false;; justFinished = true) {
        std::shared_ptr<HttpTransfer> next;
        int32_t connectMs = 0, totalMs = 0;
        {
            std::unique_lock<std::mutex> hold(pool.lock);
            if (pool.queue.empty()) {
                // A worker stays a while for the next transfer before it ends.
                ++pool.idle;
                const bool woken = (justFinished && Linger(pool, hold)) ||
                                   pool.work.wait_for(hold, kIdleTime, [&] { return pool.wakeups > 0 || pool.stopping; });
                if (pool.stopping) {
                    // Shut-down resets the counts once every worker has ended.
                    ended->store(true);
                    return;
                }
                if (woken) {
                    --pool.wakeups;  // Start took this worker off the idle count
                } else {
                    --pool.idle;
                    --pool.running;
                    ended->store(true);
                    return;
                }
            }
            if (pool.queue.empty()) continue;
            next = pool.queue.front();
            pool.queue.pop_front();
            connectMs = pool.connectMs;
            totalMs = pool.totalMs;
        }
        Perform(handle.curl, next.get(), connectMs, totalMs);
        {
            std::lock_guard<std::mutex> hold(pool.lock);
            --pool.busy;
        }
        next->receiving.store(false);
        next->m_done.store(true, std::memory_order_release);
    }
}

}  // namespace

bool HttpTransfer_Start(const std::shared_ptr<HttpTransfer>& transfer) {
    if (!GlobalInit()) return false;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    if (pool.stopping) return false;
    pool.queue.push_back(transfer);
    ++pool.busy;
    if (pool.idle > 0) {
        --pool.idle;
        ++pool.wakeups;
        pool.work.notify_one();
    } else if (pool.running < kMaxWorkers) {
        // Join the threads that have ended before starting another.
        for (auto it = pool.workers.begin(); it != pool.workers.end();) {
            if (it->ended->load()) {
                it->thread.join();
                it = pool.workers.erase(it);
            } else {
                ++it;
            }
        }
        ++pool.running;
        auto ended = std::make_shared<std::atomic<bool>>(false);
        pool.workers.push_back(Pool::Worker{std::thread(WorkerLoop, ended), ended});
    }
    return true;
}

void HttpTransfer_SetTimeouts(int32_t connectMs, int32_t totalMs) {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    pool.connectMs = connectMs;
    pool.totalMs = totalMs;
}

void HttpTransfer_Shutdown() {
    Pool& pool = ThePool();
    std::vector<Pool::Worker> workers;
    std::deque<std::shared_ptr<HttpTransfer>> dropped;
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.stopping = true;
        pool.work.notify_all();
        dropped.swap(pool.queue);
        pool.busy -= dropped.size();
        workers.swap(pool.workers);
    }
    for (const auto& t : dropped) {
        t->failed = true;
        t->error = "cancelled";
        t->m_done.store(true, std::memory_order_release);
    }
    for (Pool::Worker& w : workers) {
        if (w.thread.joinable()) w.thread.join();
    }
    std::lock_guard<std::mutex> hold(pool.lock);
    pool.stopping = false;
    pool.idle = 0;
    pool.wakeups = 0;
    pool.running = 0;
}

size_t HttpTransfer_Busy() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    return pool.busy;
}
