// The sale stand's pictures: the booth, its hold bar and its shutter.
#include "tools/content/stand_art.h"

#include <algorithm>

namespace content {
namespace {

constexpr uint32_t kOutline = 0x161A22FF;
constexpr uint32_t kFrame = 0x4A5566FF;
constexpr uint32_t kFrameLight = 0x6E7A8CFF;
constexpr uint32_t kGlass = 0x0C1A24FF;

// The booth's rows in a picture whose bottom row is the foot's.
struct Rows {
    int32_t windowTop, windowBottom, left, right;
};
Rows RowsOf(int32_t width, int32_t height) {
    const int32_t foot = height;  // the foot is one row under the picture
    return {foot + stand::kWindowTop, foot + stand::kWindowBottom, width / 2 - stand::kWindowHalfWidth,
            width / 2 + stand::kWindowHalfWidth};
}

Picture Booth(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const Rows r = RowsOf(width, height);
    if (frame >= 2 && frame <= 4) {
        // The goods' glow over the window: items, weapons, gear.
        static const uint32_t kGlow[3] = {0x40D0F050, 0xF0A04050, 0xB060F050};
        p.Fill(r.left, r.windowTop, r.right - r.left, r.windowBottom - r.windowTop, kGlow[frame - 2]);
        return p;
    }
    const bool exchange = frame == 5;
    const uint32_t awning = exchange ? 0x30A050FF : 0x2A70C0FF, stripe = 0xE8E8E8FF;
    // The awning, striped.
    p.Fill(0, 0, width, 6, kOutline);
    for (int32_t x = 1; x < width - 1; ++x) p.Fill(x, 1, 1, 4, (x / 3) % 2 == 0 ? awning : stripe);
    // The booth round the window, and its counter.
    p.Fill(1, 6, width - 2, height - 6, kOutline);
    p.Fill(2, 6, width - 4, height - 7, kFrame);
    p.Fill(2, 6, 1, height - 7, kFrameLight);
    p.Fill(r.left - 1, r.windowTop - 1, r.right - r.left + 2, r.windowBottom - r.windowTop + 2, kOutline);
    p.Fill(r.left, r.windowTop, r.right - r.left, r.windowBottom - r.windowTop, kGlass);
    p.Fill(r.left, r.windowTop, r.right - r.left, 1, 0x1E3A4CFF);
    p.Fill(2, r.windowBottom + 2, width - 4, 1, kFrameLight);
    if (frame == 1) {
        // Sold out: a red bar across the empty window.
        for (int32_t i = 0; i < r.right - r.left; ++i) {
            const int32_t y = r.windowTop + i * (r.windowBottom - r.windowTop) / (r.right - r.left);
            p.Fill(r.left + i, y, 1, 2, 0xD03030FF);
        }
    }
    return p;
}

// The hold bar, along the counter under the window.
Picture HoldBar(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const Rows r = RowsOf(width, height);
    const int32_t y = r.windowBottom + 4, full = r.right - r.left;
    const int32_t lit = full * std::clamp(frame, 0, frames - 1) / std::max(1, frames - 1);
    p.Fill(r.left - 1, y - 1, full + 2, 4, kOutline);
    p.Fill(r.left, y, lit, 2, 0x60FF80FF);
    return p;
}

// The roller shutter: slats coming down from the awning over the window.
Picture Shutter(int32_t width, int32_t height, int32_t frame, int32_t frames) {
    Picture p(width, height);
    const Rows r = RowsOf(width, height);
    const int32_t step = std::clamp(frame, 0, frames - 1);
    const int32_t bottom = 6 + (r.windowBottom + 1 - 6) * step / std::max(1, frames - 1);
    for (int32_t y = 6; y < bottom; ++y)
        p.Fill(r.left - 1, y, r.right - r.left + 2, 1, (y - bottom) % 3 == 0 ? 0x5A6472FF : 0x8A94A2FF);
    if (step > 0) p.Fill(r.left - 1, bottom - 1, r.right - r.left + 2, 1, kOutline);
    return p;
}

}  // namespace

bool Art_IsStandKind(const std::string& kind) {
    return kind == "salestand" || kind == "salestandbar" || kind == "saleshutter";
}

bool Art_StandFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                    Picture* out) {
    if (kind == "salestand") *out = Booth(width, height, frame);
    else if (kind == "salestandbar") *out = HoldBar(width, height, frame, std::max(1, frames));
    else if (kind == "saleshutter") *out = Shutter(width, height, frame, std::max(1, frames));
    else return false;
    return true;
}

}  // namespace content
