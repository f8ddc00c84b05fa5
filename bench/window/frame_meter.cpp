// The frame timing of a run of the main loop, tick by tick.
#include "bench/window/frame_meter.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

// Processor time the given clock has counted, in whole microseconds. The callers use only
// differences between two readings of the same clock.
int64_t CpuUs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Takes the values by copy, because sorting the member vectors in place would break the pairing by
// tick that Report's late frame loop needs. Empty input gives 0.
template <class T>
T Quantile(std::vector<T> values, double q) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank without interpolating: ten values at q 0.9 give 0.9 * 9 + 0.5 =
    // 8.6, so index 8, the ninth smallest. With four values the median is index 2, the upper of
    // the middle two.
    const size_t at = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    return values[at];
}

double Mean(const std::vector<int64_t>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (int64_t v : values) sum += double(v);
    return sum / double(values.size());
}

// All four doubles are passed whatever the format uses, and printf ignores the surplus. Formats
// may therefore hold only floating-point conversions, which is why counts are cast and printed
// with %.0f. Text past 255 characters is cut.
void Line(std::string& out, const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    out += buffer;
    out += '\n';
}

}  // namespace

// Must run before the first Tick, whose period and processor times are differences from the
// readings taken here.
void CFrameMeter::Begin(int64_t nowUs) {
    m_begin = m_last = nowUs;
    m_threadCpuBegin = m_lastThreadCpu = CpuUs(CLOCK_THREAD_CPUTIME_ID);
    m_processCpuBegin = m_lastProcessCpu = CpuUs(CLOCK_PROCESS_CPUTIME_ID);
    m_periods.clear();
    m_work.clear();
    m_threadCpu.clear();
    m_processCpu.clear();
    m_engineFps.clear();
    // Begun at 12.4 s this holds 12, so the first counter value is taken at the first tick from 13
    // s on.
    m_lastSecond = nowUs / 1000000;
}

void CFrameMeter::Tick(int64_t nowUs, int64_t workStartUs, int32_t engineFps) {
    // The period, work and two processor time vectors each grow by one per tick, so one index
    // means the same tick in all four.
    m_periods.push_back(nowUs - m_last);
    m_work.push_back(nowUs - workStartUs);
    m_last = nowUs;
    const int64_t threadCpu = CpuUs(CLOCK_THREAD_CPUTIME_ID), processCpu = CpuUs(CLOCK_PROCESS_CPUTIME_ID);
    m_threadCpu.push_back(threadCpu - m_lastThreadCpu);
    m_processCpu.push_back(processCpu - m_lastProcessCpu);
    m_lastThreadCpu = threadCpu;
    m_lastProcessCpu = processCpu;
    // The engine's counter takes a new value once a second has ended.
    if (nowUs / 1000000 != m_lastSecond) {
        m_lastSecond = nowUs / 1000000;
        m_engineFps.push_back(engineFps);
    }
}

// Reads the processor clocks again, so the totals also cover time spent since the last Tick.
// Without any ticks the guards and Quantile yield zeros.
std::string CFrameMeter::Report(int64_t nowUs) const {
    std::string out;
    const double seconds = double(nowUs - m_begin) / 1e6;
    const double frames = double(m_periods.size());
    const double threadCpu = double(CpuUs(CLOCK_THREAD_CPUTIME_ID) - m_threadCpuBegin) / 1e6;
    const double processCpu = double(CpuUs(CLOCK_PROCESS_CPUTIME_ID) - m_processCpuBegin) / 1e6;
    Line(out, "measured: %.1f s, %.0f frames drawn", seconds, frames);
    Line(out, "frame rate: %.2f frames a second (%.2f ms a frame)", seconds > 0 ? frames / seconds : 0,
         frames > 0 ? seconds * 1000 / frames : 0);
    // The first counter value may cover a second partly outside the measurement.
    std::vector<int32_t> whole(m_engineFps.size() > 1 ? m_engineFps.begin() + 1 : m_engineFps.end(), m_engineFps.end());
    Line(out, "engine fps counter over %.0f whole seconds: median %.0f, lowest %.0f, highest %.0f", double(whole.size()),
         double(Quantile(whole, 0.5)), double(Quantile(whole, 0.0)), double(Quantile(whole, 1.0)));
    Line(out, "frame period ms: median %.2f, 90th %.2f, 99th %.2f, longest %.2f", Quantile(m_periods, 0.5) / 1e3,
         Quantile(m_periods, 0.9) / 1e3, Quantile(m_periods, 0.99) / 1e3, Quantile(m_periods, 1.0) / 1e3);
    Line(out, "frame work ms (after the pacing's wait): mean %.2f, median %.2f, 90th %.2f, longest %.2f",
         Mean(m_work) / 1e3, Quantile(m_work, 0.5) / 1e3, Quantile(m_work, 0.9) / 1e3, Quantile(m_work, 1.0) / 1e3);
    double workSeconds = 0;
    for (int64_t w : m_work) workSeconds += double(w) / 1e6;
    Line(out, "processor time a frame: %.2f ms (all threads), %.2f ms (main thread)", frames > 0 ? processCpu * 1000 / frames : 0,
         frames > 0 ? threadCpu * 1000 / frames : 0);
    // The share of all threads can exceed 100 %, as several may run at once.
    Line(out, "main thread: %.1f %% of the wall clock busy, its frames' work %.1f %% (processor time of all threads %.0f %%)",
         seconds > 0 ? threadCpu * 100 / seconds : 0, seconds > 0 ? workSeconds * 100 / seconds : 0,
         seconds > 0 ? processCpu * 100 / seconds : 0);
    // Late frames: a period over a tenth beyond the median one.
    const int64_t median = Quantile(m_periods, 0.5);
    // Integer arithmetic: a median of 16667 µs gives a limit of 18333 µs.
    const int64_t late = median * 11 / 10;
    int64_t lateCount = 0, beyond = 0;
    double lateWork = 0, lateThread = 0, lateProcess = 0, onTimeThread = 0, onTimeProcess = 0;
    for (size_t i = 0; i < m_periods.size(); ++i) {
        if (m_periods[i] > late) {
            ++lateCount;
            // Counted from the median, not from the limit: with that median, a 33334 µs period
            // adds 16667 µs.
            beyond += m_periods[i] - median;
            lateWork += double(m_work[i]);
            lateThread += double(m_threadCpu[i]);
            lateProcess += double(m_processCpu[i]);
        } else {
            onTimeThread += double(m_threadCpu[i]);
            onTimeProcess += double(m_processCpu[i]);
        }
    }
    const double onTime = frames - double(lateCount);
    // Turns a sum in µs into a mean in ms: four late frames with 48000 µs give 48000 / 4000 = 12
    // ms. With none late the sums are 0, and dividing by 1 keeps them so.
    const double perLate = lateCount > 0 ? 1e3 * double(lateCount) : 1;
    Line(out, "late frames (a period over %.2f ms): %.0f, %.0f ms beyond the median period in all", double(late) / 1e3,
         double(lateCount), double(beyond) / 1e3);
    Line(out, "processor time a late frame: main thread %.2f ms (its work %.2f ms), all threads %.2f ms", lateThread / perLate,
         lateWork / perLate, lateProcess / perLate);
    Line(out, "processor time a frame on time: main thread %.2f ms, all threads %.2f ms",
         onTime > 0 ? onTimeThread / (1e3 * onTime) : 0, onTime > 0 ? onTimeProcess / (1e3 * onTime) : 0);
    return out;
}
