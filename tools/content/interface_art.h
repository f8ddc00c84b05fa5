// Placeholder pictures of the interface: screen scanlines, filling bars,
// magazine pips, quick-bar slots, icons that differ by shape and colour, item
// icon sheets, frame borders, bar parts, Roman numerals, a pointer arrow and
// plain outlines. Like the other placeholders every picture is RGBA, rows top
// to bottom, and the same input always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/content/placeholder_art.h"

namespace content {

// Colours the interface pictures share (0xRRGGBBAA).
inline constexpr uint32_t kArtLight = 0xD8E0F0FF;       // frames, outlines, lit pictograms
inline constexpr uint32_t kArtRim = 0x101010FF;         // the dark rim round icons and arrows
inline constexpr uint32_t kArtButtonRim = 0x606878FF;   // a button not selected
inline constexpr uint32_t kArtButtonDark = 0x101820E8;  // a button's inside, nearly opaque over a room
inline constexpr uint32_t kArtButtonLit = 0x284070F0;   // the selected button's inside
inline constexpr uint32_t kArtBadge = 0xF0E060FF;       // badges and markers

// Whether `kind` names an interface kind with valid parameters: scanlines,
// bar, pips, icons, items, outline, border, roman, arrow, dial, spinner,
// dpad, slots:N:P (N cells at a pitch of P pixels), parts:L... (one letter
// a frame, o an outline round a dark inside, r the rim alone, f a fill),
// sign:WORD (label_art.h), pictogram:NAME (pictogram_art.h),
// portrait (portrait_art.h), one of the inventory kinds (inventory_art.h), of
// the button kinds (button_art.h), of the tooltip kinds (tooltip_art.h), of
// the map kinds (map_art.h), of the marker kinds (marker_art.h), of the
// light kinds (light_art.h) or of the effect kinds (fx_art.h).
bool Art_IsInterfaceKind(const std::string& kind);
// A one-pixel rim round the box (x, y, w, h); `thickness` rims, each inside
// the last; a box filled inside its rim; a button's box, lit (a blue inside
// in a light rim) or not (a dark inside in a dim rim).
void Art_Rim(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
void Art_Rims(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, uint32_t colour);
void Art_Box(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t inside, uint32_t rim);
void Art_ButtonBox(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, bool lit);
// A disc filling the picture (the largest circle it holds), `body` inside a
// rim of `rim` `rimHalves` half pixels wide.
void Art_Disc(Picture* p, uint32_t body, uint32_t rim, int32_t rimHalves);
// The inset of breathing corner marks and the lift of bobbing pointers: 0, 1,
// 2 and 1 pixels in frames 0-3, repeating.
int32_t Art_Breath(int32_t frame);
// Four corner brackets `inset` pixels in from the picture's edges, each an L
// of two arms `arm` pixels long in `colour`, edged on their inner side in
// `rim` (0 leaves them unedged).
void Art_PaintCorners(Picture* p, int32_t inset, int32_t arm, uint32_t colour, uint32_t rim = 0);

// Frame `frame` of `frames` of a sprite of an interface kind into `out`;
// false (and `out` untouched) when the kind is not one.
bool Art_InterfaceFrame(const std::string& kind, const std::string& name, int32_t width, int32_t height,
                        int32_t frame, int32_t frames, Picture* out);

// Faint dark lines on every other row over a clear picture, darker towards
// the edges, as a television screen shows.
Picture Art_Scanlines(int32_t width, int32_t height);
// A framed bar whose inside is filled from the left: frame 0 empty, the last
// frame full, a single frame full; the fill takes the name's colour.
Picture Art_Bar(const std::string& name, int32_t width, int32_t height, int32_t frame, int32_t frames);
// A magazine: frames - 1 pips in rows, the first `frame` of them lit.
Picture Art_Pips(int32_t width, int32_t height, int32_t frame, int32_t frames);
// `count` framed square cells, as high as the picture, `pitch` pixels apart.
Picture Art_Slots(int32_t width, int32_t height, int32_t count, int32_t pitch);
// An icon: one of seven shapes in one of many colours, both picked by the
// frame (and the colour by the name), with a dark rim.
Picture Art_Icon(const std::string& name, int32_t width, int32_t height, int32_t frame);
// An item icon sheet: frame 0 the slot backdrop, the last frame a dark
// cover, every other frame an icon.
Picture Art_ItemIcon(const std::string& name, int32_t width, int32_t height, int32_t frame, int32_t frames);
// A light one-pixel outline round a clear inside.
Picture Art_Outline(int32_t width, int32_t height);
// A piece of a box border: frames 0-3 the corners (top left, top right,
// bottom right, bottom left), 4-7 the edges (left, top, right, bottom), a
// light line along the outer sides over a dark inside.
Picture Art_Border(int32_t width, int32_t height, int32_t frame);
// A bar part: 'o' a light outline round a dark inside, 'r' the outline
// alone (over a fill drawn first), 'f' a solid fill in the name's colour.
Picture Art_BarPart(const std::string& name, int32_t width, int32_t height, char part);
// The frame number in Roman numerals (frame 0 blank) in white on a faint
// dark ground.
Picture Art_Roman(int32_t width, int32_t height, int32_t frame);
// A light arrow pointing right, its tail at the left edge.
Picture Art_Arrow(int32_t width, int32_t height);
// A progress ring lit clockwise from the top: frame 0 dim all round, the
// last frame lit all round.
Picture Art_Dial(int32_t width, int32_t height, int32_t frame, int32_t frames);
// A turning ring: one quarter lit, a quarter further clockwise each frame.
Picture Art_Spinner(int32_t width, int32_t height, int32_t frame);
// The pad's d-pad: frames 0, 3 and 4 four framed 12-pixel cells in a cross,
// 15 pixels apart round the picture's centre; frame 1 the held shoulder
// button, a light bar along the top; other frames clear.
Picture Art_Dpad(int32_t width, int32_t height, int32_t frame);
// A menu button under its label: frame 0 a dark inside in a dim rim, frame 1
// (selected) a lit blue inside in a light rim; a grey or white label reads on
// either.
Picture Art_Button(int32_t width, int32_t height, int32_t frame);
// A save-slot card, its frames drawn over one another: 0 the body of an empty
// slot, 1-2 of a slot that holds a game; 3 the selection's outline, 4 the
// cursor's, 5 a card pressed once, 6 one about to load or to be deleted; 7
// the completion badge (bottom right); 8 and 14 one new-game-plus pip, 9 and
// 15 two (top right); 10-13 the slot's number 1-4 in white Roman numerals
// (top left, tinted where drawn); other frames clear. Only the bodies cover
// the card's middle, where its texts go.
Picture Art_Card(int32_t width, int32_t height, int32_t frame);

}  // namespace content
