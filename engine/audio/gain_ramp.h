// CGainRamp: a gain that fades linearly to a target over a time, advanced
// by the audio tick.
#pragma once

#include <cstdint>

class CGainRamp {
public:
    explicit CGainRamp(float value = 1.0f) { Init(value); }
    void Init(float value);
    // A fade to `target` over `milliseconds`; 0 or less changes at once.
    void Set(float target, int32_t milliseconds);
    float Get() const { return m_current; }
    float Target() const { return m_target; }
    void Update();

private:
    float m_current = 1.0f;
    float m_start = 1.0f;
    float m_target = 1.0f;
    float m_delta = 0.0f;
    int64_t m_startTime = 0;
    int64_t m_endTime = 0;
    float m_inverseDuration = 0.0f;
};
