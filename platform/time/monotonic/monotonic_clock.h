// Real clock back end: CLOCK_MONOTONIC read with clock_gettime, sleeps with
// clock_nanosleep against an absolute deadline (so a signal cannot stretch or
// cut a sleep short).
#pragma once

#include "platform/time/clock.h"

class CMonotonicClock final : public IClock {
public:
    int64_t NowUs() override;
    int SleepUs(int64_t us) override;
    void Pause(int64_t remainingUs) override;
};
