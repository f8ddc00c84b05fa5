// The figures of the rule a ladder keeps with the ledge it serves (the stage
// checks and tools/refactor/ladder_ledges.py, which reads them from here): the
// climbing player's box about the ladder's x, how far the climb rises, and
// where a ledge beside the column's top counts as served.
#pragma once

#include <cstdint>

namespace content {

// The object of a ladder piece; a column of them 32 px apart is one ladder.
inline constexpr const char* kLadderPieceObject = "o_stage_ladder";
// The height of a piece: a column's pieces lie this far apart.
inline constexpr int32_t kLadderPiece = 32;
// The climbing box spans x - kLadderHalfLeft to x + kLadderHalfRight, x the ladder's.
inline constexpr int32_t kLadderHalfLeft = 7;
inline constexpr int32_t kLadderHalfRight = 6;
// The top of the climbing box over its feet.
inline constexpr int32_t kLadderHead = 29;
// Pixels between the climbing box and the edge of the ledge it serves.
inline constexpr int32_t kLadderGap = 1;
// Pixels beside the climbing box in which a ledge counts as served.
inline constexpr int32_t kLadderSideReach = 24;
// A served ledge's walking height lies at most this far above the column's top...
inline constexpr int32_t kLadderRiseAbove = 48;
// ... and at most this far below it.
inline constexpr int32_t kLadderRiseBelow = 64;

}  // namespace content
