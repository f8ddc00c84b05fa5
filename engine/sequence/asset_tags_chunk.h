// The TAGS chunk of the game data file: the tag texts and each asset's tags.
#pragma once

#include <cstddef>
#include <cstdint>

// Main-pass loader (chunk_loaders.h signature). Empties the tag store, then
// reads version 1 (any other version: a release-console line, no tags, and
// true, so the game loads on untagged).
// Every count, record and string must lie inside the chunk or the file; a
// damaged chunk is reported on the debug console, leaves no tags and
// answers false.
bool Tag_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
