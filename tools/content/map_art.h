// Pictures of the world map: the bobbing pointers over a selected stage, a
// quest's target, a selected tile and a hidden object near the player, the
// map's icon sheet with its exit arrow, and the teleport's readiness icons.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the map kinds: pointer, pointer:danger,
// pointer:target, pointer:scan, mapicons, teleportstate or maplabel.
bool Art_IsMapKind(const std::string& kind);
// Frame `frame` of a sprite of a map kind into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_MapFrame(const std::string& kind, const std::string& name, int32_t width, int32_t height, int32_t frame,
                  Picture* out);

// The colours of the pointers.
enum class PointerColour { Light, Danger, Target, Scan };
// A pointer pointing down, its tip at the bottom middle, for a picture drawn
// with that point as its origin: frames 0-3 lift it by 0, 1, 2 and 1 pixels,
// so that it bobs as the frames play.
Picture Art_Pointer(int32_t width, int32_t height, int32_t frame, PointerColour colour);

// The map's icon sheet: frame 9 an arrow pointing right (an exit, turned to
// its way where drawn), every other frame an icon.
Picture Art_MapIcons(const std::string& name, int32_t width, int32_t height, int32_t frame);

// The teleport's readiness, in a ring: 0 free (green, near a teleporter), 1
// ready (cyan), 2 too little energy (orange, a low bar), 3 in danger (red,
// an exclamation mark), 4 no teleporter (grey, a cross).
Picture Art_TeleportState(int32_t width, int32_t height, int32_t frame);

// The map tab's mode label, centred: "LOCAL" and "WORLD", the frame's mode
// (0 the local map, 1 the world map) lit.
Picture Art_MapLabel(int32_t width, int32_t height, int32_t frame);

}  // namespace content
