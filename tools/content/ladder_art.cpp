// Ladder pieces: rails and rungs.
#include "tools/content/ladder_art.h"

namespace content {
namespace {

// Draws ladder pieces whose colour comes from the kind text. Both public functions go through
// ParseLadder, so the test for a ladder kind and the drawing of one accept the same texts, and
// Art_LadderFrame writes its picture only after that parse succeeds.
constexpr char kPrefix[] = "ladder:";

bool ParseLadder(const std::string& kind, uint32_t* colour) {
    return Art_ParseColouredKind(kind, kPrefix, colour);
}

Picture Ladder(int32_t width, int32_t height, uint32_t colour) {
    Picture p(width, height);
    const uint32_t dark = Art_Mix(colour, 0x000000FF, 150), light = Art_Mix(colour, 0xFFFFFFFF, 70);
    const int32_t left = width / 8, right = width - 1 - width / 8;  // the rails' outer columns
    for (int32_t y = 0; y < height; ++y) {
        p.Set(left, y, dark);
        p.Set(left + 1, y, light);
        p.Set(left + 2, y, colour);
        p.Set(right - 2, y, colour);
        p.Set(right - 1, y, light);
        p.Set(right, y, dark);
        // Rungs start on rows 3, 11, 19 and so on, each a light row over a dark one. They fill the
        // columns between the rails, left + 3 to right - 3: at width 16 the rails start at 2 and
        // 13, and a rung covers columns 5 to 10.
        if (y % kLadderRungPitch == 3) {
            p.Fill(left + 3, y, right - left - 5, 1, light);
            p.Fill(left + 3, y + 1, right - left - 5, 1, dark);
        }
    }
    return p;
}

}  // namespace

bool Art_IsLadderKind(const std::string& kind) {
    uint32_t colour = 0;
    return ParseLadder(kind, &colour);
}

bool Art_LadderFrame(const std::string& kind, int32_t width, int32_t height, Picture* out) {
    uint32_t colour = 0;
    if (!ParseLadder(kind, &colour)) return false;
    *out = Ladder(width, height, colour);
    return true;
}

}  // namespace content
