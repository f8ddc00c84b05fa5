// Button icons of the four input kinds, the storage screen's side arrows,
// cell cursor and energy mark, and the arrows beside the inventory's trigger
// icons.
#include "tools/content/button_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"
#include "tools/content/label_art.h"
#include "tools/content/pictogram_art.h"

namespace content {
namespace {

// Colours here are 0xRRGGBBAA, so a low byte of FF is opaque, and the plain 0 that the painters
// set clears a pixel.
constexpr uint32_t kKeyFace = 0xD8E0F0FF;   // a key cap's top
constexpr uint32_t kKeySide = 0x8890A8FF;   // its lower edge
constexpr uint32_t kKeyName = 0x182028FF;   // the name on a cap
constexpr uint32_t kPadBody = 0x202830FF;   // a pad button's body
constexpr uint32_t kPadRim = 0xA0A8B8FF;    // the rim of a pad button without colour
constexpr uint32_t kPadName = 0xF0F4FFFF;   // a pad button's name
constexpr uint32_t kPadDim = 0x505868FF;    // the d-pad's arms not held
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The face buttons' colours by frame (bottom, left, top, right).
constexpr uint32_t kXboxFace[4] = {0x60C040FF, 0x4080F0FF, 0xF0C020FF, 0xE04040FF};
// Indexed by the same frames as the name tables, so the order has to stay bottom, left, top,
// right: frame 0 is the cross and frame 3 the circle.
constexpr uint32_t kPlayStationFace[4] = {0x80A0F0FF, 0xE888D0FF, 0x40D0B0FF, 0xF06870FF};

// Names by frame: the face buttons, the shoulders and triggers (4-7) and the
// sticks (8-9) of each pad.
const char* const kXboxNames[10] = {"A", "X", "Y", "B", "RB", "RT", "LB", "LT", "LS", "RS"};
// The four face buttons have no text because PadIcon draws shapes for them; the blanks keep the
// shoulders and sticks at indexes 4-9.
const char* const kPlayStationNames[10] = {"", "", "", "", "R2", "R1", "L2", "L1", "L3", "R3"};
const char* const kSwitchNames[10] = {"B", "Y", "X", "A", "R", "ZR", "L", "ZL", "LS", "RS"};
// Keys by frame; an empty name is an arrow.
const char* const kKeyNames[13] = {"ENT", "SHF", "TAB", "ESC", "", "", "", "", "SPC", "ALT", "CTL", "DEL", ""};

// The direction of the tip, not of the base.
enum class Way { Right, Down, Left, Up };

// The way the arrow keys point, by frame (4-7 and 12).
Way KeyArrow(int32_t frame) {
    // The default serves both up frames, 7 and 12. KeyIcon asks for no frame outside 4-7 and 12,
    // so nothing else reaches it.
    switch (frame) {
        case 4: return Way::Right;
        case 5: return Way::Down;
        case 6: return Way::Left;
        default: return Way::Up;
    }
}

// A filled triangle pointing `way`, its base `size` * 2 - 1 pixels long,
// centred on (cx, cy).
void PaintTriangle(Picture* p, int32_t cx, int32_t cy, int32_t size, Way way, uint32_t colour) {
    // Each step is one line across the triangle, from a single pixel at the tip (step 0) to 2 *
    // size - 1 pixels at the base. Size 4 gives lines of 1, 3, 5 and 7 pixels.
    for (int32_t step = 0; step < size; ++step) {
        // Runs from -(size / 2) upwards, so the tip lies size / 2 pixels from the centre. With
        // size 4 it goes from -2 to 1: an even size reaches one pixel further on the tip's side
        // than on the base's.
        const int32_t along = step - size / 2;  // from the tip's side to the base's
        for (int32_t across = -step; across <= step; ++across) {
            switch (way) {
                case Way::Up: p->Set(cx + across, cy + along, colour); break;
                case Way::Down: p->Set(cx + across, cy - along, colour); break;
                case Way::Left: p->Set(cx + along, cy + across, colour); break;
                case Way::Right: p->Set(cx - along, cy + across, colour); break;
            }
        }
    }
}

// A box with its corner pixels cut, filled with `body` in a `rim` rim.
void PaintRounded(Picture* p, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t body, uint32_t rim) {
    Art_Box(p, x, y, w, h, body, rim);
    // The corners are cleared after the box is painted, since the box would fill them again.
    for (int32_t cx : {x, x + w - 1})
        for (int32_t cy : {y, y + h - 1}) p->Set(cx, cy, 0);
}

// Paints the cap first, then its lower edge, then a name or an arrow on the face that is left. A
// frame outside 0-12 has neither and gives a blank cap, not a clear picture.
Picture KeyIcon(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    PaintRounded(&p, 0, 0, width, height, kKeyFace, kKeyFace);
    // The edge takes the two bottom rows but starts one column in, so the bottom corners stay cut;
    // the two single pixels after it complete the upper of these rows. On a 12 x 12 cap that is
    // columns 1-10 of rows 10 and 11, then columns 0 and 11 of row 10.
    p.Fill(1, height - 2, width - 2, 2, kKeySide);
    p.Set(0, height - 2, kKeySide);
    p.Set(width - 1, height - 2, kKeySide);
    // The range check comes before the table is read, and a frame outside it is treated like one
    // without a name.
    const std::string name = frame >= 0 && frame < 13 ? kKeyNames[frame] : "";
    if (!name.empty()) {
        // Centred in height - 2 rows, so that the name sits in the middle of the face and not of
        // the whole cap; the arrow below does the same.
        Art_PaintLabelCentred(&p, name, 0, 0, width, height - 2, kKeyName);
    } else if ((frame >= 4 && frame <= 7) || frame == 12) {
        PaintTriangle(&p, width / 2, (height - 2) / 2, 4, KeyArrow(frame), kKeyName);
    }
    return p;
}

// A PlayStation face button's shape in `colour`, 5 pixels across round the
// picture's centre.
void PaintPlayStationShape(Picture* p, int32_t frame, uint32_t colour) {
    const int32_t cx = p->width / 2, cy = p->height / 2;
    switch (frame) {
        case 0:  // cross
            // Both diagonals are drawn in one pass and meet in the centre pixel at i = 0.
            for (int32_t i = -2; i <= 2; ++i) {
                p->Set(cx + i, cy + i, colour);
                p->Set(cx + i, cy - i, colour);
            }
            break;
        case 1: Art_Rim(p, cx - 2, cy - 2, 5, 5, colour); break;  // square
        case 2:                                                   // triangle
            // The two slanted sides run down from a shared tip at cy - 2 until they are 3 pixels
            // either side of the centre; the base then closes them one row lower at the same width
            // of 7.
            for (int32_t row = 0; row < 4; ++row) {
                p->Set(cx - row, cy - 2 + row, colour);
                p->Set(cx + row, cy - 2 + row, colour);
            }
            p->Fill(cx - 3, cy + 2, 7, 1, colour);
            break;
        default:  // circle
            // Four straight pieces of 3 pixels lie 3 out from the centre, and the four single
            // pixels set below join them at the diagonals.
            p->Fill(cx - 1, cy - 3, 3, 1, colour);
            p->Fill(cx - 1, cy + 3, 3, 1, colour);
            p->Fill(cx - 3, cy - 1, 1, 3, colour);
            p->Fill(cx + 3, cy - 1, 1, 3, colour);
            for (int32_t sx : {-2, 2})
                for (int32_t sy : {-2, 2}) p->Set(cx + sx, cy + sy, colour);
            break;
    }
}

// Chooses the drawing by frame group: face buttons 0-3, shoulders and triggers 4-7, sticks 8-9,
// menu and view 10-11, d-pad 12. Any other frame leaves the picture clear.
Picture PadIcon(ButtonSheet sheet, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // The last case stands for the Switch alone, because Art_ButtonIcon sends the keyboard to
    // KeyIcon before this is reached.
    const char* const* names = sheet == ButtonSheet::Xbox          ? kXboxNames
                               : sheet == ButtonSheet::PlayStation ? kPlayStationNames
                                                                   : kSwitchNames;
    if (frame >= 0 && frame < 4) {
        // Null means a pad without coloured face buttons: the Switch then gets the plain rim and
        // the common name colour.
        const uint32_t* colours = sheet == ButtonSheet::Xbox          ? kXboxFace
                                  : sheet == ButtonSheet::PlayStation ? kPlayStationFace
                                                                      : nullptr;
        const uint32_t colour = colours ? colours[frame] : kPadName;
        Art_Disc(&p, kPadBody, colours ? colour : kPadRim, 3);
        if (sheet == ButtonSheet::PlayStation)
            PaintPlayStationShape(&p, frame, colour);
        else
            Art_PaintLabelCentred(&p, names[frame], 0, 0, width, height, colour);
    } else if (frame >= 4 && frame < 8) {
        // The odd frames of the group are drawn as triggers, the even ones as shoulders.
        const bool trigger = frame == 5 || frame == 7;
        // `bottom` is the first row below the button. On a 12-pixel icon a trigger fills rows 1-9
        // and a shoulder rows 2-9, so the trigger stands one row taller.
        const int32_t top = trigger ? 1 : 2, bottom = height - 2;
        PaintRounded(&p, 0, top, width, bottom - top, kPadBody, kPadRim);
        if (trigger) {
            // PaintRounded has already cut the outermost pixels; cutting the next one in on each
            // side gives a trigger a rounder top than a shoulder.
            p.Set(1, top, 0);
            p.Set(width - 2, top, 0);
        }
        Art_PaintLabelCentred(&p, names[frame], 0, top + (trigger ? 1 : 0), width, bottom - top, kPadName);
    } else if (frame == 8 || frame == 9) {
        Art_Disc(&p, kPadBody, kPadRim, 3);
        Art_PaintLabelCentred(&p, names[frame], 0, 0, width, height, kPadName);
    } else if (frame == 10 || frame == 11) {
        Art_Disc(&p, kPadBody, kPadRim, 3);
        const int32_t cx = width / 2, cy = height / 2;
        if (sheet == ButtonSheet::Switch) {  // + and -
            // The bar is common to both signs; frame 10 adds the upright that makes it a plus.
            p.Fill(cx - 2, cy, 5, 1, kPadName);
            if (frame == 10) p.Fill(cx, cy - 2, 1, 5, kPadName);
        } else if (frame == 10) {  // the menu's three lines
            for (int32_t row : {-2, 0, 2}) p.Fill(cx - 2, cy + row, 5, 1, kPadName);
        } else {  // the view's two squares
            // Only outlines, set 2 pixels apart, so both squares stay visible where they overlap.
            Art_Rim(&p, cx - 3, cy - 3, 4, 4, kPadName);
            Art_Rim(&p, cx - 1, cy - 1, 4, 4, kPadName);
        }
    } else if (frame == 12) {
        // An arm is a third of the width but at least 2 pixels. At 12 x 12 it is 4 wide and starts
        // at column and row 4.
        const int32_t arm = std::max(2, width / 3), cx = (width - arm) / 2, cy = (height - arm) / 2;
        p.Fill(cx, 0, arm, height, kPadDim);
        p.Fill(0, cy, width, arm, kPadDim);
        // Painted last, over the dim cross, and only down to `cy`, so the upper arm lights up
        // while the middle stays dim.
        p.Fill(cx, 0, arm, cy, kPadName);
    }
    return p;
}

// The storage screen's tabs: 15 x 20 pixels, 62 pixels out from the centre.
constexpr int32_t kSideOut = 62, kSideTop = 20, kSideW = 15, kSideH = 20;
// The row is frame / 2 (keyboard, Switch, Xbox); the column is 0 for the storage side and 1 for
// the inventory side.
const char* const kSideKeys[3][2] = {{"TAB", "TAB"}, {"R", "L"}, {"RB", "LB"}};


// The shoot hint's words, English and German.
const char* const kShootWords[2] = {"SHOOT", "SCHIESSEN"};
constexpr int32_t kIconSize = 12, kShootInset = 4;  // a button icon pasted into a picture, and its inset

}  // namespace

// Whole names are compared, and the list has to match the chain in Art_ButtonFrame: a kind added
// to only one of them would be recognised but not drawn, or the reverse.
bool Art_IsButtonKind(const std::string& kind) {
    for (const char* name : {"buttons:keyboard", "buttons:xbox", "buttons:playstation", "buttons:switch",
                             "storesides", "cellcursor", "energy", "triggermarks", "shoothint:xbox",
                             "shoothint:switch", "mapswitchkey", "cursor"})
        if (kind == name) return true;
    return false;
}

// `out` is assigned only in the branch that matches. A frame out of range is no failure: the kind
// still returns true, with whatever its painter gives for that frame.
bool Art_ButtonFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (kind == "buttons:keyboard") *out = Art_ButtonIcon(ButtonSheet::Keyboard, width, height, frame);
    else if (kind == "buttons:xbox") *out = Art_ButtonIcon(ButtonSheet::Xbox, width, height, frame);
    else if (kind == "buttons:playstation") *out = Art_ButtonIcon(ButtonSheet::PlayStation, width, height, frame);
    else if (kind == "buttons:switch") *out = Art_ButtonIcon(ButtonSheet::Switch, width, height, frame);
    else if (kind == "storesides") *out = Art_StoreSides(width, height, frame);
    else if (kind == "cellcursor") *out = Art_CellCursor(width, height, frame);
    else if (kind == "energy") *out = Art_Energy(width, height, frame);
    else if (kind == "triggermarks") *out = Art_TriggerMarks(width, height, frame);
    else if (kind == "shoothint:xbox") *out = Art_ShootHint(ButtonSheet::Xbox, width, height, frame);
    else if (kind == "shoothint:switch") *out = Art_ShootHint(ButtonSheet::Switch, width, height, frame);
    else if (kind == "mapswitchkey") *out = Art_MapSwitchKey(width, height, frame);
    else if (kind == "cursor") *out = Art_Cursor(width, height);
    else return false;
    return true;
}

