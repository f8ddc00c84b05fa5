// The artifacts' shared places: installed flags in row 94 of
// global.stage_unlock, entries 1-10.
#pragma once

#include <cstdint>

inline constexpr int32_t kArtifactRow = 94;
inline constexpr int32_t kArtifacts = 10;
