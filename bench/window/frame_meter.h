// The frame timing of a run of the main loop, tick by tick: the frames drawn,
// their periods, the work of each (from the end of the frame pacing's wait to
// the end of the tick, as the engine's tick counts it), the engine's own
// frames-per-second counter at each second, and the processor time of the
// main thread against the wall clock (a pacing that spins shows as a main
// thread busier than its frames' work), and the processor time of the frames
// that came late beside that of the others (a late frame whose main thread
// was idle waited for the rasteriser's threads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFrameMeter {
public:
    // The measurement starts now (engine clock, µs).
    void Begin(int64_t nowUs);
    // After a tick that ended at `nowUs`, whose work began at `workStartUs`;
    // `engineFps` is the engine's counter of frames in the last full second.
    void Tick(int64_t nowUs, int64_t workStartUs, int32_t engineFps);
    // The measured time so far (µs).
    int64_t Elapsed(int64_t nowUs) const { return nowUs - m_begin; }
    // The report, one figure a line.
    std::string Report(int64_t nowUs) const;

private:
    int64_t m_begin = 0;
    int64_t m_last = 0;
    int64_t m_threadCpuBegin = 0;
    int64_t m_processCpuBegin = 0;
    int64_t m_lastSecond = -1;
    int64_t m_lastThreadCpu = 0;
    int64_t m_lastProcessCpu = 0;
    std::vector<int64_t> m_periods;
    std::vector<int64_t> m_work;
    // Processor time of each period: the main thread's, all threads'.
    std::vector<int64_t> m_threadCpu;
    std::vector<int64_t> m_processCpu;
    std::vector<int32_t> m_engineFps;
};
