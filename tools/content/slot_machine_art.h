// The slot machine: its cabinet, with the reels' window and the lever, and
// the reel strips, whose frames are the reel's positions: spinning through
// 0-23 and stopping on a symbol at 24 (coins), 32 (a bomb, on the high
// stake's strip a medkit) and 40 (a gem).
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Where the game draws them, relative to the machine's (x, y), its foot:
// the cabinet stands on it and reel n is drawn with its top left at
// (x - 15 + 10n, y - 47).
namespace slot {
constexpr int32_t kBodyWidth = 40, kBodyHeight = 64;
constexpr int32_t kReelLeft = -15, kReelTop = -47, kReelPitch = 10;
constexpr int32_t kReelWidth = 10, kReelHeight = 14;
// One symbol every 8 positions; the strip repeats after three symbols.
constexpr int32_t kPositionsPerSymbol = 8;
}  // namespace slot

// Whether `kind` is slotmachine:idle, slotmachine:high, slotmachine:spin,
// slotreel:low or slotreel:high.
bool Art_IsSlotMachineKind(const std::string& kind);
// Frame `frame` of a slot machine kind's sprite into `out`; false (and
// `out` untouched) when the kind is not one.
bool Art_SlotMachineFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

}  // namespace content
