// Pictures of the item tooltip: its box, the frame and pictures of the
// weapons, and the weapon-class icons beside them.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the tooltip kinds: tooltip or weaponclass.
bool Art_IsTooltipKind(const std::string& kind);
// Frame `frame` of a sprite of a tooltip kind into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_TooltipFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

// The tooltip sheet, for a picture whose top centre is its origin, drawn 4
// pixels above the tooltip's anchor: frames 0-15 a weapon's picture (the
// weapon index picks its shape and colour), 16 the box's dark inside, 17 its
// rim and the line under the name (white, tinted by the item's rarity where
// drawn), 18 the frame round the weapon's picture, which takes the place of
// the description below the category.
Picture Art_Tooltip(int32_t width, int32_t height, int32_t frame);

// The weapon-class icons, for a picture whose origin is 16 pixels in from
// its left: frames 0-3 the classes (one shot, a burst, a spread, a beam)
// drawn 8-16 pixels in; frame 4 the dark disc behind them, drawn 7 pixels
// left and 3 pixels above the icon.
Picture Art_WeaponClass(int32_t width, int32_t height, int32_t frame);

}  // namespace content
