// The world map's pointers, icon sheet and teleport readiness icons.
#include "tools/content/map_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"
#include "tools/content/label_art.h"

namespace content {
namespace {

// Indexed by the number of a PointerColour, so the entries keep that enum's order: Light, Danger,
// Target, Scan. Colours here are written 0xRRGGBBAA.
constexpr uint32_t kPointerColours[4] = {0xD8E0F0FF, 0xF04040FF, 0xF0E060FF, 0x40E0E0FF};
constexpr uint32_t kEdge = 0x101010FF;
// The readiness colours, by state.
constexpr uint32_t kStateColours[5] = {0x40D060FF, 0x40E0E0FF, 0xF0A040FF, 0xF04040FF, 0x808890FF};
constexpr uint32_t kStateInside = 0x101820E0;
// The map tab's two modes, by the controller's worldMap: the one shown lit.
const char* const kMapModes[2] = {"LOCAL", "WORLD"};
constexpr uint32_t kModeShown = 0xF0F4FFFF, kModeOther = 0x707888FF;

}  // namespace

bool Art_IsMapKind(const std::string& kind) {
    // These names repeat the ones Art_MapFrame compares with. A kind added to one list must be
    // added to the other, or it is claimed here and then refused there.
    for (const char* name : {"pointer", "pointer:danger", "pointer:target", "pointer:scan", "mapicons", "teleportstate", "maplabel"})
        if (kind == name) return true;
    return false;
}

bool Art_MapFrame(const std::string& kind, const std::string& name, int32_t width, int32_t height, int32_t frame,
                  Picture* out) {
    if (kind == "pointer") *out = Art_Pointer(width, height, frame, PointerColour::Light);
    else if (kind == "pointer:danger") *out = Art_Pointer(width, height, frame, PointerColour::Danger);
    else if (kind == "pointer:target") *out = Art_Pointer(width, height, frame, PointerColour::Target);
    else if (kind == "pointer:scan") *out = Art_Pointer(width, height, frame, PointerColour::Scan);
    else if (kind == "mapicons") *out = Art_MapIcons(name, width, height, frame);
    else if (kind == "teleportstate") *out = Art_TeleportState(width, height, frame);
    else if (kind == "maplabel") *out = Art_MapLabel(width, height, frame);
    else return false;
    return true;
}

Picture Art_Pointer(int32_t width, int32_t height, int32_t frame, PointerColour colour) {
    Picture p(width, height);
    const int32_t lift = Art_Breath(frame);
    // A pointer 9 wide has half = 4 and so 5 rows, widths 1, 3, 5, 7 and 9. In a low picture the
    // lift takes rows from the base, which keeps y at 0 or more. An even width leaves its last
    // column empty: 8 gives half = 3 and a base 7 wide.
    const int32_t half = (width - 1) / 2, rows = std::min(half + 1, height - lift);
    const uint32_t fill = kPointerColours[int(colour)];
    // Rows from the tip (one pixel at the bottom middle, lifted) up to the
    // base, each a pixel wider on either side, edged in dark.
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t y = height - 1 - lift - i;
        // The whole row goes down dark, then the fill covers all but its two end pixels. The tip
        // and the base row get no fill, which closes the outline.
        p.Fill(half - i, y, 2 * i + 1, 1, kEdge);
        if (i > 0 && i < rows - 1) p.Fill(half - i + 1, y, 2 * i - 1, 1, fill);
    }
    return p;
}

Picture Art_MapIcons(const std::string& name, int32_t width, int32_t height, int32_t frame) {
    // The arrow is taken out before the icon lookup, so `name` plays no part in frame 9.
    if (frame == 9) return Art_Arrow(width, height);
    return Art_Icon(name, width, height, frame);
}

Picture Art_TeleportState(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    // Keeps the index inside kStateColours: a negative frame draws as state 0, one past 4 as state
    // 4.
    const int32_t state = std::clamp(frame, 0, 4);
    const uint32_t colour = kStateColours[state];
    Art_Disc(&p, kStateInside, colour, 4);
    const int32_t cx = width / 2, cy = height / 2;
    switch (state) {
        case 0:
        case 1:  // a bolt: ready to go
            // Two slanted strokes, each stepping a column left after two rows: the upper from cy -
            // 3 to cy, the lower from cy to cy + 3. The bar across cy joins them. States 0 and 1
            // differ in colour alone.
            for (int32_t i = 0; i < 4; ++i) {
                p.Set(cx + 1 - i / 2, cy - 3 + i, colour);
                p.Set(cx - i / 2, cy + i, colour);
            }
            p.Fill(cx - 2, cy, 4, 1, colour);
            break;
        case 2: p.Fill(cx - 3, cy + 2, 2, 2, colour), Art_Rim(&p, cx - 4, cy - 3, 8, 7, colour); break;  // low battery
        case 3: p.Fill(cx, cy - 4, 1, 5, colour), p.Set(cx, cy + 3, colour); break;  // !
        default:
            for (int32_t i = -3; i <= 3; ++i) p.Set(cx + i, cy + i, colour), p.Set(cx + i, cy - i, colour);
            break;
    }
    return p;
}

Picture Art_MapLabel(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t gap = 8;
    // Both words and the gap are centred as one block, so neither moves when the lit mode changes.
    // A frame other than 0 or 1 matches no mode and leaves both dim.
    const int32_t total = Art_LabelWidth(kMapModes[0]) + gap + Art_LabelWidth(kMapModes[1]);
    int32_t x = (width - total) / 2;
    for (int32_t mode = 0; mode < 2; ++mode) {
        Art_PaintLabel(&p, kMapModes[mode], x, (height - 5) / 2, mode == frame ? kModeShown : kModeOther);
        x += Art_LabelWidth(kMapModes[mode]) + gap;
    }
    return p;
}

}  // namespace content
