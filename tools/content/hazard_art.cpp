// Stage hazards: spike blocks, spike strips and saw blades.
#include "tools/content/hazard_art.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr uint32_t kSteel = 0x8A92A0FF, kSteelLight = 0xC8D0DCFF, kSteelDark = 0x4A505CFF;
constexpr uint32_t kIce = 0xB8E4F8FF;

enum class Hazard { SpikeBlock, Spikes, Saw, SawFrozen };

bool ParseHazard(const std::string& kind, Hazard* hazard) {
    if (kind == "hazard:spikeblock") *hazard = Hazard::SpikeBlock;
    else if (kind == "hazard:spikes") *hazard = Hazard::Spikes;
    else if (kind == "hazard:saw") *hazard = Hazard::Saw;
    else if (kind == "hazard:sawfrozen") *hazard = Hazard::SawFrozen;
    else return false;
    return true;
}

// A spike whose base runs along [x0, x0 + 4) on row y0 and whose tip lies
// `length` rows away towards `direction` (-1 up, 1 down).
void Spike(Picture* p, int32_t x0, int32_t y0, int32_t length, int32_t direction) {
    for (int32_t i = 0; i < length; ++i) {
        const int32_t half = 2 - (i * 2) / length;
        const int32_t y = y0 + direction * i;
        p->Fill(x0 + 2 - half, y, std::max(1, 2 * half), 1, i == length - 1 ? kSteelLight : kSteel);
        p->Set(x0 + 2 - half, y, kSteelLight);
    }
}

Picture HazardPicture(Hazard hazard, int32_t w, int32_t h, int32_t frame, int32_t frames) {
    Picture p(w, h);
    switch (hazard) {
    case Hazard::SpikeBlock: {
        p.Fill(3, 3, w - 6, h - 6, kSteelDark);
        p.Fill(3, 3, w - 6, 1, kSteel);
        for (int32_t x = 2; x + 4 <= w - 2; x += 4) {
            Spike(&p, x, 2, 3, -1);
            Spike(&p, x, h - 3, 3, 1);
        }
        // Short spikes out of the left and right sides.
        for (int32_t y = 3; y + 2 < h - 3; y += 4) {
            p.Fill(0, y + 1, 3, 2, kSteel);
            p.Set(0, y + 1, kSteelLight);
            p.Fill(w - 3, y + 1, 3, 2, kSteel);
            p.Set(w - 1, y + 1, kSteelLight);
        }
        break;
    }
    case Hazard::Spikes:
        p.Fill(0, h - 3, w, 3, kSteelDark);
        for (int32_t x = 0; x + 4 <= w; x += 4) Spike(&p, x, h - 4, 8, -1);
        break;
    case Hazard::Saw:
    case Hazard::SawFrozen: {
        const bool frozen = hazard == Hazard::SawFrozen;
        const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 0.5;
        // One frame turns the blade by a tooth's share of its frames, so the
        // last frame leads back to the first.
        const double turn = 2 * M_PI / kSawTeeth * double(std::max(0, frame)) / std::max(1, frames);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
                double a = std::atan2(dy, dx) - turn;
                a -= std::floor(a / (2 * M_PI / kSawTeeth)) * (2 * M_PI / kSawTeeth);
                const double tooth = a / (2 * M_PI / kSawTeeth);  // 0 at a tooth's back, 1 at its tip
                const double edge = r - 2.5 + 2.5 * tooth;
                if (d > edge) continue;
                uint32_t c = d < 2.0 ? kSteelDark : d > r - 3.0 ? kSteelLight : kSteel;
                if (frozen) c = Art_Mix(c, kIce, 150);
                p.Set(x, y, c);
            }
        break;
    }
    }
    return p;
}

}  // namespace

bool Art_IsHazardKind(const std::string& kind) {
    Hazard hazard;
    return ParseHazard(kind, &hazard);
}

bool Art_HazardFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, int32_t frames,
                     Picture* out) {
    Hazard hazard;
    if (!ParseHazard(kind, &hazard)) return false;
    *out = HazardPicture(hazard, width, height, frame, frames);
    return true;
}

}  // namespace content
