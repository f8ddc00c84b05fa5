// The hacking terminal's committed pictures, drawn where the terminal draws
// them: the small screen stays on the body's screen, a flight wall meets the
// craft only in the hit window and only on the rows it closes, the gates
// cover the ring places they block, upright and turned, and the enlarged
// screen frames both games above the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/committed_content.h"
#include "tools/content/interface_art.h"

namespace {
namespace hacking_art_test {

const std::map<int32_t, content::SpriteRow>& Rows() { return committed_content::SpriteRows(); }

// The sprites, by the index the game code names them with.
constexpr int32_t kBodyIdle = 724, kBodyPlaying = 1353, kDormant = 5218, kPoweringUp = 5219;
constexpr int32_t kScreen = 1153, kZoom = 1239, kTunnel = 497, kMarkerSmall = 307, kMarkerBig = 1288;
struct Gate {
    char letter;
    int32_t small, big;
};
const Gate kGates[] = {{'A', 1388, 760}, {'B', 1366, 44}, {'C', 638, 1487}};

// The room pixels a frame covers when drawn at (x, y), with both scales
// `scale` (1 or -1, which turns the picture half round its origin).
struct Pixel {
    int32_t x, y;
    uint32_t rgba;
    bool operator<(const Pixel& o) const { return x != o.x ? x < o.x : y < o.y; }
};
std::vector<Pixel> Drawn(int32_t index, int32_t frame, int32_t x, int32_t y, int32_t scale = 1) {
    const content::SpriteRow& row = Rows().at(index);
    content::Picture p;
    EXPECT_TRUE(content::Art_InterfaceFrame(row.kind, row.name, row.width, row.height, frame, row.frames, &p))
        << index << " is drawn by its kind";
    std::vector<Pixel> out;
    for (int32_t py = 0; py < p.height; ++py)
        for (int32_t px = 0; px < p.width; ++px) {
            const uint8_t* q = &p.rgba[(size_t(py) * size_t(p.width) + size_t(px)) * 4];
            if (q[3] == 0) continue;
            const int32_t dx = px - row.xOrigin, dy = py - row.yOrigin;
            const uint32_t c = uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3];
            out.push_back(scale > 0 ? Pixel{x + dx, y + dy, c} : Pixel{x - dx - 1, y - dy - 1, c});
        }
    std::sort(out.begin(), out.end());
    return out;
}
bool Covers(const std::vector<Pixel>& pixels, int32_t x, int32_t y) {
    return std::binary_search(pixels.begin(), pixels.end(), Pixel{x, y, 0});
}
bool Meet(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    for (const Pixel& p : a)
        if (Covers(b, p.x, p.y)) return true;
    return false;
}

struct Rect {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};
::testing::AssertionResult Inside(const std::vector<Pixel>& pixels, const Rect& r) {
    for (const Pixel& p : pixels)
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom)
            return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") outside";
    return ::testing::AssertionSuccess();
}

// The terminal stands with its foot at (0, 0). Its screen window, and the
// enlarged screen's place above it.
constexpr Rect kWindow{-18, -57, 18, -33};
constexpr Rect kBody{-22, -63, 22, 1};
constexpr Rect kBig{-54, -145, 54, -73};

// The flight walls' open rows, as the hit test knows them.
bool Open(int32_t kind, int32_t u) {
    switch (kind) {
    case 1: return u >= 10;
    case 2: return u <= 9;
    case 3: return u >= 8 && u <= 11;
    case 4: return u >= 7 && u <= 10;
    case 5: return u >= 9 && u <= 12;
    case 6: return u == 3 || u == 4 || u == 5 || u == 11 || u == 12 || u == 13;
    default: return u <= 2 || (u >= 7 && u <= 10) || (u >= 14 && u <= 16);
    }
}

