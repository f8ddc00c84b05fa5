// CGainRamp: linear gain fades on the engine clock.
#include "engine/audio/gain_ramp.h"

#include <algorithm>

#include "engine/core/timing.h"

void CGainRamp::Init(float value) {
    m_current = m_start = m_target = value;
    m_delta = 0.0f;
    m_startTime = m_endTime = 0;
    m_inverseDuration = 0.0f;
}

void CGainRamp::Set(float target, int32_t milliseconds) {
    m_target = target;
    const int64_t now = Timing_GetTimeUs();
    if (milliseconds <= 0) {
        m_current = target;
        m_endTime = now;
        return;
    }
    m_start = m_current;
    m_delta = target - m_current;
    m_startTime = now;
    const int64_t duration = int64_t(milliseconds) * 1000;
    m_inverseDuration = 1.0f / float(duration);
    m_endTime = m_startTime + duration;
}

void CGainRamp::Update() {
    // A ramp at its target stays there (the fade's values only move towards
    // it): the clock is read only while one moves.
    if (m_current == m_target) return;
    const int64_t now = Timing_GetTimeUs();
    if (now >= m_endTime) {
        m_current = m_target;
        return;
    }
    const float t = std::clamp(float(now - m_startTime) * m_inverseDuration, 0.0f, 1.0f);
    m_current = m_start + t * m_delta;
}
