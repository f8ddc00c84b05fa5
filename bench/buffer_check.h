// Untimed checks of the buffer rows' work, compiled apart from the rows so
// that the rows' timed loops are built as they would be without them.
#pragma once

#include <cstdint>

// Each runs its row's work once for values 0 .. count - 1 of buffer type
// `type` (BUFFER_U8, BUFFER_F32 or BUFFER_U64) and says whether every value
// read back is the one written, as the type keeps it: copied with memcpy
// into `block` (count values of the type), through a buffer cursor, through
// one run of a cursor (and the position and used size after the run), and
// one Buffer_WriteTyped / Buffer_ReadTyped call a value.
bool BenchBuffer_MemcpyRoundTrips(int32_t type, uint8_t* block, int32_t count);
bool BenchBuffer_CursorRoundTrips(int32_t type, int32_t count);
bool BenchBuffer_RunsRoundTrip(int32_t type, int32_t count);
bool BenchBuffer_CallsRoundTrip(int32_t type, int32_t count);
