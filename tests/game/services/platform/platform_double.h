// A test double of the platform extension library: while it lives, every
// function of the game data file's extension table is bound to it, through
// the same table the engine bound the shipped library with, and every call is
// recorded. As a stub it answers each call through the shipped library (so
// what the shipped library answers is what the game sees); as a service it
// answers as a store service that is running: it keeps statistics (truncated
// to whole numbers, as integer statistics are), unlocks and presence keys, and
// numbers its leaderboard requests. One double at a time.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

struct DLL_RFunction;

class PlatformDouble {
public:
    enum class Mode { Stub, Service };
    struct Call {
        std::string function;
        std::vector<std::string> args;  // texts as they are, numbers in their shortest form
    };

    explicit PlatformDouble(Mode mode);
    ~PlatformDouble();
    PlatformDouble(const PlatformDouble&) = delete;
    PlatformDouble& operator=(const PlatformDouble&) = delete;

    // True when every function of the table was bound (a failed expectation otherwise).
    bool Bound() const { return m_bound; }
    const std::vector<Call>& Calls() const { return m_calls; }
    // The functions called, in call order.
    std::vector<std::string> Functions() const;
    size_t Count(const std::string& function) const;
    // The calls of one function.
    std::vector<Call> CallsOf(const std::string& function) const;
    void ClearCalls() { m_calls.clear(); }

    // The service's state (Service mode).
    bool initialised = true;
    bool statsReady = true;
    double appId = 480;
    double userId = 1234567;
    std::string persona = "Vantor Tester";
    std::map<std::string, double> stats;
    std::set<std::string> unlocked;
    std::map<std::string, std::string> presence;
    double nextRequest = 7;

    // The active double's calls from the bound functions.
    static PlatformDouble* Active() { return s_active; }
    void Record(const char* function, std::vector<std::string> args);
    bool Stub() const { return m_mode == Mode::Stub; }
    // The shipped library's entry of a function (Stub mode).
    void* Shipped(const char* function) const;

private:
    struct Saved {
        std::string function;
        DLL_RFunction* record;
        void* entry;
    };
    Mode m_mode;
    bool m_bound = false;
    std::vector<Saved> m_saved;
    std::vector<Call> m_calls;
    static inline PlatformDouble* s_active = nullptr;
};
