// The frame timing of a run of the main loop, tick by tick.
#include "bench/window/frame_meter.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

int64_t CpuUs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

template <class T>
T Quantile(std::vector<T> values, double q) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
    return values[at];
}

double Mean(const std::vector<int64_t>& values) {
    if (values.empty()) return 0;
    double sum = 0;
    for (int64_t v : values) sum += double(v);
    return sum / double(values.size());
}

void Line(std::string& out, const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    out += buffer;
    out += '\n';
}

}  // namespace

void CFrameMeter::Begin(int64_t nowUs) {
    m_begin = m_last = nowUs;
    m_threadCpuBegin = CpuUs(CLOCK_THREAD_CPUTIME_ID);
    m_processCpuBegin = CpuUs(CLOCK_PROCESS_CPUTIME_ID);
    m_periods.clear();
    m_work.clear();
    m_engineFps.clear();
    m_lastSecond = nowUs / 1000000;
}

void CFrameMeter::Tick(int64_t nowUs, int64_t workStartUs, int32_t engineFps) {
    m_periods.push_back(nowUs - m_last);
    m_work.push_back(nowUs - workStartUs);
    m_last = nowUs;
    // The engine's counter takes a new value once a second has ended.
    if (nowUs / 1000000 != m_lastSecond) {
        m_lastSecond = nowUs / 1000000;
        m_engineFps.push_back(engineFps);
    }
}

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
    Line(out, "main thread: %.1f %% of the wall clock busy, its frames' work %.1f %% (processor time of all threads %.0f %%)",
         seconds > 0 ? threadCpu * 100 / seconds : 0, seconds > 0 ? workSeconds * 100 / seconds : 0,
         seconds > 0 ? processCpu * 100 / seconds : 0);
    return out;
}