TEST(HackingArtTest, TheBodiesShareOneBoxAndTheSmallScreenStaysOnTheWindow) {
    for (int32_t body : {kBodyIdle, kBodyPlaying, kDormant, kPoweringUp}) {
        SCOPED_TRACE(body);
        committed_content::ExpectPlacement(Rows().at(body), 44, 64, 22, 63);
        EXPECT_TRUE(Inside(Drawn(body, 0, 0, 0), kBody));
    }
    // The flight: the craft on every row it can reach, each wall over the
    // whole of its run, and the state screens.
    for (int32_t u = 0; u <= 15; ++u) EXPECT_TRUE(Inside(Drawn(kScreen, 0, 0, u - 8), kWindow)) << "row " << u;
    for (int32_t kind = 1; kind <= 7; ++kind)
        for (int32_t d = 0; d < 32; ++d) EXPECT_TRUE(Inside(Drawn(kScreen, kind, -d, 0), kWindow)) << kind << " " << d;
    for (int32_t f : {9, 10, 16, 17}) EXPECT_TRUE(Inside(Drawn(kScreen, f, 0, 0), kWindow)) << f;
    // The pips and the sinking arrow show on the body under the window.
    for (int32_t f : {8, 11, 12, 13, 14}) {
        const std::vector<Pixel> pixels = Drawn(kScreen, f, 0, 0);
        EXPECT_FALSE(pixels.empty()) << f;
        EXPECT_TRUE(Inside(pixels, Rect{kWindow.left, kWindow.bottom, kWindow.right, kBody.bottom})) << f;
    }
    // The progress pips light up one by one.
    EXPECT_LT(Drawn(kScreen, 11, 0, 0).size(), 40u);
    for (int32_t f = 11; f < 14; ++f) {
        size_t lit = 0, next = 0;
        for (const Pixel& p : Drawn(kScreen, f, 0, 0)) lit += (p.rgba >> 16 & 0xFF) > 0xC0;
        for (const Pixel& p : Drawn(kScreen, f + 1, 0, 0)) next += (p.rgba >> 16 & 0xFF) > 0xC0;
        EXPECT_LT(lit, next) << f;
    }
    // The tunnel, drawn 45 above the foot: the gates, upright and turned, and the marker.
    for (const Gate& gate : kGates)
        for (int32_t f = 0; f < 8; ++f)
            for (int32_t s : {1, -1}) EXPECT_TRUE(Inside(Drawn(gate.small, f, 0, -45, s), kWindow)) << gate.letter << f;
    for (int32_t p = 0; p < 4; ++p) EXPECT_TRUE(Inside(Drawn(kMarkerSmall, p, 0, -45), kWindow)) << p;
}

// The craft's middle row: the row of its white nose.
std::vector<Pixel> MiddleRow(const std::vector<Pixel>& craft) {
    int32_t nose = 1 << 20;
    for (const Pixel& p : craft)
        if (p.rgba == 0xFFFFFFFF) nose = p.y;
    std::vector<Pixel> row;
    for (const Pixel& p : craft)
        if (p.y == nose) row.push_back(p);
    return row;
}

TEST(HackingArtTest, AWallMeetsTheCraftOnlyInTheHitWindowAndOnlyOnTheRowsItCloses) {
    // Small: the craft at (0, u - 8), wall k d cells on at (-d, 0). Enlarged:
    // the craft at (0, 28 + 3(u - 8)), the wall at (-3d, 28).
    struct Sheet {
        int32_t index, scale;
    };
    for (const Sheet sheet : {Sheet{kScreen, 1}, Sheet{kZoom, 3}}) {
        SCOPED_TRACE(sheet.index);
        const int32_t base = sheet.scale == 1 ? 0 : 28;
        for (int32_t kind = 1; kind <= 7; ++kind)
            for (int32_t u = 0; u <= 15; ++u) {
                const std::vector<Pixel> craft = Drawn(sheet.index, 0, 0, base + (u - 8) * sheet.scale);
                ASSERT_FALSE(MiddleRow(craft).empty());
                for (int32_t d = 0; d < 32; ++d) {
                    const std::vector<Pixel> wall = Drawn(sheet.index, kind, -d * sheet.scale, base);
                    const bool window = d >= 26 && d <= 30;
                    if (!window) {
                        EXPECT_FALSE(Meet(craft, wall)) << "kind " << kind << " row " << u << " at " << d;
                        continue;
                    }
                    EXPECT_EQ(Meet(MiddleRow(craft), wall), !Open(kind, u))
                        << "kind " << kind << " row " << u << " at " << d;
                }
            }
    }
}

