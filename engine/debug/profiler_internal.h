// The profiler's state record (kept in DebugState), shared by its tree, dump and install files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/debug/profiler.h"

// One open marker.
struct ProfileStackEntry {
    int32_t kind;
    int32_t id;
    int32_t node;
    uint64_t start;  // time of opening less the overhead before it
};

inline ProfileStackEntry StackEntryOf(int32_t kind, int32_t id, int32_t node, uint64_t start) {
    return ProfileStackEntry{kind, id, node, start};
}

struct ProfilerState {
    uint64_t overhead = 0;
    uint64_t lastOverhead = 0;
    std::vector<ProfileStackEntry> stack;
    std::vector<ProfileNode> nodes;
    bool initialised = false;
    bool enabled = false;
    bool paused = false;
    bool inFrame = false;
    bool sampling = false;
    bool dumpMode = false;
    std::string dumpPath;
    uint64_t lastDump = 0;
    int32_t interval = 0;
    std::vector<std::string> codeNames;  // by code index, built at the first dump
    bool codeNamesBuilt = false;
    int32_t frameCount = 0;
    uint64_t frameStart = 0;
    uint64_t totalFrame = 0;
    uint64_t totalInterval = 0;
    uint64_t stepStart = 0;
    uint64_t totalStep = 0;
    uint64_t lastStepTime = 0;
    int32_t current = 0;
    std::vector<int32_t> samples;
};

