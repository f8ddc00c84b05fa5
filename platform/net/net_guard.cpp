// The loopback guard: the switch, the loopback tests and the refusal record.
#include "platform/net/net_guard.h"

#include "platform/net/net_targets.h"
#include "platform/process/process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Decides whether a destination may be reached while the guard is on, and keeps a list of those
// refused. The three checks return true at once when the guard is off or the destination is
// loopback; otherwise they end in Refuse, which records, reports, sets errno and returns false.
// The switch and the report function are atomics, read without a lock, while the list has its own
// mutex.
std::atomic<NetGuardReport> g_report{nullptr};
std::atomic<bool> g_on{false};

struct Record {
    std::mutex lock;
    std::vector<std::string> refusals;
};

Record& TheRecord() {
    static Record* record = new Record;  // refusals may come from threads still running at exit
    return *record;
}

bool Refuse(const char* path, const std::string& destination) {
    const std::string refusal = std::string(path) + " to " + destination;
    {
        // The lock is released before the report runs, so a report function may call
        // NetGuard_TakeRefusals without deadlocking.
        Record& record = TheRecord();
        std::lock_guard<std::mutex> hold(record.lock);
        record.refusals.push_back(refusal);
    }
    // Loaded once, so a NetGuard_Disable on another thread cannot make the pointer null between
    // the test and the call.
    const NetGuardReport report = g_report.load();
    if (report != nullptr) report(refusal);
    // Set last, because the report may change errno and the socket layer reads it right after a
    // refusal.
    errno = EACCES;
    return false;
}

std::string WithPort(const NetAddress& to) {
    const std::string text = NetAddr_ToString(to);
    const bool v6 = text.find(':') != std::string::npos;
    return (v6 ? "[" + text + "]" : text) + ":" + std::to_string(to.port);
}

}  // namespace

void NetGuard_Enable(NetGuardReport report) {
    // Stored before the switch, so a thread that sees the guard on also finds the report function.
    g_report.store(report);
    g_on.store(true);
}

namespace {

std::atomic<const char*> g_abortingWho{"program"};

void ReportAndAbort(const std::string& refusal) {
    Process_PrintStandardError("%s tried to reach beyond loopback: %s\n", g_abortingWho.load(), refusal.c_str());
    std::abort();
}

}  // namespace

void NetGuard_EnableAborting(const char* who) {
    g_abortingWho.store(who);
    NetTargets_UseLoopback(true);
    NetGuard_Enable(ReportAndAbort);
}

void NetGuard_Disable() {
    g_on.store(false);
    g_report.store(nullptr);
}

bool NetGuard_On() { return g_on.load(); }

bool NetAddr_IsLoopback(const NetAddress& a) {
    static const uint8_t mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::memcmp(a.bytes, mapped, 12) == 0) return a.bytes[12] == 127;
    static const uint8_t one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::memcmp(a.bytes, one, 16) == 0;
}

bool NetAddr_IsLoopbackName(const char* host) {
    if (host == nullptr) return false;
    if (strcasecmp(host, "localhost") == 0) return true;
    std::string text = host;
    // A host taken from a URL may carry brackets; "[::1]" becomes "::1", the form inet_pton reads.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    NetAddress a;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        a.bytes[10] = a.bytes[11] = 0xFF;
        std::memcpy(a.bytes + 12, &v4, 4);
        return NetAddr_IsLoopback(a);
    }
    // Any other name counts as outside, even one that would resolve to 127.0.0.1.
    return inet_pton(AF_INET6, text.c_str(), a.bytes) == 1 && NetAddr_IsLoopback(a);
}

bool NetGuard_Allow(const char* path, const NetAddress& to) {
    if (!g_on.load() || NetAddr_IsLoopback(to)) return true;
    return Refuse(path, WithPort(to));
}

bool NetGuard_AllowHost(const char* path, const char* host) {
    if (!g_on.load() || NetAddr_IsLoopbackName(host)) return true;
    return Refuse(path, host != nullptr ? host : "(no host)");
}

bool NetGuard_AllowIf(bool loopback, const char* path, const std::string& destination) {
    if (!g_on.load() || loopback) return true;
    return Refuse(path, destination);
}

std::vector<std::string> NetGuard_TakeRefusals() {
    Record& record = TheRecord();
    std::lock_guard<std::mutex> hold(record.lock);
    std::vector<std::string> out;
    out.swap(record.refusals);
    return out;
}
