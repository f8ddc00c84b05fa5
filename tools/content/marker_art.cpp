// The reticles over enemies and the auto-aim target, and the scan marker.
#include "tools/content/marker_art.h"

#include <algorithm>

#include "tools/content/interface_art.h"

namespace content {
namespace {

constexpr uint32_t kMarkerColours[3] = {0xF06040FF, 0xF0E060FF, 0x40E0E0FF};
constexpr uint32_t kSweepLine = 0x80F0F0C0, kSweepBand = 0x40E0E050;
constexpr int32_t kBreath[4] = {0, 1, 2, 1};

int32_t Phase(int32_t frame) { return ((frame % 4) + 4) % 4; }

// One corner bracket: an L of two arms `arm` pixels long from (x, y), its
// arms running towards (dx, dy), edged in dark on their inner side.
void Bracket(Picture* p, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t arm, uint32_t colour) {
    for (int32_t i = 0; i < arm; ++i) {
        p->Set(x + dx * i, y + dy, kArtRim);
        p->Set(x + dx, y + dy * i, kArtRim);
    }
    for (int32_t i = 0; i < arm; ++i) {
        p->Set(x + dx * i, y, colour);
        p->Set(x, y + dy * i, colour);
    }
}

}  // namespace

bool Art_IsMarkerKind(const std::string& kind) {
    for (const char* name : {"reticle:enemy", "reticle:aim", "scanmarker", "scansweep"})
        if (kind == name) return true;
    return false;
}

bool Art_MarkerFrame(const std::string& kind, int32_t width, int32_t height, int32_t frame, Picture* out) {
    if (kind == "reticle:enemy") *out = Art_Reticle(width, height, frame, MarkerColour::Enemy);
    else if (kind == "reticle:aim") *out = Art_Reticle(width, height, frame, MarkerColour::Aim);
    else if (kind == "scanmarker") *out = Art_Reticle(width, height, frame, MarkerColour::Scan);
    else if (kind == "scansweep") *out = Art_ScanSweep(width, height, frame);
    else return false;
    return true;
}

Picture Art_Reticle(int32_t width, int32_t height, int32_t frame, MarkerColour colour) {
    Picture p(width, height);
    const int32_t phase = Phase(frame), in = kBreath[phase];
    const int32_t left = in, top = in, right = width - 1 - in, bottom = height - 1 - in;
    const int32_t arm = std::max(2, std::min(width, height) / 4);
    const uint32_t body = kMarkerColours[int(colour)];
    Bracket(&p, left, top, 1, 1, arm, body);
    Bracket(&p, right, top, -1, 1, arm, body);
    Bracket(&p, left, bottom, 1, -1, arm, body);
    Bracket(&p, right, bottom, -1, -1, arm, body);
    const int32_t cx = width / 2, cy = height / 2;
    if (colour == MarkerColour::Aim) {
        p.Fill(cx - 1, cy - 1, 2, 2, body);
    } else if (colour == MarkerColour::Scan) {
        const uint32_t centre = phase < 2 ? body : kArtRim;
        for (int32_t i = 0; i < 6; ++i) {
            const int32_t half = i < 3 ? i : 5 - i;
            p.Fill(cx - 1 - half, cy - 3 + i, 2 + 2 * half, 1, centre);
        }
    }
    return p;
}

Picture Art_ScanSweep(int32_t width, int32_t height, int32_t frame) {
    Picture p(width, height);
    const int32_t inset = 2, span = std::max(1, height - 2 * inset - 1);
    const int32_t line = inset + span * Phase(frame) / 3;
    // The band trails above the line as it sweeps down.
    for (int32_t y = std::max(inset, line - 3); y < line; ++y) p.Fill(inset, y, width - 2 * inset, 1, kSweepBand);
    p.Fill(inset, line, width - 2 * inset, 1, kSweepLine);
    return p;
}

}  // namespace content
