// Names of the frames given an id when their code is built: a frame named by
// id (ScriptFrame(FrameId, ...), script_api.h) records the number alone, and
// the readers of a stack trace find its text here (StackTrace_Name).
//
// A table of names is added once, at start-up (the game's generated table, a
// test's or a benchmark's own), and read from then on without locks, from the
// crash handler too. The game's generated ids lie below kFrameIdProgramFirst;
// the ids from there up are a program's own frames (tests, benchmarks).
#pragma once

#include <cstddef>
#include <cstdint>

// A frame's id: 1 to kFrameIdLimit - 1 (engine/value/frame_records.h).
struct FrameId {
    uint16_t value;
};

// One id and the text it names.
struct FrameName {
    uint16_t id;
    const char* name;
};

constexpr uint16_t kFrameIdProgramFirst = 32256;

// Adds a table of names sorted by id, each id between 1 and kFrameIdLimit - 1.
// Refused (false) when it is not so sorted, when its ids overlap the range of
// a table added before, or when the tables are full; adding a table again
// changes nothing (true).
bool FrameNames_Add(const FrameName* names, size_t count) noexcept;
// The text of a frame id, or null when no table names it.
const char* FrameNames_Find(uint32_t id) noexcept;
