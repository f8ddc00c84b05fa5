// Pictures of the demonstration game, drawn in code: a ship, a ball and a
// star, each 32 x 32 RGBA (rows top to bottom), and the texture page that
// holds them side by side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo {

constexpr int kArtSize = 32;

struct DemoImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
};

DemoImage DemoArt_Ship();  // an arrow-shaped ship pointing right (angle 0)
DemoImage DemoArt_Ball();  // a shaded ball
DemoImage DemoArt_Star();  // a five-pointed star

// The images placed left to right on one page `height` tall (the tallest image).
DemoImage DemoArt_Page(const std::vector<DemoImage>& images);

}  // namespace demo
