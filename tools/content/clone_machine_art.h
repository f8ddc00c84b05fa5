// The start stage's clone machine (32 x 64, centred): a glass tube between a
// cap and a pedestal. clonemachine:idle stands empty with its lamp green;
// clonemachine:cloning runs its frames in three stages: the liquid rises with
// bubbles (the first three eighths), a figure forms in it (the next three
// eighths), and the liquid drains away from the finished figure (the rest),
// the lamp blinking orange throughout.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Rows of the cap and of the pedestal; the tube lies between them.
constexpr int32_t kCloneMachineCap = 10;
constexpr int32_t kCloneMachineBase = 12;
constexpr uint32_t kCloneMachineLiquid = 0x40E0A0A0;
constexpr uint32_t kCloneMachineFigure = 0x283C5AFF;

// Whether `kind` is a clone machine kind.
bool Art_IsCloneMachineKind(const std::string& kind);
// Frame `frame` of a clone machine sprite of `frames` frames into `out`;
// false (and `out` untouched) when the kind is not one.
bool Art_CloneMachineFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                           Picture* out);

}  // namespace content
