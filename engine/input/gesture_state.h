// The gesture step's records: the gestures being recognised, the fingers'
// trackers and the events queued for delivery (gesture.cpp). Part of the
// input area's state record (input_state.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/file/async_request.h"
#include "engine/input/display_dpi.h"

// One gesture being recognised.
struct GestureRecord {
    int32_t id = 0;
    int32_t kind = 0;  // the gesture kinds of gesture.cpp; 0: not known yet
    int32_t state = 0;
    int32_t device = 0;
    int32_t view = -1;
    int64_t startTime = 0, lastUpdate = 0, stateTime = 0;
    int32_t cx = 0, cy = 0, px = 0, py = 0, sx = 0, sy = 0;
    int32_t moveX = 0, moveY = 0;
    int32_t tapCount = 0;
    std::vector<int32_t> targets;
    // Two fingers: their trackers' ids and devices, the midpoint or pivot,
    // the distances (pinch) or angles (rotate), the fingers' last positions.
    int32_t trackerA = -1, trackerB = -1;
    int32_t deviceB = -1;
    int32_t midX = 0, midY = 0;
    float startValue = 0, previousValue = 0, sum = 0;
    int32_t lastAx = 0, lastAy = 0, lastBx = 0, lastBy = 0;
};

struct GestureSample {
    int64_t t = 0;
    int32_t rawX = 0, rawY = 0;
    float inX = 0, inY = 0;
    float vx = 0, vy = 0;
};

// One finger's path while its button 1 is held.
struct GestureTracker {
    int32_t device = 0;
    int32_t id = 0;
    std::vector<GestureSample> samples;  // the newest samples, oldest first
    GestureSample start;
    bool finished = false;
    int64_t endTime = 0;
    const GestureSample& Latest() const { return samples.back(); }
};

struct GestureEventRecord {
    int32_t subtype;
    AsyncEventMap map;
    std::vector<int32_t> targets;
};

struct GestureState {
    bool counted = false;
    int32_t handlers = 0;
    int32_t nextId = 0;
    int32_t nextTrackerId = 0;
    std::vector<GestureTracker> trackers;
    std::vector<std::unique_ptr<GestureRecord>> gestures;
    std::vector<GestureEventRecord> queue;
    std::vector<int32_t> deliveredMaps;
    float dpiX = DISPLAY_DEFAULT_DPI, dpiY = DISPLAY_DEFAULT_DPI;  // read at each processing
};
