// Shared pieces of the frame-pass files.
#pragma once

#include <cstdint>

class CInstance;

// Each instance of the objects listed for (type, subtype) that a pass with
// this stamp visits, objects in ascending index, the next node taken first.
void FramePass_ForEachListed(int32_t type, int32_t subtype, int64_t stamp, void (*fn)(CInstance*, void*),
                             void* context);

// Opens a profiler marker for its lifetime (also when an exception leaves).
class FramePassMarker {
public:
    explicit FramePassMarker(int32_t marker);
    ~FramePassMarker();
    FramePassMarker(const FramePassMarker&) = delete;
    FramePassMarker& operator=(const FramePassMarker&) = delete;

private:
    bool m_open = false;
};

void FramePass_ResetAsync();