TEST(HackingArtTest, TheGatesCoverTheRingPlacesTheyBlockUprightAndTurned) {
    // Blocked places, upright; a half turn moves each by two.
    const std::map<char, std::vector<int32_t>> blocks = {{'A', {0, 3}}, {'B', {0, 1}}, {'C', {0, 1, 2}}};
    struct Screen {
        int32_t marker, y;
        bool big;
    };
    for (const Screen screen : {Screen{kMarkerSmall, -45, false}, Screen{kMarkerBig, -109, true}})
        for (const Gate& gate : kGates)
            for (int32_t s : {1, -1}) {
                SCOPED_TRACE(std::string(1, gate.letter) + (s > 0 ? " upright" : " turned") +
                             (screen.big ? " enlarged" : " small"));
                const int32_t picture = screen.big ? gate.big : gate.small;
                const std::vector<Pixel> near = Drawn(picture, 7, 0, screen.y, s);
                const std::vector<Pixel> far = Drawn(picture, 0, 0, screen.y, s);
                for (int32_t place = 0; place < 4; ++place) {
                    bool blocked = false;
                    for (int32_t b : blocks.at(gate.letter)) blocked |= (s > 0 ? b : (b + 2) % 4) == place;
                    const std::vector<Pixel> marker = Drawn(screen.marker, place, 0, screen.y);
                    ASSERT_FALSE(marker.empty());
                    int32_t covered = 0;
                    for (const Pixel& p : marker) covered += Covers(near, p.x, p.y);
                    if (blocked) EXPECT_EQ(covered, int32_t(marker.size())) << "place " << place << " under the gate";
                    else EXPECT_EQ(covered, 0) << "place " << place << " open";
                    EXPECT_FALSE(Meet(marker, far)) << "place " << place << " clear of the far gate";
                }
            }
}

TEST(HackingArtTest, TheEnlargedScreenFramesBothGamesAboveTheTerminal) {
    // The frame, drawn at (0, 28), and the tunnel's background at (0, -109)
    // cover the same place, above the body and its prompt icons (12 high,
    // centred 67 above the foot).
    const std::vector<Pixel> frame = Drawn(kZoom, 8, 0, 28);
    EXPECT_TRUE(Inside(frame, kBig));
    EXPECT_TRUE(Covers(frame, kBig.left, kBig.top));
    EXPECT_TRUE(Covers(frame, kBig.right - 1, kBig.bottom - 1));
    EXPECT_EQ(Drawn(kTunnel, 0, 0, -109).size(), size_t(108 * 72)) << "the background fills the screen";
    EXPECT_TRUE(Inside(Drawn(kTunnel, 5, 0, -109), kBig));
    EXPECT_LE(kBig.bottom, -67 - 6);
    EXPECT_TRUE(Inside(Drawn(kZoom, 9, 0, 28), kBig));
    // The flight's craft and walls, the tunnel's gates and the marker on its slides.
    for (int32_t u = 0; u <= 15; ++u) EXPECT_TRUE(Inside(Drawn(kZoom, 0, 0, 28 + (u - 8) * 3), kBig)) << u;
    for (int32_t kind = 1; kind <= 7; ++kind)
        for (int32_t d = 0; d < 32; ++d) EXPECT_TRUE(Inside(Drawn(kZoom, kind, -3 * d, 28), kBig)) << kind << " " << d;
    for (const Gate& gate : kGates)
        for (int32_t f = 0; f < 8; ++f)
            for (int32_t s : {1, -1}) EXPECT_TRUE(Inside(Drawn(gate.big, f, 0, -109, s), kBig)) << gate.letter << f;
    const int32_t slideX[4] = {5, 0, -5, 0}, slideY[4] = {0, 3, 0, -3};
    for (int32_t p = 0; p < 4; ++p)
        for (int32_t distance = 0; distance <= 10; ++distance) {
            const std::vector<Pixel> marker =
                Drawn(kMarkerBig, p, slideX[p] * distance, -109 + slideY[p] * distance);
            EXPECT_TRUE(Inside(marker, kBig)) << p << " " << distance;
        }
    // A slide ends where the next place's marker stands.
    for (int32_t p = 0; p < 4; ++p) {
        const std::vector<Pixel> slid = Drawn(kMarkerBig, p, slideX[p] * 10, -109 + slideY[p] * 10);
        const std::vector<Pixel> next = Drawn(kMarkerBig, (p + 1) % 4, 0, -109);
        ASSERT_EQ(slid.size(), next.size());
        for (size_t i = 0; i < slid.size(); ++i) EXPECT_EQ(slid[i].x * 1000 + slid[i].y, next[i].x * 1000 + next[i].y);
    }
}

}  // namespace hacking_art_test
}  // namespace