Picture Art_ButtonIcon(ButtonSheet sheet, int32_t width, int32_t height, int32_t frame) {
    if (sheet == ButtonSheet::Keyboard) return KeyIcon(width, height, frame);
    return PadIcon(sheet, width, height, frame);
}

Picture Art_StoreSides(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Keeps the index into kSideKeys within its three rows. Frame 5, for example, reads row 2,
    // column 1: LB.
    if (frame < 0 || frame > 5) return p;
    const bool storage = frame % 2 == 0;
    // The + 1 makes the two tabs mirror each other about the centre column. In a picture 160 wide
    // the storage tab covers columns 142-156 and the inventory tab 4-18, each 62 to 76 from column
    // 80.
    const int32_t left = storage ? width / 2 + kSideOut : width / 2 - kSideOut - kSideW + 1;
    Art_Box(&p, left, kSideTop, kSideW, kSideH, kArtButtonDark, kArtLight);
    PaintTriangle(&p, left + kSideW / 2, kSideTop + kSideH / 2, 4, storage ? Way::Right : Way::Left, kArtLight);
    const std::string key = kSideKeys[frame / 2][storage ? 0 : 1];
    // The key's name gets rows 13-17, which leaves two rows free above the tab at row 20.
    Art_PaintLabelCentred(&p, key, left, kSideTop - 7, kSideW, 5, kArtBadge);
    return p;
}

