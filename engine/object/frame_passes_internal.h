// Shared pieces of the frame-pass files.
#pragma once

#include <cstdint>

#include "engine/memory/profiler_hooks.h"

class CInstance;

// Each instance of the objects listed for (type, subtype) that a pass with
// this stamp visits, objects in ascending index, the next node taken first.
void FramePass_ForEachListed(int32_t type, int32_t subtype, int64_t stamp, void (*fn)(CInstance*, void*),
                             void* context);

// Opens a profiler marker of an engine section for its lifetime (also when
// an exception leaves).
class FramePassMarker {
public:
    explicit FramePassMarker(int32_t marker) : m_scope(kProfileKindEngine, marker) {}

private:
    ProfilerScope m_scope;
};

void FramePass_ResetAsync();
