// Loot containers: the small and the big chest, closed, opening, open and
// empty, the locker with its door from closed (frame 0) to open (frame 3)
// and the glint over a closed, untouched one, and the karma sign a chest that
// asks for karma shows. Every picture stands on its bottom row, the floor.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of chest:small:closed, chest:small:opening,
// chest:small:open, chest:big:closed, chest:big:opening, chest:big:open,
// chest:big:empty, locker, lockerglint or karmasign.
bool Art_IsChestKind(const std::string& kind);
// Frame `frame` of a chest kind's sprite (of `frames` frames) into `out`;
// false (and `out` untouched) when the kind is not one.
bool Art_ChestFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out);

}  // namespace content
