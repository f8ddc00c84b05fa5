// Pictures of input buttons: the four sheets of button icons (keyboard, Xbox,
// PlayStation and Switch pads) that prompts draw beside their texts, the
// storage screen's side arrows, its cell cursor and the energy mark.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Whether `kind` is one of the button kinds: buttons:keyboard, buttons:xbox,
// buttons:playstation, buttons:switch, storesides, cellcursor, energy,
// triggermarks, shoothint:xbox, shoothint:switch, mapswitchkey or cursor.
bool Art_IsButtonKind(const std::string& kind);
// Frame `frame` of a sprite of a button kind into `out`; false (and `out`
// untouched) when the kind is not one.
bool Art_ButtonFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out);

// The input kinds of the button sheets.
enum class ButtonSheet { Keyboard, Xbox, PlayStation, Switch };

// One button icon, centred in the picture. The frames follow the input codes
// the prompts pick them by: on the keyboard 0 Enter, 1 Shift, 2 Tab, 3
// Escape, 4-7 the right, down, left and up arrows, 8 Space, 9 Alt, 10
// Control, 11 Delete, 12 up; on a pad 0 the bottom, 1 the left, 2 the top and
// 3 the right face button, 4 the right shoulder, 5 the right trigger, 6 the
// left shoulder, 7 the left trigger, 8 and 9 the left and right stick, 10
// the menu button, 11 the view button and 12 the d-pad held up. Keys are
// light caps with dark names; pad buttons are dark with the pad's own names
// and colours (the PlayStation's shapes, its shoulders and triggers named as
// the control names call them).
Picture Art_ButtonIcon(ButtonSheet sheet, int32_t width, int32_t height, int32_t frame);

// The storage screen's side arrows over its grid, for a picture whose x
// origin is its centre: a tab with an arrow on one side and the key that
// flips the side named above it. Frame = side (0 the storage side: the arrow
// right, towards the inventory; 1 the inventory side: the arrow left) + 0 on
// the keyboard (Tab), 2 on a Switch pad (R, L) or 4 on an Xbox pad (RB, LB).
// The tabs lie 62-76 pixels either side of the centre and 20-39 pixels below
// the top, where the pointer clicks them.
Picture Art_StoreSides(int32_t width, int32_t height, int32_t frame);

// The cursor round the selected cell of a grid: corner marks that close in
// and open out again over the frames.
Picture Art_CellCursor(int32_t width, int32_t height, int32_t frame);

// The energy mark beside a price: a lightning bolt in a ring, its ring lit
// a quarter further round each frame.
Picture Art_Energy(int32_t width, int32_t height, int32_t frame);

// The marks over the inventory's trigger icons, for a picture centred on the
// icon and wider than it: frame 0 an arrow left at its left edge, frame 1 an
// arrow right at its right edge.
Picture Art_TriggerMarks(int32_t width, int32_t height, int32_t frame);

// The start stage's hint to shoot on a pad: frame 0 a dark box with the
// pad's right trigger (the fire button) at its left, frames 1 and 2 the word
// "shoot" in English and German beside it, drawn over the box.
Picture Art_ShootHint(ButtonSheet sheet, int32_t width, int32_t height, int32_t frame);

// The key that switches the map tab between the local and the world map,
// a 12-pixel icon at the picture's left: frame 3 the keyboard's Alt, frames 4
// + the pad type the top face button of the Xbox, PlayStation and Switch
// pads (7, the keyboard type, Alt again); other frames clear.
Picture Art_MapSwitchKey(int32_t width, int32_t height, int32_t frame);

// A mouse pointer: an arrow whose tip is the picture's top left pixel, light
// with a dark edge.
Picture Art_Cursor(int32_t width, int32_t height);

}  // namespace content
