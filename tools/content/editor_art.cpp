// The block editor's play and reload switches and its waypoint marker.
#include "tools/content/editor_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

// Paints the editor's switch posts and its waypoint marker, picking the picture by exact kind
// name. Both switches share one post and screen and differ only in the icon, which is built around
// the screen's middle. Only the play switch looks at the frame number.
constexpr uint32_t kPost = 0x6A7280FF, kPostLight = 0xA8B0BCFF, kPostDark = 0x3A404AFF;
constexpr uint32_t kScreen = 0x0C2030FF, kGlow = 0x60F090FF, kWhite = 0xFFFFFFFF;

enum class Icon { Play, Edit, Reload };

// A post on the bottom row with a screen on top showing `icon`.
Picture Switch(Icon icon, int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t cx = w / 2;
    p.Fill(cx - 2, h / 2, 4, h / 2, kPost);
    p.Fill(cx - 6, h - 2, 12, 2, kPostDark);
    // The screen's lower edge meets the post's top at h / 2, so holding it whole takes 28 rows and
    // 16 columns.
    const int32_t sx = cx - 8, sy = h / 2 - 14, sw = 16, sh = 14;
    p.Fill(sx, sy, sw, sh, kPostLight);
    p.Fill(sx + 1, sy + 1, sw - 2, sh - 2, kScreen);
    const int32_t mx = sx + sw / 2, my = sy + sh / 2;
    switch (icon) {
    case Icon::Play:  // a triangle pointing right
        // Columns 9, 7, 5, 3 and 1 rows tall, each starting a row lower, keep the triangle centred
        // on my.
        for (int32_t i = 0; i < 5; ++i) p.Fill(mx - 2 + i, my - 4 + i, 1, 9 - 2 * i, kGlow);
        break;
    case Icon::Edit:  // a pencil lying from the bottom left to the top right
        for (int32_t i = 0; i < 7; ++i) p.Fill(mx - 4 + i, my + 3 - i, 2, 2, i == 0 ? kWhite : 0xF0C040FF);
        break;
    case Icon::Reload:  // two arrows chasing round a circle
        for (int32_t step = 0; step < 48; ++step) {
            const double a = 2 * std::numbers::pi * step / 48;
            // Leaves out steps 19-23 of each half turn, which splits the circle into two arcs of
            // 135 degrees; the short bars below sit where each arc starts.
            if (step % 24 > 18) continue;
            p.Set(int32_t(std::lround(mx + 4 * std::cos(a))), int32_t(std::lround(my + 4 * std::sin(a))), kGlow);
        }
        p.Fill(mx + 3, my - 1, 3, 1, kGlow);
        p.Fill(mx - 5, my, 3, 1, kGlow);
        break;
    }
    return p;
}

Picture Waypoint(int32_t w, int32_t h) {
    Picture p(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // At 16 x 16, r is 6 and the ring takes distances over 4 up to 6, while the cross
            // reaches 3 from the middle.
            if (d <= r && d > r - 2) p.Set(x, y, 0xF0C040FF);
        }
    p.Fill(int32_t(cx) - 1, int32_t(cy - r / 2), 2, int32_t(r), 0xF0C040FF);
    p.Fill(int32_t(cx - r / 2), int32_t(cy) - 1, int32_t(r), 2, 0xF0C040FF);
    return p;
}

}  // namespace

bool Art_IsEditorKind(const std::string& kind) {
    // These names must match the chain in Art_EditorFrame, or a kind would be drawn but not
    // recognised, or the reverse.
    return kind == "editorswitch:play" || kind == "editorswitch:load" || kind == "waypoint";
}

bool Art_EditorFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (kind == "editorswitch:play") *out = Switch(frame > 0 ? Icon::Edit : Icon::Play, width, height);
    else if (kind == "editorswitch:load") *out = Switch(Icon::Reload, width, height);
    else if (kind == "waypoint") *out = Waypoint(width, height);
    else return false;
    return true;
}

}  // namespace content