Picture Art_CellCursor(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    Art_PaintCorners(&p, Art_Breath(frame), 4, kWhite);
    return p;
}

Picture Art_Energy(int32_t width, int32_t height, int32_t frame) {
    // The spinner supplies the ring and all the movement; the bolt is painted over it and does not
    // depend on the frame.
    Picture p = Art_Spinner(width, height, frame);
    Art_PaintPictogramCentred(&p, "bolt", 0, 0, width, height, kArtBadge, 0);
    return p;
}

Picture Art_TriggerMarks(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // A size 3 triangle reaches one pixel either side of its centre, so centres at 1 and width - 2
    // put the tips exactly on the picture's first and last columns.
    if (frame == 0) PaintTriangle(&p, 1, height / 2, 3, Way::Left, kArtLight);
    if (frame == 1) PaintTriangle(&p, width - 2, height / 2, 3, Way::Right, kArtLight);
    return p;
}

Picture Art_ShootHint(ButtonSheet sheet, int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    if (frame == 0) {
        Art_Box(&p, 0, 0, width, height, kArtButtonDark, kArtButtonRim);
        // Icon 5 is the right trigger in PadIcon's numbering.
        Art_PaintOver(&p, Art_ButtonIcon(sheet, kIconSize, kIconSize, 5), kShootInset, (height - kIconSize) / 2);
    } else if (frame == 1 || frame == 2) {
        // The word starts after the inset, the icon and a second inset, at column 20, and ends one
        // inset before the right edge, so it stays clear of the icon that frame 0 draws.
        const int32_t left = kShootInset * 2 + kIconSize;
        Art_PaintLabelCentred(&p, kShootWords[frame - 1], left, 0, width - left - kShootInset, height, kArtLight);
    }
    return p;
}

Picture Art_MapSwitchKey(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // The weapon switch: Alt on the keyboard, the top face button on a pad.
    static const struct {
        // `icon` is a frame of the sheet beside it, so its meaning changes with the sheet: 9 is
        // Alt on the keyboard, while 2 is the top face button on a pad.
        ButtonSheet sheet;
        int32_t icon;
    } kKeys[5] = {{ButtonSheet::Keyboard, 9}, {ButtonSheet::Xbox, 2}, {ButtonSheet::PlayStation, 2},
                  {ButtonSheet::Switch, 2}, {ButtonSheet::Keyboard, 9}};
    // The table starts at frame 3, so this check has to match its five entries; frame 7 reads the
    // last one.
    if (frame < 3 || frame > 7) return p;
    const auto& key = kKeys[frame - 3];
    Art_PaintOver(&p, Art_ButtonIcon(key.sheet, kIconSize, kIconSize, key.icon), 0, (height - kIconSize) / 2);
    return p;
}

Picture Art_Cursor(int32_t width, int32_t height) {
    Picture p(width, height);
    Art_PaintPictogram(&p, "cursor", 0, 0, kKeyName, 0, kKeyFace);
    return p;
}

}  // namespace content
