// Times one operation of each benchmark iteration alone, for rows whose
// iterations also do work around it that must not count.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// Pausing the benchmark's timers around the untimed work would add their own
// cost to every iteration: pausing and resuming read the thread's processor
// clock, about a microsecond on a virtual machine. Two reads of the monotonic
// clock around the operation cost tens of nanoseconds instead.
//
// The row registers UseManualTime(): its time is the sum of the operations'
// own times, and Report sets "median_us", the median operation, which leaves
// out the operations another process preempted (the mean keeps them). The
// processor-time column still counts the whole iteration, untimed work too.
class BenchOpTimer {
public:
    explicit BenchOpTimer(benchmark::State& state) : m_state(state) {
        m_seconds.reserve(static_cast<size_t>(state.max_iterations));
    }

    // Runs `op` on the clock and answers what it answers.
    template <class Op>
    decltype(auto) Time(Op&& op) {
        const auto start = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<std::invoke_result_t<Op&>>) {
            op();
            Record(start, std::chrono::steady_clock::now());
        } else {
            decltype(auto) result = op();
            Record(start, std::chrono::steady_clock::now());
            return result;
        }
    }

    // Sets "median_us" when an operation was timed.
    void Report() {
        if (m_seconds.empty()) return;
        const auto middle = m_seconds.begin() + static_cast<std::ptrdiff_t>(m_seconds.size() / 2);
        std::nth_element(m_seconds.begin(), middle, m_seconds.end());
        m_state.counters["median_us"] = *middle * 1e6;
    }

private:
    void Record(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
        const double seconds = std::chrono::duration<double>(end - start).count();
        m_state.SetIterationTime(seconds);
        m_seconds.push_back(seconds);
    }

    benchmark::State& m_state;
    std::vector<double> m_seconds;
};
