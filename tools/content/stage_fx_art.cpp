// Lock glows, pad prompts, laser trails and item name tags.
#include "tools/content/stage_fx_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"

namespace content {
namespace {

Picture LockGlow(int32_t w, int32_t h) {
    Picture p(w, h);
    Art_Rims(&p, 0, 0, w, h, 1, 0xFF3020FF);
    Art_Rim(&p, 1, 1, w - 2, h - 2, 0xFF302070);
    p.Fill(w - 4, 2, 2, 2, 0xFFD0C0FF);
    return p;
}

Picture UpArrow(int32_t w, int32_t h, int32_t frame) {
    Picture p(w, h);
    static const int32_t kBob[] = {0, 1, 2, 1};
    const int32_t top = 2 + kBob[std::max(0, frame) % 4], cx = w / 2;
    const uint32_t body = 0x80F0FFFF, rim = 0x10404CFF;
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t g = pass == 0 ? 1 : 0;
        const uint32_t c = pass == 0 ? rim : body;
        for (int32_t i = 0; i < 5; ++i) p.Fill(cx - 1 - i - g, top + i - g, 2 + 2 * i + 2 * g, 1 + 2 * g, c);
        p.Fill(cx - 1 - g, top + 5 - g, 2 + 2 * g, h / 2 - 2 + 2 * g, c);
    }
    return p;
}

Picture Trail(int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    const int32_t n = std::max(1, frames), f = std::clamp(frame, 0, n - 1);
    const int32_t half = std::max(0, (h / 4) * (n - f) / n);
    const int64_t alpha = 255 - 200 * f / n;
    for (int32_t dy = -half; dy <= half; ++dy) {
        const uint32_t c = dy == 0 ? 0xFFE0F0FFu : 0xFF3070FFu;
        p.Fill(0, h / 2 + dy, w, 1, Art_WithAlpha(c, dy == 0 ? alpha : alpha * 2 / 3));
    }
    return p;
}

Picture ItemLabel(int32_t w, int32_t h) {
    Picture p(w, h);
    const int32_t boxTop = 3, boxBottom = std::min(h - 1, 19);
    p.Fill(0, boxTop, w, boxBottom - boxTop, 0x101820C0);
    Art_Rim(&p, 0, boxTop, w, boxBottom - boxTop, 0xC8D8E8FF);
    p.Fill(0, boxBottom, 1, h - boxBottom, 0xC8D8E8FF);  // the leader down to the item
    p.Set(1, h - 1, 0xC8D8E8FF);
    return p;
}

}  // namespace

bool Art_IsStageFxKind(const std::string& kind) {
    return kind == "lockglow" || kind == "uparrow" || kind == "trail" || kind == "itemlabel";
}

bool Art_StageFxFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                      Picture* out) {
    if (kind == "lockglow") *out = LockGlow(width, height);
    else if (kind == "uparrow") *out = UpArrow(width, height, frame);
    else if (kind == "trail") *out = Trail(width, height, frame, frames);
    else if (kind == "itemlabel") *out = ItemLabel(width, height);
    else return false;
    return true;
}

}  // namespace content
