// The audio window's voice table: one row per playing, paused or stopped
// source of the mixer context, in creation order, with its row colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zmal {
struct ALCcontext;
}

struct AudioVoiceRow {
    uint32_t source;
    int32_t buffer;          // the current buffer's id, -1 without one
    int32_t processed;
    uint32_t queued;
    int32_t gain;            // gain x 65536, truncated
    std::string name;        // the current buffer's name, "none" without one
    uint32_t position;
    uint32_t colour;         // 0xRRGGBB: white playing, yellow paused, red stopped
};

// The rows of `context` (under its lock); none for a null context.
std::vector<AudioVoiceRow> DebugOverlay_AudioRows(zmal::ALCcontext* context);
