// The debug companion file beside the game file (<game>.zmdebug): DBGI maps
// code indices to line-information records, SCPT holds the source texts by
// code index, INST the instance debug data.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the companion when it exists; one of the wrong size or with a damaged
// chunk is ignored (a line on the debug console). Replaces any previous one.
void DebugCompanion_Load(const char* path);
// Forgets the companion (the data file is freed).
void DebugCompanion_Clear();
// The debug record of a code index, or null (no companion, index outside the
// tables, record offset 0 or outside the companion). `available`, when given,
// receives the bytes from the record to the end of the companion.
const uint8_t* DebugInfo_GetForCode(int32_t codeIndex, size_t* available = nullptr);
// The whole companion image (offsets in its tables count from its first
// byte) and its size; null when none was read.
const uint8_t* DebugInfo_File(size_t* size);
// Script debug data (after the SCPT chunk's first word) and the instance
// debug data with its count; null when absent.
const uint8_t* DebugInfo_ScriptData(size_t* length);
const uint8_t* DebugInfo_InstanceData(uint32_t* count, size_t* length);
